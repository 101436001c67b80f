// The Linux ticker: the host's Linux::IRunLoop, taken from the IPlugFrame, calls
// it on a timer and when the window's X connection has input. The host may hold
// the handlers beyond the view's end, so the ticker counts its own references.
#include <atomic>

#include "formats/vst3/view/ViewTicker.h"

namespace orvel::vst3 {
namespace {

using namespace Steinberg;

class RunLoopTicker final : public ViewTicker, public Linux::IEventHandler, public Linux::ITimerHandler {
public:
    // Takes over the reference that `loop` came with.
    RunLoopTicker(Linux::IRunLoop* loop, Tick tick) : loop(loop), tick(std::move(tick)) {}
    ~RunLoopTicker() override { loop->release(); }

    bool follow(const os::NativeWindow& window) override {
        const int fd = window.eventDescriptor();
        if (fd < 0) return false;
        if (watching) loop->unregisterEventHandler(events());
        watching = loop->registerEventHandler(events(), fd) == kResultOk;
        if (!timing) timing = loop->registerTimer(timer(), TickInterval) == kResultOk;
        active = watching && timing;
        return active;
    }

    void stop() override {
        active = false;
        if (watching) loop->unregisterEventHandler(events());
        if (timing) loop->unregisterTimer(timer());
        watching = timing = false;
    }

    void PLUGIN_API onFDIsSet(Linux::FileDescriptor) override {
        if (active) tick(false);
    }
    void PLUGIN_API onTimer() override {
        if (active) tick(true);
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override {
        if (object == nullptr) return kInvalidArgument;
        if (FUnknownPrivate::iidEqual(iid, FUnknown_iid) ||
            FUnknownPrivate::iidEqual(iid, Linux::IEventHandler_iid))
            *object = events();
        else if (FUnknownPrivate::iidEqual(iid, Linux::ITimerHandler_iid))
            *object = timer();
        else {
            *object = nullptr;
            return kNoInterface;
        }
        addRef();
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override {
        const uint32 left = --references;
        if (left == 0) delete this;
        return left;
    }

private:
    Linux::IEventHandler* events() { return this; }
    Linux::ITimerHandler* timer() { return this; }

    Linux::IRunLoop* loop;
    Tick tick;
    std::atomic<uint32> references{1};
    bool watching = false;  // the event handler is registered
    bool timing = false;    // the timer is registered
    bool active = false;    // the tick is called
};

}  // namespace

void TickerRelease::operator()(ViewTicker* ticker) const {
    auto* own = static_cast<RunLoopTicker*>(ticker);
    own->stop();
    own->release();
}

TickerHandle CreateViewTicker(IPlugFrame* frame, Tick tick) {
    void* loop = nullptr;
    if (frame == nullptr || frame->queryInterface(Linux::IRunLoop_iid, &loop) != kResultOk || loop == nullptr)
        return nullptr;
    return TickerHandle(new RunLoopTicker(static_cast<Linux::IRunLoop*>(loop), std::move(tick)));
}

}  // namespace orvel::vst3
