// The tests' own entry point. The core library exports the plug-in's entry,
// also called main; defining this one here keeps the linker from taking that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifndef _WIN32
    // The editor's size comes from the user's settings and the desktop: these tests see
    // neither (no settings file, no GDK_SCALE, no display with an Xft.dpi), so it is 100 %.
    const std::string noConfig = ::testing::TempDir() + "orvel-editor-tests-without-settings";
    setenv("XDG_CONFIG_HOME", noConfig.c_str(), 1);
    unsetenv("GDK_SCALE");
    unsetenv("DISPLAY");
#endif
    return RUN_ALL_TESTS();
}
