// The editor's window class, registered with the plug-in's module handle while
// at least one editor window exists and unregistered when the last one goes.
#pragma once

#include <windows.h>

#include <mutex>

namespace os {

class Win32WindowClass {
public:
    static constexpr const char* Name = "OrvelEditorWindow";

    // The one registration of this module.
    static Win32WindowClass& Instance();

    // Registers the class on the first use; false when that fails.
    bool acquire(WNDPROC procedure);
    // Ends a use; the last one unregisters the class.
    void release();
    HINSTANCE module() const { return moduleHandle; }

private:
    Win32WindowClass();

    std::mutex guard;
    HINSTANCE moduleHandle = nullptr;
    int users = 0;
};

}  // namespace os
