// The settings on Windows: text values of the registry, the user's below
// HKEY_CURRENT_USER before the machine's below HKEY_LOCAL_MACHINE, opened for
// reading only.
#include <windows.h>

#include <string>

#include "platform/os/MachineSettings.h"

namespace os {

namespace {

// An open key, closed when it goes out of scope.
class RegistryKey {
public:
    RegistryKey(HKEY root, const std::string& path) {
        opened = RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS;
    }
    ~RegistryKey() {
        if (opened) RegCloseKey(key);
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool isOpen() const { return opened; }

    // The text value into buffer with its terminating zero; false when the value is
    // missing, is not text (REG_SZ or REG_EXPAND_SZ, taken as stored) or does not fit.
    bool readText(const std::string& name, std::span<char> buffer) const {
        if (buffer.empty() || buffer.size() > MAXDWORD) return false;
        DWORD type = REG_NONE;
        DWORD size = static_cast<DWORD>(buffer.size());
        const LONG result = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                             reinterpret_cast<BYTE*>(buffer.data()), &size);
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
        // Stored text need not end with a zero; it fits only with room for one.
        if (size > 0 && buffer[size - 1] == 0) return true;
        if (size >= buffer.size()) return false;
        buffer[size] = 0;
        return true;
    }

private:
    HKEY key = nullptr;
    bool opened = false;
};

}  // namespace

MachineSettings::MachineSettings() = default;

const char* MachineSettings::EditorKey() { return "\\Software\\Tolvern Audio\\Orvel"; }

bool MachineSettings::readString(std::string_view key, std::string_view name, std::span<char> value,
                                 std::string* problem) const {
    if (problem != nullptr) problem->clear();
    if (!value.empty()) value[0] = 0;
    if (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    bool opened = false;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        const RegistryKey registry{root, std::string(key)};
        if (!registry.isOpen()) continue;
        opened = true;
        if (registry.readText(std::string(name), value)) return true;
        if (!value.empty()) value[0] = 0;
    }
    return opened;
}

}  // namespace os
