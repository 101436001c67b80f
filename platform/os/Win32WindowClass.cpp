#include "platform/os/Win32WindowClass.h"

namespace os {

Win32WindowClass& Win32WindowClass::Instance() {
    static Win32WindowClass registration;
    return registration;
}

Win32WindowClass::Win32WindowClass() {
    // The module that holds this object (a static of its image): the plug-in's DLL,
    // not the host's program.
    HMODULE handle = nullptr;
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(this), &handle))
        moduleHandle = handle;
}

bool Win32WindowClass::acquire(WNDPROC procedure) {
    const std::lock_guard lock(guard);
    if (!moduleHandle) return false;
    if (users == 0) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_DBLCLKS;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = moduleHandle;
        windowClass.hCursor = nullptr;  // set on every WM_SETCURSOR
        windowClass.hbrBackground = nullptr;
        windowClass.lpszClassName = Name;
        if (!RegisterClassExA(&windowClass)) return false;
    }
    ++users;
    return true;
}

void Win32WindowClass::release() {
    const std::lock_guard lock(guard);
    if (users > 0 && --users == 0) UnregisterClassA(Name, moduleHandle);
}

}  // namespace os
