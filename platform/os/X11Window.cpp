#include "platform/os/X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include <bit>
#include <cstdlib>

#include "platform/os/PixelCopy.h"
#include "platform/os/X11ConnectionLoss.h"

// XESetWireToError lives with Xlib's internals; its helper macros are not wanted.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace os {

namespace {

constexpr int MaxSide = 16384;
constexpr long XEmbedVersion = 0;
constexpr long XEmbedMapped = 1;
// What the window always selects; keys only while it holds the focus (takeKeyFocus).
constexpr long InputMask =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | StructureNotifyMask;

// Each connection keeps its own error routine per error code; ours finds the
// window's error log on the connection's list of private data, marked by
// ReleaseErrorLog, and keeps the error from the process-wide handler.
int ReleaseErrorLog(XExtData*) { return 0; }

Bool RecordError(Display* display, XErrorEvent* event, xError*) {
    XEDataObject object;
    object.display = display;
    for (XExtData* data = *XEHeadOfExtensionList(object); data; data = data->next) {
        if (data->free_private != ReleaseErrorLog) continue;
        auto* log = reinterpret_cast<X11Window::ErrorLog*>(data->private_data);
        ++log->count;
        log->lastCode = event->error_code;
        return False;
    }
    return True;
}

bool WatchErrors(Display* display, X11Window::ErrorLog* log) {
    auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));  // Xlib frees it on close
    if (!data) return false;
    data->free_private = ReleaseErrorLog;
    data->private_data = reinterpret_cast<XPointer>(log);
    XEDataObject object;
    object.display = display;
    XAddToExtensionList(XEHeadOfExtensionList(object), data);
    return true;
}

// Routes every error code to RecordError. Run again once the window is built:
// extensions loaded meanwhile (cursor themes bring in RENDER) claim their codes.
void AbsorbErrors(Display* display) {
    for (int code = 1; code < 256; ++code) XESetWireToError(display, code, RecordError);
}

int ChannelShift(unsigned long mask) { return mask ? std::countr_zero(mask) : 0; }
int ChannelBits(unsigned long mask) { return std::popcount(mask); }

}  // namespace

std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowOptions& options) {
    return X11Window::create(options);
}

namespace {

// The holder: an InputOutput window with no background of its own (the panel
// covers it) on a connection of its own, whose errors are kept like the panel's.
class X11Holder final : public HolderWindow {
public:
    static std::unique_ptr<X11Holder> create(const WindowOptions& options) {
        const auto parent = static_cast<Window>(reinterpret_cast<std::uintptr_t>(options.parent));
        if (parent == 0 || !SizeFits(options.width, options.height)) return nullptr;
        Display* display = XOpenDisplay(nullptr);
        if (!display) return nullptr;
        std::unique_ptr<X11Holder> holder(new X11Holder(display));
        WatchConnection(display, &holder->connectionLost);
        if (!WatchErrors(display, &holder->errors)) return nullptr;
        AbsorbErrors(display);
        XSetWindowAttributes attributes{};
        attributes.background_pixmap = None;
        attributes.border_pixel = 0;
        holder->window = XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(options.width),
                                       static_cast<unsigned>(options.height), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWBackPixmap | CWBorderPixel, &attributes);
        if (!holder->window) return nullptr;
        const Atom xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);
        if (xembedInfo != None) {
            const long info[2] = {XEmbedVersion, XEmbedMapped};
            XChangeProperty(display, holder->window, xembedInfo, xembedInfo, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(info), 2);
        }
        holder->stateSize(options.width, options.height, options.hostWidth, options.hostHeight);
        XMapWindow(display, holder->window);
        XSync(display, False);
        if (holder->errors.count != 0) return nullptr;
        return holder;
    }

    ~X11Holder() override {
        if (!connectionLost) {
            if (window) XDestroyWindow(display, window);
            XSync(display, False);
        }
        ForgetConnection(display);
        XCloseDisplay(display);
    }

    void* nativeHandle() const override {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window));
    }

    bool resize(int width, int height, int hostWidth, int hostHeight) override {
        if (connectionLost || !SizeFits(width, height)) return false;
        stateSize(width, height, hostWidth, hostHeight);
        XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(display, False);
        return !connectionLost;
    }

private:
    explicit X11Holder(Display* d) : display(d) {}

    static bool SizeFits(int width, int height) {
        return width > 0 && height > 0 && width <= MaxSide && height <= MaxSide;
    }

    // A fixed size in the host's units, as the panel's window states it.
    void stateSize(int width, int height, int hostWidth, int hostHeight) {
        XSizeHints hints{};
        hints.flags = PMinSize | PMaxSize | PBaseSize;
        hints.min_width = hints.max_width = hints.base_width = hostWidth > 0 ? hostWidth : width;
        hints.min_height = hints.max_height = hints.base_height = hostHeight > 0 ? hostHeight : height;
        XSetWMNormalHints(display, window, &hints);
    }

    Display* display;
    Window window = 0;
    bool connectionLost = false;
    X11Window::ErrorLog errors;
};

}  // namespace

std::unique_ptr<HolderWindow> CreateHolderWindow(const WindowOptions& options) {
    return X11Holder::create(options);
}

std::unique_ptr<X11Window> X11Window::create(const WindowOptions& options) {
    const auto parent = static_cast<Window>(reinterpret_cast<std::uintptr_t>(options.parent));
    if (parent == 0 || options.width <= 0 || options.height <= 0 || options.width > MaxSide ||
        options.height > MaxSide)
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    std::unique_ptr<X11Window> result(new X11Window(display, options));
    WatchConnection(display, &result->connectionLost);
    if (!WatchErrors(display, &result->errors)) return nullptr;
    AbsorbErrors(display);
    if (!result->build(parent, options)) return nullptr;
    AbsorbErrors(display);
    return result;
}

X11Window::X11Window(Display* display, const WindowOptions& options)
    : display(display),
      windowWidth(options.width),
      windowHeight(options.height),
      listener(options.listener),
      staging(static_cast<std::size_t>(options.width) * options.height, 0) {}

bool X11Window::build(Window parent, const WindowOptions& options) {
    XWindowAttributes parentAttributes;
    if (!XGetWindowAttributes(display, parent, &parentAttributes)) return false;

    // The parent's visual when it is 24- or 32-bit TrueColor, else a 24-bit TrueColor one.
    Visual* visual = parentAttributes.visual;
    int depth = parentAttributes.depth;
    XSetWindowAttributes attributes{};
    unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask;
    if (visual->c_class != TrueColor || (depth != 24 && depth != 32)) {
        XVisualInfo info;
        if (!XMatchVisualInfo(display, XScreenNumberOfScreen(parentAttributes.screen), 24, TrueColor, &info))
            return false;
        visual = info.visual;
        depth = info.depth;
        colormap = XCreateColormap(display, parent, visual, AllocNone);
        attributes.colormap = colormap;
        mask |= CWColormap;
    }
    attributes.background_pixmap = None;  // no clearing before our blit: no flicker
    attributes.border_pixel = 0;
    attributes.event_mask = InputMask;
    window =
        XCreateWindow(display, parent, 0, 0, static_cast<unsigned>(windowWidth),
                      static_cast<unsigned>(windowHeight), 0, depth, InputOutput, visual, mask, &attributes);
    if (!window) return false;

    // Embedding hosts map a child that says it wants to be mapped; bare parents need us to map it.
    const Atom xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);
    if (xembedInfo != None) {
        const long info[2] = {XEmbedVersion, XEmbedMapped};
        XChangeProperty(display, window, xembedInfo, xembedInfo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
    }
    // A fixed size in the host's units, which embedding hosts read as the size to
    // make room for (GTK 3 hosts scale it); the window keeps its pixels (handle).
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize | PBaseSize;
    hints.min_width = hints.max_width = hints.base_width =
        options.hostWidth > 0 ? options.hostWidth : windowWidth;
    hints.min_height = hints.max_height = hints.base_height =
        options.hostHeight > 0 ? options.hostHeight : windowHeight;
    XSetWMNormalHints(display, window, &hints);
    cursors[static_cast<int>(PointerShape::Arrow)] = XCreateFontCursor(display, XC_left_ptr);
    cursors[static_cast<int>(PointerShape::Hand)] = XCreateFontCursor(display, XC_hand2);
    XDefineCursor(display, window, cursors[static_cast<int>(PointerShape::Arrow)]);
    gc = XCreateGC(display, window, 0, nullptr);

    image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                         reinterpret_cast<char*>(staging.data()), static_cast<unsigned>(windowWidth),
                         static_cast<unsigned>(windowHeight), 32, windowWidth * 4);
    if (!gc || !image || image->bits_per_pixel != 32) return false;
    // The staging pixels are words in this machine's order; Xlib swaps for the server if needed.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

    format.redShift = ChannelShift(visual->red_mask);
    format.greenShift = ChannelShift(visual->green_mask);
    format.blueShift = ChannelShift(visual->blue_mask);
    format.redBits = ChannelBits(visual->red_mask);
    format.greenBits = ChannelBits(visual->green_mask);
    format.blueBits = ChannelBits(visual->blue_mask);
    const std::uint32_t colourBits =
        static_cast<std::uint32_t>(visual->red_mask | visual->green_mask | visual->blue_mask);
    format.fixedBits = depth == 32 ? ~colourBits : 0;
    format.plain = visual->red_mask == 0xff0000 && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;

    XMapWindow(display, window);
    XSync(display, False);
    return errors.count == 0;
}

X11Window::~X11Window() {
    if (image) {
        image->data = nullptr;  // the pixels belong to staging
        XDestroyImage(image);
    }
    if (gc) XFreeGC(display, gc);
    // A lost connection took the server's resources with it: nothing more to ask.
    if (!connectionLost) {
        for (Cursor cursor : cursors)
            if (cursor) XFreeCursor(display, cursor);
        if (window) XDestroyWindow(display, window);
        if (colormap) XFreeColormap(display, colormap);
        XSync(display, False);
    }
    ForgetConnection(display);
    XCloseDisplay(display);
}

void* X11Window::nativeHandle() const { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window)); }

void X11Window::setBitmap(const PixelView& pixels) {
    bitmap = pixels;
    invalidate({0, 0, windowWidth, windowHeight});
}

void X11Window::invalidate(const Rect& changed) {
    dirty = Unite(dirty, Intersect(changed, {0, 0, windowWidth, windowHeight}));
}

void X11Window::setCursor(PointerShape shape) {
    if (shape == pointerShape) return;
    pointerShape = shape;
    XDefineCursor(display, window, cursors[static_cast<int>(shape)]);
    XFlush(display);
}

void X11Window::takeKeyFocus(bool take) {
    if (take == keyFocus || connectionLost) return;
    keyFocus = take;
    if (take) {
        XGetInputFocus(display, &focusBefore, &revertBefore);
        XSelectInput(display, window, InputMask | KeyPressMask | KeyReleaseMask);
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    } else {
        XSelectInput(display, window, InputMask);
        // Back where it was, unless that was us or nothing (the server then picks the pointer's window).
        Window current = 0;
        int revert = 0;
        XGetInputFocus(display, &current, &revert);
        if (current == window)
            XSetInputFocus(display,
                           focusBefore > PointerRoot && focusBefore != window ? focusBefore : PointerRoot,
                           revertBefore, CurrentTime);
    }
    XFlush(display);
}

void X11Window::pump() {
    if (connectionLost) return;
    // Only what is already there: a stream of new input cannot hold the caller here.
    for (int pending = XPending(display); pending > 0; --pending) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
    if (!dirty.empty()) {
        blit(dirty);
        dirty = {};
    }
    XFlush(display);
}

void X11Window::handle(const XEvent& event) {
    if (event.xany.window != window) return;
    switch (event.type) {
    case Expose:
        invalidate({event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                    event.xexpose.y + event.xexpose.height});
        break;
    case ButtonPress:
    case ButtonRelease: {
        bool second = false;
        if (event.xbutton.button == Button1) {
            // Only plain clicks pair up: a drag, or a press with Shift or Ctrl (gestures
            // of their own), starts no double click.
            const bool plain = (event.xbutton.state & (ShiftMask | ControlMask)) == 0;
            if (event.type == ButtonPress)
                second = plain && secondPress(event.xbutton.x, event.xbutton.y, event.xbutton.time);
            else if (!plain || std::abs(event.xbutton.x - lastPressX) > DoubleClickDistance ||
                     std::abs(event.xbutton.y - lastPressY) > DoubleClickDistance)
                pressPending = false;
        }
        deliverMouse(event.type == ButtonPress ? MouseAction::Down : MouseAction::Up, event.xbutton.button,
                     event.xbutton.x, event.xbutton.y, event.xbutton.state, second);
        break;
    }
    case KeyPress:
    case KeyRelease: deliverKey(event.xkey); break;
    case ConfigureNotify:
        // A host that fits the window to its own units (a scaling GTK 3 host) would
        // cut the panel: the window keeps its size.
        if (event.xconfigure.width != windowWidth || event.xconfigure.height != windowHeight)
            XResizeWindow(display, window, static_cast<unsigned>(windowWidth),
                          static_cast<unsigned>(windowHeight));
        break;
    case MotionNotify: {
        // Only the latest of several queued moves matters; later events keep their order.
        if (XEventsQueued(display, QueuedAlready) > 0) {
            XEvent next;
            XPeekEvent(display, &next);
            if (next.type == MotionNotify && next.xany.window == window) break;
        }
        deliverMouse(MouseAction::Move, 0, event.xmotion.x, event.xmotion.y, event.xmotion.state);
        break;
    }
    default: break;
    }
}

void X11Window::deliverMouse(MouseAction action, unsigned xButton, int x, int y, unsigned state,
                             bool second) {
    MouseEvent mouse;
    mouse.action = action;
    switch (xButton) {
    case Button1: mouse.button = MouseButton::Left; break;
    case Button2: mouse.button = MouseButton::Middle; break;
    case Button3: mouse.button = MouseButton::Right; break;
    case Button4:
    case Button5:
        // The vertical wheel: a notch is a press and a release; the press counts.
        if (action != MouseAction::Down) return;
        mouse.action = MouseAction::Wheel;
        mouse.notches = xButton == Button4 ? 1 : -1;
        break;
    default:
        if (action != MouseAction::Move) return;  // the horizontal wheel and extra buttons
    }
    mouse.x = x;
    mouse.y = y;
    mouse.modifiers = ((state & ShiftMask) ? ModShift : 0u) | ((state & ControlMask) ? ModCtrl : 0u) |
                      (second ? ModDouble : 0u);
    if (listener) listener->mouse(mouse);
}

bool X11Window::secondPress(int x, int y, Time time) {
    const bool second = pressPending && time - lastPress <= DoubleClickMilliseconds &&
                        std::abs(x - lastPressX) <= DoubleClickDistance &&
                        std::abs(y - lastPressY) <= DoubleClickDistance;
    // A third press starts a new pair.
    pressPending = !second;
    lastPress = time;
    lastPressX = x;
    lastPressY = y;
    return second;
}

void X11Window::deliverKey(XKeyEvent event) {
    KeyEvent key;
    key.down = event.type == KeyPress;
    KeySym sym = 0;
    const int length = XLookupString(&event, key.text, sizeof key.text - 1, &sym, nullptr);
    key.text[length > 0 ? length : 0] = 0;
    switch (sym) {
    case XK_Return:
    case XK_KP_Enter: key.code = KeyCode::Enter; break;
    case XK_Escape: key.code = KeyCode::Escape; break;
    case XK_BackSpace: key.code = KeyCode::Backspace; break;
    case XK_Delete:
    case XK_KP_Delete: key.code = KeyCode::Delete; break;
    case XK_Left:
    case XK_KP_Left: key.code = KeyCode::Left; break;
    case XK_Right:
    case XK_KP_Right: key.code = KeyCode::Right; break;
    case XK_Home:
    case XK_KP_Home: key.code = KeyCode::Home; break;
    case XK_End:
    case XK_KP_End: key.code = KeyCode::End; break;
    default:
        // Latin-1 text from XLookupString, as UTF-8.
        if (length == 1 && static_cast<unsigned char>(key.text[0]) >= 0x20 && key.text[0] != 0x7f) {
            const auto c = static_cast<unsigned char>(key.text[0]);
            if (c >= 0x80) {
                key.text[0] = static_cast<char>(0xC0 | (c >> 6));
                key.text[1] = static_cast<char>(0x80 | (c & 0x3F));
                key.text[2] = 0;
            }
            key.code = KeyCode::Character;
        }
    }
    key.modifiers =
        ((event.state & ShiftMask) ? ModShift : 0u) | ((event.state & ControlMask) ? ModCtrl : 0u);
    if (listener) listener->key(key);
}

std::uint32_t X11Window::convert(std::uint32_t argb) const {
    if (format.plain) return argb | format.fixedBits;
    auto channel = [](std::uint32_t value, int bits, int shift) {
        return (bits >= 8 ? value << (bits - 8) : value >> (8 - bits)) << shift;
    };
    return format.fixedBits | channel((argb >> 16) & 0xff, format.redBits, format.redShift) |
           channel((argb >> 8) & 0xff, format.greenBits, format.greenShift) |
           channel(argb & 0xff, format.blueBits, format.blueShift);
}

void X11Window::blit(const Rect& area) {
    CopyPixels(bitmap, area, staging.data(), windowWidth,
               [this](std::uint32_t argb) { return convert(argb); });
    XPutImage(display, window, gc, image, area.left, area.top, area.left, area.top,
              static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()));
}

}  // namespace os
