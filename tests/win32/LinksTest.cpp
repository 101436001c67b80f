// The links out of the editor on Windows: the registry value that locates the
// manual, what the shell is handed (seen by a recorder registered as the
// handler of a file type and of web addresses), and the modal about box.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "editor/PanelLayout.h"
#include "tests/win32/Win32Host.h"

namespace orveltest {
namespace {

namespace panel = orvel::panel;
namespace fs = std::filesystem;

const BuildInfo& Stereo = kBuilds[1];
constexpr const char* ProductKey = "HKLM\\Software\\Tolvern Audio\\Orvel";
constexpr const char* ManualType = ".orveltestmanual";

bool SetDefaultValue(const std::string& key, const std::string& text) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const bool done = RegSetValueExA(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                     static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(handle);
    return done;
}

// Polls for a file for up to twenty seconds (a bound for a broken build, not a timing).
bool AppearsSoon(const fs::path& file) {
    for (int i = 0; i < 400; ++i) {
        if (fs::exists(file)) return true;
        PumpMessages();
        Sleep(50);
    }
    return false;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A temporary folder holding a manual of a type whose "open" action is the
// recorder, the recorder also handling https addresses; the editor open in a frame.
class Win32Links : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_GT(GetTempPathA(sizeof temp, temp), 0u);
        folder = fs::path(temp) / ("orvel links " + std::to_string(GetCurrentProcessId()));
        fs::create_directories(folder);
        manual = folder / ("user manual" + std::string(ManualType));
        std::ofstream(manual) << "the manual";
        const std::string handler = "\"" ORVEL_SHELL_RECORDER "\" \"%1\"";
        ASSERT_TRUE(SetDefaultValue(ManualType, "OrvelTest.Manual"));
        ASSERT_TRUE(SetDefaultValue("OrvelTest.Manual\\shell\\open\\command", handler));
        ASSERT_TRUE(SetDefaultValue("https\\shell\\open\\command", handler));
        ASSERT_TRUE(SetEnvironmentVariableA("ORVEL_SHELL_RECORD", record().string().c_str()));
        RunCommand("reg.exe delete \"" + std::string(ProductKey) + "\" /f");

        ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
        Idle(plugin);
        child = frame.child();
        ASSERT_NE(child, nullptr);
    }
    void TearDown() override {
        plugin.dispatch(vst2::effEditClose);
        RunCommand("reg.exe delete \"" + std::string(ProductKey) + "\" /f");
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    fs::path record() const { return folder / "record.txt"; }
    void clickManual() {
        Click(child, panel::UsersManual.Left + panel::IconSize / 2,
              panel::UsersManual.Top + panel::IconSize / 2);
    }
    void clickLogo() {
        Click(child, panel::Logo.Left + panel::LogoWidth / 2, panel::Logo.Top + panel::LogoHeight / 2);
    }

    Instance plugin{Stereo};
    HostFrame frame;
    HWND child = nullptr;
    fs::path folder, manual;
};

TEST_F(Win32Links, ManualClickHandsTheRegistryPathToTheShell) {
    ASSERT_EQ(RunCommand("reg.exe add \"" + std::string(ProductKey) + "\" /v Manual /d \"" + manual.string() +
                         "\" /f"),
              0);
    clickManual();
    ASSERT_TRUE(AppearsSoon(record())) << "the shell started nothing";
    EXPECT_EQ(Contents(record()), manual.string());
}

// Without the value nothing is started: a logo click afterwards records the web
// address alone, and nothing of the manual click follows it.
TEST_F(Win32Links, ManualClickWithoutTheValueDoesNothing) {
    for (const char* setUp : {"", " /v Other /d x"}) {
        SCOPED_TRACE(*setUp ? "key without the value" : "no key");
        fs::remove(record());
        if (*setUp) {
            ASSERT_EQ(RunCommand("reg.exe add \"" + std::string(ProductKey) + "\"" + setUp + " /f"), 0);
        }
        clickManual();
        clickLogo();
        ASSERT_TRUE(AppearsSoon(record()));
        Sleep(1000);
        PumpMessages();
        EXPECT_EQ(Contents(record()), "https://www.tolvern-audio.com");
    }
}

// A value that is not text, and one longer than the 256-character buffer, are empty.
TEST_F(Win32Links, ManualValueThatIsNoTextOrTooLongIsIgnored) {
    const std::string longPath = "C:\\" + std::string(300, 'm') + ManualType;
    for (const std::string& value : {std::string(" /t REG_DWORD /d 7"), " /d \"" + longPath + "\""}) {
        SCOPED_TRACE(value);
        fs::remove(record());
        ASSERT_EQ(RunCommand("reg.exe add \"" + std::string(ProductKey) + "\" /v Manual" + value + " /f"), 0);
        clickManual();
        clickLogo();
        ASSERT_TRUE(AppearsSoon(record()));
        Sleep(1000);
        EXPECT_EQ(Contents(record()), "https://www.tolvern-audio.com");
    }
}

// The about box is the system's modal message box, owned by the host's frame (the
// editor's top-level window), with the product line and the version; the click
// returns when it is closed. A second thread reads it and presses OK.
TEST_F(Win32Links, AboutClickShowsAModalInformationBox) {
    std::atomic<bool> clickReturned{false};
    std::string caption, text;
    HWND owner = nullptr;
    bool found = false;
    std::thread reader([&] {
        for (int i = 0; i < 400 && !clickReturned; ++i, Sleep(50)) {
            HWND box = FindWindowA("#32770", "Orvel Stereo");
            if (!box) continue;
            char buffer[512] = {};
            GetDlgItemTextA(box, 0xffff, buffer, sizeof buffer);  // the message box's text control
            text = buffer;
            owner = GetWindow(box, GW_OWNER);
            found = true;
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return;
        }
    });
    Click(child, panel::About.Left + panel::IconSize / 2, panel::About.Top + panel::IconSize / 2);
    clickReturned = true;
    reader.join();
    ASSERT_TRUE(found) << "no message box came up";
    EXPECT_EQ(text, "Orvel Stereo by Tolvern Audio, https://www.tolvern-audio.com\r\rVersion: 1.12");
    EXPECT_EQ(owner, frame.handle());
    EXPECT_FALSE(IsWindow(FindWindowA("#32770", "Orvel Stereo")));
}

}  // namespace
}  // namespace orveltest
