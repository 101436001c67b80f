#include "platform/os/Win32Window.h"

#include <windowsx.h>

#include <algorithm>

#include "platform/os/PixelCopy.h"
#include "platform/os/Win32WindowClass.h"

namespace os {

namespace {

constexpr int MaxSide = 16384;

unsigned ModifiersOf(WPARAM keys) {
    return ((keys & MK_SHIFT) ? ModShift : 0u) | ((keys & MK_CONTROL) ? ModCtrl : 0u);
}

bool AnyButtonHeld(WPARAM keys) { return (keys & (MK_LBUTTON | MK_MBUTTON | MK_RBUTTON)) != 0; }

}  // namespace

std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowOptions& options) {
    return Win32Window::create(options);
}

namespace {

// The holder: a plain child window of the system's static class.
class Win32Holder final : public HolderWindow {
public:
    explicit Win32Holder(HWND w) : window(w) {}
    ~Win32Holder() override {
        // A host may have destroyed its window, and ours with it, already.
        if (IsWindow(window)) DestroyWindow(window);
    }
    void* nativeHandle() const override { return window; }
    bool resize(int width, int height, int, int) override {
        if (!IsWindow(window) || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
            return false;
        return SetWindowPos(window, nullptr, 0, 0, width, height,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
    }

private:
    HWND window;
};

}  // namespace

std::unique_ptr<HolderWindow> CreateHolderWindow(const WindowOptions& options) {
    const auto parent = static_cast<HWND>(options.parent);
    if (!parent || !IsWindow(parent) || options.width <= 0 || options.height <= 0 ||
        options.width > MaxSide || options.height > MaxSide)
        return nullptr;
    HWND window = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                  options.width, options.height, parent, nullptr, nullptr, nullptr);
    if (!window) return nullptr;
    return std::make_unique<Win32Holder>(window);
}

std::unique_ptr<Win32Window> Win32Window::create(const WindowOptions& options) {
    const auto parent = static_cast<HWND>(options.parent);
    if (!parent || !IsWindow(parent) || options.width <= 0 || options.height <= 0 ||
        options.width > MaxSide || options.height > MaxSide)
        return nullptr;
    Win32WindowClass& windowClass = Win32WindowClass::Instance();
    std::unique_ptr<Win32Window> result(new Win32Window(options));
    if (!windowClass.acquire(Procedure)) return nullptr;
    result->registered = true;
    // WM_NCCREATE ties the handle to the object; the window is shown at once.
    CreateWindowExA(0, Win32WindowClass::Name, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                    options.width, options.height, parent, nullptr, windowClass.module(), result.get());
    if (!result->window) return nullptr;
    return result;
}

Win32Window::Win32Window(const WindowOptions& options)
    : windowWidth(options.width), windowHeight(options.height), listener(options.listener) {}

Win32Window::~Win32Window() {
    // A host may have destroyed its window, and ours with it, already.
    if (window) DestroyWindow(window);
    if (registered) Win32WindowClass::Instance().release();
}

LRESULT CALLBACK Win32Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->window = handle;
        SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    if (!self) return DefWindowProcA(handle, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(handle, GWLP_USERDATA, 0);
        self->window = nullptr;
        return DefWindowProcA(handle, message, wParam, lParam);
    }
    return self->handle(message, wParam, lParam);
}

LRESULT Win32Window::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return 1;  // every pixel is painted: no erase, no flicker
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (HDC dc = BeginPaint(window, &ps)) {
            paint(dc, ps.rcPaint);
            EndPaint(window, &ps);
        }
        return 0;
    }
    case WM_PRINTCLIENT: paint(reinterpret_cast<HDC>(wParam), {0, 0, windowWidth, windowHeight}); return 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) break;
        SetCursor(LoadCursor(nullptr, pointerShape == PointerShape::Hand ? IDC_HAND : IDC_ARROW));
        return TRUE;
    case WM_LBUTTONDOWN: deliverMouse(MouseAction::Down, MouseButton::Left, wParam, lParam); return 0;
    // The class asks for double clicks (CS_DBLCLKS): the second press comes as this.
    case WM_LBUTTONDBLCLK:
        deliverMouse(MouseAction::Down, MouseButton::Left, wParam, lParam, ModDouble);
        return 0;
    case WM_MBUTTONDOWN: deliverMouse(MouseAction::Down, MouseButton::Middle, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: deliverMouse(MouseAction::Down, MouseButton::Right, wParam, lParam); return 0;
    case WM_LBUTTONUP: deliverMouse(MouseAction::Up, MouseButton::Left, wParam, lParam); return 0;
    case WM_MBUTTONUP: deliverMouse(MouseAction::Up, MouseButton::Middle, wParam, lParam); return 0;
    case WM_RBUTTONUP: deliverMouse(MouseAction::Up, MouseButton::Right, wParam, lParam); return 0;
    case WM_MOUSEMOVE: deliverMouse(MouseAction::Move, MouseButton::NoButton, wParam, lParam); return 0;
    case WM_MOUSEWHEEL: deliverWheel(wParam, lParam); return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Win32Window::deliverMouse(MouseAction action, MouseButton button, WPARAM wParam, LPARAM lParam,
                               unsigned extra) {
    // Drags keep reaching this window outside it while a button is held. The capture
    // ends before the release is delivered, so that a modal box opened by a click
    // finds the mouse free.
    if (action == MouseAction::Down && GetCapture() != window) SetCapture(window);
    if (action == MouseAction::Up && !AnyButtonHeld(wParam) && GetCapture() == window) ReleaseCapture();
    MouseEvent event;
    event.action = action;
    event.button = button;
    event.x = GET_X_LPARAM(lParam);
    event.y = GET_Y_LPARAM(lParam);
    event.modifiers = ModifiersOf(wParam) | extra;
    if (listener) listener->mouse(event);
}

void Win32Window::deliverWheel(WPARAM wParam, LPARAM lParam) {
    // A notch is WHEEL_DELTA; finer wheels send parts of one, kept until they add up.
    wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
    const int notches = wheelRest / WHEEL_DELTA;
    wheelRest -= notches * WHEEL_DELTA;
    if (notches == 0) return;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // screen coordinates
    ScreenToClient(window, &at);
    MouseEvent event;
    event.action = MouseAction::Wheel;
    event.x = at.x;
    event.y = at.y;
    event.modifiers = ModifiersOf(GET_KEYSTATE_WPARAM(wParam));
    event.notches = notches;
    if (listener) listener->mouse(event);
}

void Win32Window::paint(HDC dc, const RECT& area) const {
    const Rect wanted =
        Intersect({area.left, area.top, area.right, area.bottom}, {0, 0, windowWidth, windowHeight});
    if (wanted.empty()) return;
    const Rect shown = BitmapArea(bitmap, wanted);
    if (shown != wanted) {
        // Whatever the bitmap does not cover is black, as before any bitmap is set.
        const RECT all{wanted.left, wanted.top, wanted.right, wanted.bottom};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    if (shown.empty()) return;
    // The rows of the area as a top-down DIB of their own; 0xAARRGGBB in memory is
    // the blue, green, red, unused order of a 32-bit DIB.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bitmap.stride;
    info.bmiHeader.biHeight = -shown.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint32_t* rows = bitmap.pixels + static_cast<std::ptrdiff_t>(shown.top) * bitmap.stride;
    SetDIBitsToDevice(dc, shown.left, shown.top, shown.width(), shown.height(), shown.left, 0, 0,
                      shown.height(), rows, &info, DIB_RGB_COLORS);
}

void Win32Window::setBitmap(const PixelView& pixels) {
    bitmap = pixels;
    if (window) InvalidateRect(window, nullptr, FALSE);
}

void Win32Window::invalidate(const Rect& changed) {
    const Rect area = Intersect(changed, {0, 0, windowWidth, windowHeight});
    if (!window || area.empty()) return;
    const RECT r{area.left, area.top, area.right, area.bottom};
    InvalidateRect(window, &r, FALSE);
}

void Win32Window::setCursor(PointerShape shape) {
    if (shape == pointerShape) return;
    pointerShape = shape;
    // Shown at once when the pointer is over this window; else at its next WM_SETCURSOR.
    POINT at;
    if (window && GetCursorPos(&at) && WindowFromPoint(at) == window)
        SetCursor(LoadCursor(nullptr, shape == PointerShape::Hand ? IDC_HAND : IDC_ARROW));
}

}  // namespace os
