// The settings on Windows: text values under HKEY_CURRENT_USER, then
// HKEY_LOCAL_MACHINE, written here with the registry's own calls in a key of the
// test's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/os/MachineSettings.h"
#include "platform/os/SettingsWriter.h"

namespace {

// The key is a subkey path under Software; the tests hand it to the reader and the writer with a
// leading backslash added.
constexpr const char* TestKey = "Software\\Orvel Settings Test";

class RegistrySettings : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears anything an interrupted earlier run left behind, so each test starts from an
        // empty key; the result is not checked, so a key that is already absent is no failure.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, TestKey);
        // The handle is opened with KEY_WRITE only; put stores values through it, while every read
        // goes through the reader and not through this handle.
        ASSERT_EQ(
            RegCreateKeyExA(HKEY_LOCAL_MACHINE, TestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
    }
    void TearDown() override {
        RegCloseKey(key);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, TestKey);
    }
    // Stores the bytes as they are: text without its zero when the caller leaves it out.
    void put(const char* name, DWORD type, const std::string& bytes) {
        ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                                 static_cast<DWORD>(bytes.size())),
                  ERROR_SUCCESS);
    }
    // The buffer is filled with 'x' first, so each expected empty result proves that the reader
    // wrote a zero itself; with size 0 the answer is the empty string and only opened is of
    // interest.
    std::string read(const char* name, std::size_t size, bool* opened = nullptr) {
        std::vector<char> buffer(size, 'x');
        const bool found = os::MachineSettings().readString(std::string("\\") + TestKey, name, buffer);
        if (opened) *opened = found;
        return size ? std::string(buffer.data()) : std::string();
    }

    HKEY key = nullptr;
};

TEST_F(RegistrySettings, TextValuesAndWhatIsNotText) {
    // text255 and its zero fill the 256-byte buffer exactly; the 256-character values below do not
    // fit and must read as empty, not cut short.
    const std::string text255(255, 'm');
    put("Manual", REG_SZ, std::string("C:\\Docs\\manual.pdf") + '\0');
    put("Expand", REG_EXPAND_SZ, std::string("%ProgramFiles%\\Orvel") + '\0');
    // Stored without its zero; the case table still expects the whole text back.
    put("NoZero", REG_SZ, "C:\\unterminated");
    put("Fits", REG_SZ, text255 + '\0');
    put("TooLong", REG_SZ, std::string(256, 'm') + '\0');
    put("FillsWithoutZero", REG_SZ, std::string(256, 'm'));
    // Four raw bytes of a DWORD; this is not text, so the read must answer empty.
    put("Number", REG_DWORD, std::string("\x07\0\0\0", 4));
    put("Bytes", REG_BINARY, "abc");
    put("Empty", REG_SZ, std::string(1, '\0'));

    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Manual", "C:\\Docs\\manual.pdf"},
        {"manual", "C:\\Docs\\manual.pdf"},   // names are compared without regard to case
        {"Expand", "%ProgramFiles%\\Orvel"},  // taken as stored
        {"NoZero", "C:\\unterminated"},
        {"Fits", text255},
        {"TooLong", ""},
        {"FillsWithoutZero", ""},
        {"Number", ""},
        {"Bytes", ""},
        {"Empty", ""},
        {"Missing", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool opened = false;
        EXPECT_EQ(read(c.name, 256, &opened), c.expected);
        // opened is expected to be true for every case, Missing included, because it reports that
        // the key was found, not the value.
        EXPECT_TRUE(opened);
    }
}

TEST_F(RegistrySettings, MissingKeyAndEmptyBuffer) {
    bool opened = true;
    std::vector<char> buffer(16, 'x');
    // A missing key answers false and still puts a zero in the first byte, so a caller that
    // ignores the result sees an empty string.
    EXPECT_FALSE(os::MachineSettings().readString("\\Software\\Orvel No Such Key", "Manual", buffer));
    EXPECT_EQ(buffer[0], 0);
    put("Manual", REG_SZ, std::string("x") + '\0');
    // A zero-size buffer leaves no room even for the zero; the key must still be reported as
    // found.
    read("Manual", 0, &opened);
    EXPECT_TRUE(opened);
}

// The user's key answers first; the machine's answers what the user's lacks.
TEST_F(RegistrySettings, TheUsersValueWinsOverTheMachines) {
    HKEY user = nullptr;
    // Clears any leftover user copy so the machine's values below are not shadowed by an earlier
    // run.
    RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, TestKey, 0, nullptr, 0, KEY_WRITE, nullptr, &user, nullptr),
              ERROR_SUCCESS);
    const std::string scale = std::string("200") + '\0';
    ASSERT_EQ(RegSetValueExA(user, "Scale", 0, REG_SZ, reinterpret_cast<const BYTE*>(scale.data()),
                             static_cast<DWORD>(scale.size())),
              ERROR_SUCCESS);
    put("Scale", REG_SZ, std::string("150") + '\0');
    put("Manual", REG_SZ, std::string("C:\\m.html") + '\0');
    // The user's 200 wins over the machine's 150; Manual exists only under the machine's key and
    // is still found.
    EXPECT_EQ(read("Scale", 16), "200");
    EXPECT_EQ(read("Manual", 16), "C:\\m.html");
    RegCloseKey(user);
    RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
    // With the user's key deleted, the machine's 150 answers again; each read builds a new reader,
    // so nothing carries over between the two reads.
    EXPECT_EQ(read("Scale", 16), "150");
}

// The writer makes the user's key when it is missing and stores REG_SZ text there,
// where the reader finds it before the machine's value.
TEST_F(RegistrySettings, WrittenValuesAreTheUsersAndReadBack) {
    // Removing the user's key first makes writeString create it.
    RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
    put("Scale", REG_SZ, std::string("150") + '\0');
    const std::string key = std::string("\\") + TestKey;
    // An empty string from writeString means success; any other text is the failure message.
    EXPECT_EQ(os::SettingsWriter().writeString(key, "Scale", "200"), "");
    EXPECT_EQ(read("Scale", 16), "200");
    EXPECT_EQ(os::SettingsWriter().writeString(key, "Scale", "100"), "");
    EXPECT_EQ(read("Scale", 16), "100");
    char stored[16] = {};
    DWORD type = REG_NONE, size = sizeof stored;
    // Reads the stored value straight from the registry to check that its type is REG_SZ, not only
    // that the reader can turn it into text.
    EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, TestKey, "Scale", RRF_RT_ANY, &type, stored, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_STREQ(stored, "100");
    RegDeleteTreeA(HKEY_CURRENT_USER, TestKey);
}

}  // namespace
