// A host's side of a VST 3 view: an IPlugFrame that offers Linux::IRunLoop and
// runs the registered handlers from the test's own loop (poll on the file
// descriptors, timers by the clock), as a host's event loop does. The frame
// holds a reference to every registered handler until it is unregistered.
#pragma once

#include <functional>
#include <vector>

#include "pluginterfaces/gui/iplugview.h"

namespace vst3view {

class TestFrame final : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop {
public:
    struct Watch {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
    };
    struct Timer {
        Steinberg::Linux::ITimerHandler* handler;
        Steinberg::Linux::TimerInterval interval;
        long long due;  // milliseconds on the monotonic clock
    };
    struct Resize {
        int width, height;
    };

    // What resizeView does with the host's window before it answers (the answer is
    // `acceptResize`): by default nothing beyond calling the view's onSize.
    std::function<void(int width, int height)> resizeWindow;
    bool acceptResize = true;
    // False: queryInterface offers no IRunLoop, as a host without one.
    bool offerRunLoop = true;

    ~TestFrame();

    // Runs the loop for `milliseconds`: the handlers of readable descriptors and
    // due timers are called, a handler unregistered meanwhile no more.
    void run(int milliseconds);

    const std::vector<Watch>& watches() const { return Watches; }
    const std::vector<Timer>& timers() const { return Timers; }
    const std::vector<Resize>& resizes() const { return Resizes; }
    int fdCalls() const { return FdCalls; }
    int timerCalls() const { return TimerCalls; }

    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView* view, Steinberg::ViewRect* size) override;

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // The frame lives on the test's stack: references are counted, never acted on.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ++References; }
    Steinberg::uint32 PLUGIN_API release() override { return --References; }
    Steinberg::uint32 references() const { return References; }

private:
    std::vector<Watch> Watches;
    std::vector<Timer> Timers;
    std::vector<Resize> Resizes;
    Steinberg::uint32 References = 1;
    int FdCalls = 0;
    int TimerCalls = 0;
};

}  // namespace vst3view
