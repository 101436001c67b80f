// Which editor size is in force: the user's stored choice, else the desktop's
// (GDK_SCALE, else Xft.dpi; a window's DPI on Windows), else 100 %.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "editor/EditorScale.h"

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

// The stored choice wins; a stored value that is not a size gives the desktop's
// size and a line naming the value and the sizes that work; the window's DPI
// (Windows) comes before GDK_SCALE and Xft.dpi.
TEST(EditorScale, ChoiceAndTheProblemReported) {
    const std::string path = ::testing::TempDir() + "orvel-choice.conf";
    const struct {
        const char* contents;
        os::DesktopDpi desktop;
        int scale;
        const char* reported;  // a text the report holds; null: no report
    } cases[] = {
        {"[Editor]\nScale=150\n", {"2", "", 0}, 150, nullptr},
        {"", {"", "192", 0}, 200, nullptr},
        {"", {"", "", 0}, 100, nullptr},
        {"", {"2", "96", 144}, 150, nullptr},
        {"[Editor]\nScale=175\n", {"2", "", 0}, 200, "\"175\""},
        {"[Editor]\nScale=big\n", {"", "", 0}, 100, "100, 150, 200"},
    };
    for (const auto& c : cases) {
        std::ofstream(path) << c.contents;
        const ScaleChoice choice = ChooseScale(os::MachineSettings(path), c.desktop);
        EXPECT_EQ(choice.scale, c.scale) << c.contents;
        if (c.reported == nullptr)
            EXPECT_EQ(choice.problem, "") << c.contents;
        else
            EXPECT_NE(choice.problem.find(c.reported), std::string::npos) << choice.problem;
    }
    std::remove(path.c_str());
}

// A host's scale factor (LV2 ui:scaleFactor) comes after the stored choice and
// before the desktop's; factors round as DPIs do (96 DPI a factor of 1).
TEST(EditorScale, TheHostsScaleComesAfterTheStoredChoice) {
    EXPECT_EQ(ScaleOfFactor(1.0), 100);
    EXPECT_EQ(ScaleOfFactor(1.5), 150);
    EXPECT_EQ(ScaleOfFactor(1.25), 100);
    EXPECT_EQ(ScaleOfFactor(2.0), 200);
    EXPECT_EQ(ScaleOfFactor(3.0), 200);
    EXPECT_EQ(ScaleOfFactor(0.0), std::nullopt);
    EXPECT_EQ(ScaleOfFactor(-1.0), std::nullopt);
    EXPECT_EQ(ScaleOfFactor(std::nan("")), std::nullopt);
    const std::string path = ::testing::TempDir() + "orvel-host-choice.conf";
    std::ofstream(path) << "[Editor]\nScale=100\n";
    EXPECT_EQ(ChooseScale(os::MachineSettings(path), {"2", "", 0}, 150).scale, 100);
    std::ofstream(path) << "";
    EXPECT_EQ(ChooseScale(os::MachineSettings(path), {"2", "", 0}, 150).scale, 150);
    std::ofstream(path) << "[Editor]\nScale=big\n";
    const ScaleChoice choice = ChooseScale(os::MachineSettings(path), {"", "", 0}, 200);
    EXPECT_EQ(choice.scale, 200);
    EXPECT_NE(choice.problem.find("the host's size is used (200 %)"), std::string::npos) << choice.problem;
    std::remove(path.c_str());
}
#endif

}  // namespace
}  // namespace orvel
