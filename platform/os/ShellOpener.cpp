// The opener on Windows: the shell, asked for the verb (or its default action) on
// the target, with the requesting window as owner and the application shown normally.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>

#include "platform/os/Opener.h"

namespace os {

std::string Opener::name() const { return "the Windows shell"; }

bool Opener::open(const char* target, void* ownerWindow, const char* verb) const {
    if (!target || !*target) return false;
    const HINSTANCE result =
        ShellExecuteA(static_cast<HWND>(ownerWindow), verb, target, nullptr, nullptr, SW_SHOWNORMAL);
    // Values above 32 mean success; lower ones are error codes.
    return reinterpret_cast<std::intptr_t>(result) > 32;
}

}  // namespace os
