// The Windows ticker: a timer of the editor's window. The host's message loop
// dispatches its WM_TIMER to TimerProc; the window's input reaches the window
// through the same loop, so only the timer calls the tick.
#include <windows.h>

#include "formats/vst3/view/ViewTicker.h"

namespace orvel::vst3 {
namespace {

class WindowTicker final : public ViewTicker {
public:
    explicit WindowTicker(Tick tick) : tick(std::move(tick)) {}

    bool follow(const os::NativeWindow& window) override {
        stop();
        HWND next = static_cast<HWND>(window.nativeHandle());
        // The timer's number is the ticker's address, which TimerProc gets back.
        if (next == nullptr || SetTimer(next, id(), TickInterval, TimerProc) == 0) return false;
        timed = next;
        return true;
    }

    void stop() override {
        if (timed != nullptr) KillTimer(timed, id());
        timed = nullptr;
    }

private:
    UINT_PTR id() const { return reinterpret_cast<UINT_PTR>(this); }
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
        reinterpret_cast<WindowTicker*>(id)->tick(true);
    }

    Tick tick;
    HWND timed = nullptr;
};

}  // namespace

void TickerRelease::operator()(ViewTicker* ticker) const {
    ticker->stop();
    delete ticker;
}

TickerHandle CreateViewTicker(Steinberg::IPlugFrame*, Tick tick) {
    return TickerHandle(new WindowTicker(std::move(tick)));
}

}  // namespace orvel::vst3
