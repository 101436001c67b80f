// The size menu: a right-click on the panel's background opens it, a choice is
// stored in the user's settings file (everything else kept) and asked of a host
// that takes new window sizes; right-clicks elsewhere do what they did before.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "editor/EditorScale.h"
#include "platform/gui/PopupMenu.h"
#include "tests/editor/EditorFixture.h"
#include "tests/os/Watchdog.h"

namespace edtest {
namespace {

// An empty spot of the chassis, between the logo and the icons, and one near the bottom-right corner.
constexpr int SpotX = 300, SpotY = 30;
constexpr int CornerX = 620, CornerY = 460;
const std::string Others =
    "# mine\n[Software\\Tolvern Audio\\Orvel]\nManual=/usr/share/doc/orvel/manual.html\n";

class SizeMenuTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        char name[] = "/tmp/orvel-size-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        config = name;
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld = old != nullptr;
        if (hadOld) oldConfig = old;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld)
            setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        chmod(config.c_str(), 0700);
        EXPECT_EQ(std::system(("rm -rf '" + config + "'").c_str()), 0);
    }
    std::string file() const { return config + "/tolvern-audio/orvel.conf"; }
    void putSettings(const std::string& text) {
        ASSERT_EQ(mkdir((config + "/tolvern-audio").c_str(), 0700), 0);
        std::ofstream(file(), std::ios::binary) << text;
    }
    std::string settings() const {
        std::ifstream in(file(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    gui::PopupMenu& menu() { return *find<gui::PopupMenu>("SizeMenu"); }
    void rightClick(int x, int y) {
        mouse(os::MouseAction::Down, os::MouseButton::Right, x, y);
        mouse(os::MouseAction::Up, os::MouseButton::Right, x, y);
        pump();
    }
    // Opens the menu on the background (at the spot's place at the size shown) and
    // clicks the item of a size.
    void choose(int percent) {
        rightClick(SpotX * win().Scale() / 100, SpotY * win().Scale() / 100);
        ASSERT_TRUE(menu().IsOpen());
        for (int i = 0; i < 3; ++i)
            if (EditorScales[i] == percent) clickAt(menu().ItemRect(i));
    }
    // A left click at the centre of an area of the window.
    void clickAt(const gui::Rect& r) {
        const int x = r.Left + r.Width() / 2, y = r.Top + r.Height() / 2;
        mouse(os::MouseAction::Down, os::MouseButton::Left, x, y);
        mouse(os::MouseAction::Up, os::MouseButton::Left, x, y);
        pump();
    }
    std::vector<bool> checks() {
        std::vector<bool> marks;
        for (const auto& item : menu().Items()) marks.push_back(item.Checked);
        return marks;
    }

    std::string config, oldConfig;
    bool hadOld = false;
};

TEST_F(SizeMenuTest, RightClickOnTheBackgroundOpensTheMenuWithTheSizeInForceChecked) {
    putSettings(Others);
    open();
    auto& form = win().PluginEditorWindow();
    ASSERT_EQ(form.ControlAt(SpotX, SpotY), find("Baggrund"));
    ASSERT_EQ(form.ControlAt(CornerX, CornerY), find("Baggrund"));
    EXPECT_FALSE(menu().IsOpen());
    rightClick(SpotX, SpotY);
    ASSERT_TRUE(menu().IsOpen());
    EXPECT_EQ(menu().MenuRect().Left, SpotX);
    EXPECT_EQ(menu().MenuRect().Top, SpotY);
    ASSERT_EQ(menu().Items().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(menu().Items()[i].Caption.find(std::to_string(EditorScales[i]) + " %"), std::string::npos);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));  // nothing stored: the 100 % shown
    // The window shows it: the menu's frame is drawn at its place.
    EXPECT_EQ(screen->screen()[size_t(SpotY) * 645 + SpotX], menu().Frame);
    // A left click elsewhere closes it without a choice; near the corner it opens inside the panel.
    mouse(os::MouseAction::Down, os::MouseButton::Left, 5, 470);
    mouse(os::MouseAction::Up, os::MouseButton::Left, 5, 470);
    pump();
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_EQ(settings(), Others);
    rightClick(CornerX, CornerY);
    ASSERT_TRUE(menu().IsOpen());
    EXPECT_LE(menu().MenuRect().Right, 645);
    EXPECT_LE(menu().MenuRect().Bottom, 478);
}

TEST_F(SizeMenuTest, AChoiceIsStoredBesideTheUsersOtherSettingsAndCheckedNextTime) {
    putSettings(Others);
    open();
    choose(200);
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_EQ(settings(), Others + "\n[Editor]\nScale=200\n");
    EXPECT_EQ(StoredScale(os::MachineSettings()), 200);
    // Without a host that takes new sizes, the user is told when the size comes.
    AboutPanel& box = *find<AboutPanel>("AboutBox");
    ASSERT_TRUE(box.IsOpen());
    EXPECT_NE(box.Lines()[0].find("200 %"), std::string::npos);
    EXPECT_TRUE(WindowSizeLog.empty());
    clickAt(box.OkButton());
    rightClick(SpotX, SpotY);
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true}));
    // A second choice replaces the value in place.
    clickAt(menu().ItemRect(1));
    EXPECT_EQ(settings(), Others + "\n[Editor]\nScale=150\n");
}

TEST_F(SizeMenuTest, AHostThatSizesWindowsGetsTheNewSizeAndThePanelIsLaidOutAnewAtIt) {
    HostSizesWindows = true;
    open();
    choose(200);
    EXPECT_EQ(WindowSizeLog, (std::vector<std::pair<intptr_t, intptr_t>>{{2 * 645, 2 * 478}}));
    EXPECT_FALSE(find<AboutPanel>("AboutBox")->IsOpen());
    const int before = windowsMade;
    idle();
    EXPECT_EQ(windowsMade, before + 1);
    EXPECT_EQ(win().Scale(), 200);
    vst2::ERect* rect = nullptr;
    ASSERT_TRUE(adaptor().getRect(&rect));
    EXPECT_EQ(rect->right - rect->left, 2 * 645);
    EXPECT_EQ(rect->bottom - rect->top, 2 * 478);
    // 967.5 x 717 at 150 %, rounded to whole pixels.
    choose(150);
    EXPECT_EQ(WindowSizeLog.back(), (std::pair<intptr_t, intptr_t>{968, 717}));
    idle();
    EXPECT_EQ(win().Scale(), 150);
    // The size shown now asks nothing of the host.
    choose(150);
    EXPECT_EQ(WindowSizeLog.size(), 2u);
    EXPECT_EQ(settings(), "[Editor]\nScale=150\n");
}

TEST_F(SizeMenuTest, AFailureToStoreIsShownAndNothingChanges) {
    // A file where the settings folder should be.
    std::ofstream(config + "/tolvern-audio") << "not a folder";
    HostSizesWindows = true;
    open();
    choose(200);
    AboutPanel& box = *find<AboutPanel>("AboutBox");
    ASSERT_TRUE(box.IsOpen());
    std::string text;
    for (const std::string& line : box.Lines()) text += line + "\n";
    EXPECT_NE(text.find("could not be stored"), std::string::npos) << text;
    EXPECT_NE(text.find(config + "/tolvern-audio"), std::string::npos) << text;
    EXPECT_NE(text.find(std::strerror(ENOTDIR)), std::string::npos) << text;
    EXPECT_TRUE(WindowSizeLog.empty());
}

// A FIFO or a link to a device at the settings file's place: the host's question
// for the editor's size is answered at once, at the size it has without settings.
TEST_F(SizeMenuTest, TheEditorsSizeIsAnsweredWhatEverStandsAtTheSettingsPlace) {
    ASSERT_EQ(mkdir((config + "/tolvern-audio").c_str(), 0700), 0);
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a link to /dev/zero");
        unlink(file().c_str());
        ASSERT_EQ(fifo ? mkfifo(file().c_str(), 0600) : symlink("/dev/zero", file().c_str()), 0);
        const std::optional<std::string> width = watchdog::WithinSeconds([this] {
            vst2::AEffect* e = plugin->getAeffect();
            vst2::ERect* rect = nullptr;
            e->dispatcher(e, vst2::effEditGetRect, 0, 0, &rect, 0.0f);
            return rect != nullptr ? std::to_string(rect->right) : std::string("no rect");
        });
        ASSERT_TRUE(width.has_value()) << "effEditGetRect hung or failed";
        EXPECT_EQ(*width, "645");  // the chassis at 100 %
    }
}

// Right-clicks on a knob and on the chart keep their meaning and open no menu.
TEST_F(SizeMenuTest, RightClicksOnControlsDoWhatTheyDidBefore) {
    open();
    hostKnob(3, 0.37f);
    idle();
    const int position = dial(3).Position(), max = dial(3).Max();
    press(3, 0, os::MouseButton::Right);
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_EQ(dial(3).Position(), position);
    EXPECT_EQ(dial(3).Max(), max);
    EXPECT_NEAR(effect(3), 0.37f, 1e-6);
    EXPECT_TRUE(AutomationLog.empty());
    // A right drag on the chart shifts its scale as before, with no menu.
    const gui::Chart& chart = *find<gui::Chart>("Chart1");
    const double before = chart.LeftAxis.Maximum();
    dragOnPanel(300, 100, 300, 130, os::MouseButton::Right);
    EXPECT_FALSE(menu().IsOpen());
    EXPECT_NE(chart.LeftAxis.Maximum(), before);
}

}  // namespace
}  // namespace edtest
