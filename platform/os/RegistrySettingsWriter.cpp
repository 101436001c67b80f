// Writing the user's settings on Windows: a REG_SZ value below HKEY_CURRENT_USER,
// where MachineSettings looks first.
#include <windows.h>

#include <string>

#include "platform/os/SettingsWriter.h"

namespace os {
namespace {

// The system's text for a registry error code, without its line end.
std::string Reason(LONG code) {
    // FormatMessageA answers the characters written, without the terminating zero, or 0 when it
    // has no text for the code or the text does not fit the 256 bytes.
    char text[256] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                        static_cast<DWORD>(code), 0, text, sizeof text, nullptr);
    std::string reason(text, length);
    // System messages end with a line break, which would otherwise land inside the caller's
    // one-line report.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

}  // namespace

SettingsWriter::SettingsWriter() = default;

std::string SettingsWriter::writeString(std::string_view key, std::string_view name,
                                        std::string_view text) const {
    if (!key.empty() && key.front() == '\\') key.remove_prefix(1);
    const std::string where = "HKEY_CURRENT_USER\\" + std::string(key);
    // An embedded zero would cut the REG_SZ short on reading, and the size bound keeps size + 1
    // within the DWORD passed below.
    if (text.find('\0') != std::string_view::npos || text.size() >= MAXDWORD)
        return "cannot store " + std::string(name) + " under " + where +
               ": the text cannot be a registry text";
    HKEY handle = nullptr;
    LONG result = RegCreateKeyExA(HKEY_CURRENT_USER, std::string(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &handle, nullptr);
    if (result != ERROR_SUCCESS) return "cannot open " + where + ": " + Reason(result);
    const std::string stored(text);
    result =
        RegSetValueExA(handle, std::string(name).c_str(), 0, REG_SZ,
                       reinterpret_cast<const BYTE*>(stored.c_str()), static_cast<DWORD>(stored.size() + 1));
    // Closed before the result is looked at, so a failed write does not keep the key open.
    RegCloseKey(handle);
    if (result != ERROR_SUCCESS)
        return "cannot store " + std::string(name) + " under " + where + ": " + Reason(result);
    return {};
}

}  // namespace os
