// What calls the VST 3 view's idle without a thread or loop of our own: on
// Linux the host's run loop (a timer and the window's X connection), on Windows
// a timer of the editor's window, whose messages the host's loop dispatches.
#pragma once

#include <functional>
#include <memory>

#include "platform/os/NativeWindow.h"
#include "pluginterfaces/gui/iplugview.h"

namespace orvel::vst3 {

class ViewTicker {
public:
    virtual ~ViewTicker() = default;
    // From now on calls the tick at every timer and whenever `window` has input;
    // a later call moves to another window. False when the host refused.
    virtual bool follow(const os::NativeWindow& window) = 0;
    // Ends every call of the tick (the ticker may be followed again).
    virtual void stop() = 0;
};

// The tick is called with true from the timer and with false for the window's input.
using Tick = std::function<void(bool timer)>;

// How often the timer calls the tick, in milliseconds.
inline constexpr int TickInterval = 40;

// Owns a ticker; destroying it stops the ticker first.
struct TickerRelease {
    void operator()(ViewTicker* ticker) const;
};
using TickerHandle = std::unique_ptr<ViewTicker, TickerRelease>;

// A ticker over what `frame` offers (null where the frame offers no run loop on
// Linux, or there is no frame).
TickerHandle CreateViewTicker(Steinberg::IPlugFrame* frame, Tick tick);

}  // namespace orvel::vst3
