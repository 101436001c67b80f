// A host's side of the editor on Windows: a top-level frame window, the editor
// opened in it through the dispatcher, mouse input sent as window messages, and
// pictures of the editor's window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/hostlevel/PluginFixture.h"

namespace orveltest {

// A visible top-level window as a host's editor frame; destroyed at the end.
class HostFrame {
public:
    HostFrame();
    ~HostFrame();
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    HWND handle() const { return window; }
    // The first child window: the editor's, once open.
    HWND child() const { return GetWindow(window, GW_CHILD); }
    // The frame gone first, as when a host destroys its window before closing the editor.
    void destroy();

private:
    HWND window = nullptr;
};

// Dispatches every queued message of this thread, as a host's message loop does.
void PumpMessages();

// An idle call followed by the messages it caused.
void Idle(Instance& plugin);

// keys: MK_SHIFT, MK_CONTROL and the buttons held, as in the message's wParam.
void SendMouse(HWND window, UINT message, WPARAM keys, int x, int y);
// A left-button press at (x, y), moves up by `up` pixels in steps, the release.
void Drag(HWND window, int x, int y, int up, WPARAM modifiers = 0);
void Click(HWND window, int x, int y, WPARAM modifiers = 0);

// The window's pixels as 0x00RRGGBB rows, by PrintWindow (the window paints into
// the picture) or by a copy of what its device context shows.
enum class Capture { Print, Copy };
std::vector<std::uint32_t> Picture(HWND window, int width, int height, Capture how);

// A PNG file's pixels as 0x00RRGGBB rows; empty when it cannot be read.
std::vector<std::uint32_t> ReadPng(const std::string& path, int& width, int& height);

// Runs a command line and waits for it; its exit code, or -1.
int RunCommand(const std::string& commandLine);

}  // namespace orveltest
