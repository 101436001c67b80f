/*
 * Provides the Windows host helpers: a frame window class registered once per process, frame
 * windows created and destroyed with their messages pumped, mouse input delivered synchronously
 * with SendMessageA, window captures into a top-down 32-bit DIB, PNG decoding into the same
 * 0x00RRGGBB row layout so pictures compare index by index, and a process launcher. Sent messages
 * are handled before SendMessageA returns, but posted ones wait in the queue, which is why
 * creation, destruction and Idle each end with PumpMessages.
 */
#include "tests/win32/Win32Host.h"

#include <fstream>
#include <iterator>

#include "platform/gui/Png.h"

namespace orveltest {

namespace {

constexpr const char* FrameClass = "OrvelTestHostFrame";

void RegisterFrameClass() {
    // The static local is initialised once, so every HostFrame after the first reuses the same
    // class.
    static const bool registered = [] {
        WNDCLASSEXA frameClass{};
        frameClass.cbSize = sizeof frameClass;
        // DefWindowProcA gives the frame no behaviour of its own. The gray brush fills the client
        // area around the smaller editor.
        frameClass.lpfnWndProc = DefWindowProcA;
        frameClass.hInstance = GetModuleHandleA(nullptr);
        frameClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        frameClass.lpszClassName = FrameClass;
        return RegisterClassExA(&frameClass) != 0;
    }();
    (void)registered;
}

}  // namespace

HostFrame::HostFrame() {
    RegisterFrameClass();
    // The 720 x 560 outer size leaves room for the 645 x 478 editor at the client corner.
    window = CreateWindowExA(0, FrameClass, "Orvel test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720,
                             560, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // This delivers the creation and show messages that were queued.
    PumpMessages();
}

HostFrame::~HostFrame() { destroy(); }

void HostFrame::destroy() {
    if (window) DestroyWindow(window);
    // Clearing the handle makes a later destroy, including the one in the destructor, a no-op.
    window = nullptr;
    PumpMessages();
}

void PumpMessages() {
    MSG message;
    // With PM_REMOVE, PeekMessageA returns false once the queue is empty, so the loop never
    // blocks.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void Idle(Instance& plugin) {
    plugin.dispatch(vst2::effEditIdle);
    PumpMessages();
}

void SendMouse(HWND window, UINT message, WPARAM keys, int x, int y) {
    // The WORD casts keep negative coordinates in 16-bit two's complement, as Windows packs them.
    // For example, -5 becomes 0xFFFB, which reads back as -5 when taken as a signed coordinate, so
    // drags past the window's top edge are representable.
    SendMessageA(window, message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void Drag(HWND window, int x, int y, int up, WPARAM modifiers) {
    SendMouse(window, WM_LBUTTONDOWN, MK_LBUTTON | modifiers, x, y);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        SendMouse(window, WM_MOUSEMOVE, MK_LBUTTON | modifiers, x + i, y - up * i / steps);
    SendMouse(window, WM_LBUTTONUP, modifiers, x + steps, y - up);
}

void Click(HWND window, int x, int y, WPARAM modifiers) {
    // The move comes before the press, so the window sees the pointer over the spot before it is
    // pressed.
    SendMouse(window, WM_MOUSEMOVE, modifiers, x, y);
    SendMouse(window, WM_LBUTTONDOWN, MK_LBUTTON | modifiers, x, y);
    SendMouse(window, WM_LBUTTONUP, modifiers, x, y);
}

std::vector<std::uint32_t> Picture(HWND window, int width, int height, Capture how) {
    std::vector<std::uint32_t> pixels;
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row 0 is the top row, as in ReadPng.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        const bool done = how == Capture::Print
                              ? PrintWindow(window, memory, PW_CLIENTONLY) != 0
                              : BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY) != 0;
        // GdiFlush completes any batched drawing into the section before its bits are read.
        GdiFlush();
        if (done) {
            const auto* from = static_cast<const std::uint32_t*>(bits);
            pixels.assign(from, from + static_cast<std::size_t>(width) * height);
            // Clearing the top byte leaves only RGB, so pictures and PNG pixels compare regardless
            // of alpha.
            for (std::uint32_t& p : pixels) p &= 0xffffffu;
        }
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return pixels;
}

std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves bytes empty, and the decode result then decides whether an empty
    // vector is returned.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const std::optional<gui::Bitmap> bitmap = gui::DecodePng(bytes.data(), bytes.size());
    if (!bitmap) return {};
    width = bitmap->Width();
    height = bitmap->Height();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(bitmap->Pixel(x, y) & 0xffffffu);
    return pixels;
}

int RunCommand(const std::string& commandLine) {
    // CreateProcessA may write into its command-line buffer, so it is given a modifiable copy.
    std::string line = commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CREATE_NO_WINDOW keeps console commands such as reg.exe from opening a console window.
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return -1;
    // The wait has no time limit, so a command that never exits halts the test.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

}  // namespace orveltest
