// The links out of the plug-in, with a recording opener in place of the
// desktop's and a settings file of the test's own (POSIX systems).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

namespace fs = std::filesystem;

// A folder with a recording opener: each start writes its arguments, NUL-separated,
// into a file of its own.
class LinksTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        char name[] = "/tmp/orvel-links-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
        const fs::path script = folder / "opener";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "cd '" << folder.string() << "' || exit 1\n"
                              << "printf '%s\\0' \"$@\" > part.$$ && mv part.$$ args.$$\n";
        fs::permissions(script, fs::perms::owner_all);
        open();
        win().Services().Opener = os::Opener(script.string());
        win().Services().Settings = os::MachineSettings((folder / "orvel.conf").string());
    }
    void TearDown() override { fs::remove_all(folder); }

    void settings(const std::string& text) { std::ofstream(folder / "orvel.conf") << text; }
    // The argument vectors of every start so far, once `count` have arrived (a bound for
    // a broken build, not a timing).
    std::vector<std::vector<std::string>> starts(size_t count) {
        std::vector<std::vector<std::string>> found;
        for (int wait = 0; wait < 1000; ++wait) {
            found.clear();
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().filename().string().rfind("args.", 0) != 0) continue;
                std::ifstream in(entry.path(), std::ios::binary);
                std::vector<std::string> arguments;
                for (std::string a; std::getline(in, a, '\0');) arguments.push_back(a);
                found.push_back(arguments);
            }
            if (found.size() >= count) break;
            usleep(10000);
        }
        return found;
    }

    fs::path folder;
};

TEST_F(LinksTest, LogoOpensTheMakersAddress) {
    click("Logo");
    const auto started = starts(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>{MakerWebAddress});
}

TEST_F(LinksTest, ManualOpensTheSettingsValue) {
    settings(
        "# written by the installation\n[Software\\Tolvern Audio\\Orvel]\nManual=/opt/orvel "
        "docs/manual.html\n");
    click("UsersManual");
    const auto started = starts(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>{"/opt/orvel docs/manual.html"});
}

TEST_F(LinksTest, NoManualValueStartsNothing) {
    click("UsersManual");  // no settings file
    settings("[Software\\Tolvern Audio\\Orvel]\nOther=/x\n");
    click("UsersManual");  // the key without the value
    settings("[Software\\Tolvern Audio\\Orvel]\nManual=\n");
    click("UsersManual");  // an empty value
    settings("[Software\\Tolvern Audio\\Other]\nManual=/x\n");
    click("UsersManual");  // the value under another key
    click("Logo");         // a start that must be the only one
    const auto started = starts(1);
    usleep(100000);
    EXPECT_EQ(starts(1).size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], std::vector<std::string>{MakerWebAddress});
}

// No opener to start: a box says what is missing and where the manual is, its
// long path wrapped inside the box, and the box inside the panel.
TEST_F(LinksTest, ManualWithoutAnOpenerSaysWhatIsMissingAndWhereTheManualIs) {
    const std::string path =
        "/usr/share/doc/tolvern-audio/orvel/a-rather-long-folder-name-for-the-manuals/"
        "of-every-edition/manual-in-english.html";
    settings("[Software\\Tolvern Audio\\Orvel]\nManual=" + path + "\n");
    win().Services().Opener = os::Opener((folder / "no-such-opener").string());
    click("UsersManual");
    AboutPanel& box = *find<AboutPanel>("AboutBox");
    ASSERT_TRUE(box.IsOpen());
    std::string text;
    for (const std::string& line : box.Lines()) {
        SCOPED_TRACE(line);
        EXPECT_LE(gui::TextWidth(line, box.TextFont()), box.Box().Width());
        text += line;
    }
    // Lines join without the blank where they were broken.
    EXPECT_NE(text.find("no-such-opener"), std::string::npos) << text;
    EXPECT_NE(text.find("is not installed"), std::string::npos) << text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    const gui::Rect panel =
        gui::Rect::FromSize(0, 0, win().PluginEditorWindow().Width(), win().PluginEditorWindow().Height());
    EXPECT_EQ(gui::Rect::Intersect(box.Box(), panel), box.Box());
    EXPECT_LT(box.Lines().size() * size_t(gui::MetricsOf(box.TextFont()).LineHeight()),
              size_t(box.OkButton().Top - box.Box().Top));
    EXPECT_TRUE(starts(0).empty());
}

}  // namespace
}  // namespace edtest
