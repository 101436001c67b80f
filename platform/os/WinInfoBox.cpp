// The information box on Windows: the system's modal message box.
#include <windows.h>

#include "platform/os/InfoBox.h"

namespace os {

bool InfoBox::show(void* ownerWindow, const char* caption, const char* text) const {
    const auto owner = static_cast<HWND>(ownerWindow);
    if (!owner || !IsWindow(owner) || !text) return false;
    return MessageBoxA(owner, text, caption, MB_OK | MB_ICONINFORMATION) != 0;
}

}  // namespace os
