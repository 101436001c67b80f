// Which editor size is in force: the user's stored choice, else the desktop's
// (GDK_SCALE, else Xft.dpi; a window's DPI on Windows), else 100 %.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "EditorScale.h"

namespace orvel {
namespace {

TEST(EditorScale, StoredTextsAreTheThreeSizesOnly) {
    const struct {
        const char* text;
        std::optional<int> scale;
    } cases[] = {
        {"100", 100},          {"150", 150},           {" 200 ", 200},     {"200.0", 200},
        {"175", std::nullopt}, {"2", std::nullopt},    {"", std::nullopt}, {"200%", std::nullopt},
        {"abc", std::nullopt}, {"-100", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseScale(c.text), c.scale) << '"' << c.text << '"';
}

TEST(EditorScale, DesktopFromGdkScaleElseXftDpi) {
    const struct {
        const char *gdk, *dpi;
        std::optional<int> scale;
    } cases[] = {
        {nullptr, nullptr, std::nullopt},
        {"1", nullptr, 100},
        {"2", nullptr, 200},
        {"3", "96", 200},         // the largest size there is
        {"1", "192", 100},        // GDK_SCALE wins over Xft.dpi
        {"", "144", 150},         // an empty GDK_SCALE says nothing
        {"1.5", "96", 100},       // nor does a factor that is not whole
        {"0", "96", 100},         // nor 0
        {nullptr, "143.9", 100},  // Xft.dpi thresholds: 144 and 192
        {nullptr, "144", 150},
        {nullptr, "191.99", 150},
        {nullptr, "192", 200},
        {nullptr, "288", 200},
        {nullptr, "dpi", std::nullopt},
        {nullptr, "-96", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopScale(c.gdk, c.dpi), c.scale)
            << (c.gdk ? c.gdk : "(unset)") << " / " << (c.dpi ? c.dpi : "(unset)");
}

TEST(EditorScale, WindowDpiThresholds) {
    for (auto [dpi, scale] : {std::pair{96.0, 100},
                              {120.0, 100},
                              {143.0, 100},
                              {144.0, 150},
                              {168.0, 150},
                              {192.0, 200},
                              {288.0, 200}})
        EXPECT_EQ(ScaleOfDpi(dpi), scale) << dpi;
}

#ifndef _WIN32
TEST(EditorScale, StoredChoiceIsTheEditorSectionsScale) {
    const std::string path = ::testing::TempDir() + "orvel-scale.conf";
    const struct {
        const char* contents;
        std::optional<int> scale;
    } cases[] = {
        {"[Editor]\nScale=200\n", 200},
        {"[Software\\Tolvern Audio\\Orvel]\nManual=/m.html\n[editor]\n scale = 150\n", 150},
        {"[Software\\Tolvern Audio\\Orvel]\nScale=200\n", std::nullopt},  // another section's
        {"[Editor]\nScale=120\n", std::nullopt},                          // no size the editor has
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        std::ofstream(path) << c.contents;
        EXPECT_EQ(StoredScale(os::MachineSettings(path)), c.scale) << c.contents;
    }
    std::remove(path.c_str());
    EXPECT_EQ(StoredScale(os::MachineSettings(path)), std::nullopt) << "no file";
}
#endif

}  // namespace
}  // namespace orvel
