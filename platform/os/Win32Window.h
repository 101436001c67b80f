// The native window on Windows: a child window of the host's HWND with a window
// class of the plug-in's own module. Messages arrive through the host's message
// loop, so pump has nothing to do here.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/os/NativeWindow.h"

namespace os {

class Win32Window final : public NativeWindow {
public:
    // Null when the parent is not a window, the size is absurd or the window
    // cannot be made.
    static std::unique_ptr<Win32Window> create(const WindowOptions& options);
    ~Win32Window() override;

    void setBitmap(const PixelView& bitmap) override;
    void invalidate(const Rect& changed) override;
    void setCursor(PointerShape shape) override;
    void pump() override {}
    int width() const override { return windowWidth; }
    int height() const override { return windowHeight; }
    void* nativeHandle() const override { return window; }

private:
    explicit Win32Window(const WindowOptions& options);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint(HDC dc, const RECT& area) const;
    // `extra` adds modifiers the message itself says (ModDouble).
    void deliverMouse(MouseAction action, MouseButton button, WPARAM wParam, LPARAM lParam,
                      unsigned extra = 0);
    void deliverWheel(WPARAM wParam, LPARAM lParam);

    int windowWidth;
    int windowHeight;
    int wheelRest = 0;  // wheel travel short of a whole notch, from fine-grained wheels
    WindowListener* listener;
    HWND window = nullptr;
    bool registered = false;  // holds a use of the window class
    PixelView bitmap;
    PointerShape pointerShape = PointerShape::Arrow;
};

}  // namespace os
