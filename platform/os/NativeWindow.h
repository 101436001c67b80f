// The editor's native window: a fixed-size borderless child of a host's window
// that shows a caller-owned ARGB bitmap and forwards mouse input.
//
// One implementation per windowing system (X11Window, and one for Win32) plus
// HeadlessWindow for tests. Every call, including the listener's callbacks, runs
// on the thread that drives the window (the host's editor thread); nothing here
// is global, so any number of windows of any number of instances live at once.
// Names here steer clear of Xlib's macros (None, CursorShape, Button1 ...), so
// this header may be included before or after the X headers.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/os/Rect.h"

namespace os {

// A view of 32-bit pixels 0xAARRGGBB; stride is the distance between rows in
// pixels. The caller owns the pixels; alpha is ignored (the window is opaque).
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

enum class MouseButton : std::uint8_t { NoButton, Left, Middle, Right };

// Wheel: one notch of the vertical wheel (button NoButton, MouseEvent::notches).
enum class MouseAction : std::uint8_t { Down, Up, Move, Wheel };

// Modifier keys held during a mouse event, as bits of MouseEvent::modifiers;
// ModDouble marks the second left press of a double click.
enum Modifier : unsigned { ModShift = 1u << 0, ModCtrl = 1u << 1, ModDouble = 1u << 2 };

// The second press of a double click follows the first within this time and distance.
inline constexpr unsigned DoubleClickMilliseconds = 400;
inline constexpr int DoubleClickDistance = 4;

// Position in window pixels (may lie outside the window while a button is held);
// button is NoButton for Move and Wheel.
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::NoButton;
    int x = 0;
    int y = 0;
    unsigned modifiers = 0;
    int notches = 0;  // Wheel: positive away from the user (up)

    bool operator==(const MouseEvent&) const = default;
};

// The keys a text field uses; every other key with a character is Character,
// one without is Other.
enum class KeyCode : std::uint8_t {
    Other,
    Character,
    Enter,
    Escape,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End
};

// A key pressed or released; text is the character it types (UTF-8), for Character.
struct KeyEvent {
    bool down = true;
    KeyCode code = KeyCode::Other;
    char text[8] = {};
    unsigned modifiers = 0;
};

// Receives the window's input, from inside NativeWindow::pump (X11, headless) or
// from the window procedure that the host's message loop calls (Windows). A
// listener may call setBitmap, invalidate and setCursor but must not destroy the window.
class WindowListener {
public:
    virtual void mouse(const MouseEvent& event) = 0;
    // A key the window received while it held the keyboard focus; true when used.
    virtual bool key(const KeyEvent&) { return false; }

protected:
    ~WindowListener() = default;
};

enum class PointerShape : std::uint8_t { Arrow, Hand };

class NativeWindow {
public:
    virtual ~NativeWindow() = default;
    NativeWindow() = default;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // The pixels shown from now on; they must stay valid until the next
    // setBitmap or the window's end. Marks the whole window for a blit.
    virtual void setBitmap(const PixelView& bitmap) = 0;
    // The given part of the bitmap changed; it is shown at the next pump.
    virtual void invalidate(const Rect& changed) = 0;
    virtual void setCursor(PointerShape shape) = 0;
    // Takes the keyboard focus (keys then reach the listener), or gives it back to
    // where it was; without it the window selects no keys, so they reach the host.
    virtual void takeKeyFocus(bool) {}
    // Handles every pending event without blocking, then shows everything
    // exposed or invalidated since the last pump in one blit. On Windows the
    // host's message loop does both (WM_PAINT) and pump does nothing.
    virtual void pump() = 0;

    virtual int width() const = 0;
    virtual int height() const = 0;
    // The system's handle of the window (X11 Window id, HWND); null when headless.
    virtual void* nativeHandle() const = 0;
    // The file descriptor that becomes readable when the window has input (its
    // X connection), for hosts that call the editor from their own event loop;
    // -1 where there is none (Windows, headless).
    virtual int eventDescriptor() const { return -1; }
    // The connection to the display is gone (its server ended): the window
    // shows nothing more and its owner should let it go.
    virtual bool lost() const { return false; }
};

struct WindowOptions {
    void* parent = nullptr;  // the host's window: an X11 Window id or an HWND
    int width = 0;
    int height = 0;
    WindowListener* listener = nullptr;  // may be null: input is then dropped
    // The size in the host's units where the host scales what it is given (a GTK 3
    // host at GDK_SCALE=2 counts half the pixels); 0 for the same as width, height.
    // X11 states it as the window's base size, its pixels as its fixed size.
    int hostWidth = 0;
    int hostHeight = 0;
};

// Creates the system's child window at the parent's top-left corner, shown.
// Answers null when it cannot (no display, bad parent, bad size).
std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowOptions& options);

// A plain, empty child window of our own in the host's window, in which the
// panel's window is made anew at another size while the holder stays: hosts that
// embed through a socket (GTK) take the first child they see as theirs and end
// the embedding when it goes. It takes the panel's size and states it as the
// panel's window does (a fixed size in the host's units).
class HolderWindow {
public:
    virtual ~HolderWindow() = default;
    // The window to make the panel's window in (an X11 Window id or an HWND).
    virtual void* nativeHandle() const = 0;
    // Takes a new size; false when the window is gone (its connection lost).
    virtual bool resize(int width, int height, int hostWidth, int hostHeight) = 0;
};

// The holder at the parent's top-left corner, shown, at options' size (its
// listener is not used: the panel's window takes the input). Null when it cannot
// be made (no display, bad parent, bad size).
std::unique_ptr<HolderWindow> CreateHolderWindow(const WindowOptions& options);

}  // namespace os
