// The tests' own entry point. The core library exports the plug-in's entry,
// also called main; defining this one here keeps the linker from taking that.
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
