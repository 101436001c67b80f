/*
 * Stands in for a host's plug-in frame in the view tests. resizeView records each size request
 * and, when accepted, resizes the X window and confirms through the view's onSize. The frame also
 * acts as the Linux run loop: it keeps registered descriptor watches and timers and holds one
 * reference per registration until unregistration or destruction. run() waits in poll for input or
 * the next due timer, then calls the ready handlers and the due ones. queryInterface offers the
 * run loop only while offerRunLoop is set.
 */
#include "tests/vst3view/TestFrame.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace vst3view {

using namespace Steinberg;

namespace {

// Milliseconds of a monotonic clock; run's deadline and every timer's due time compare against it.
long long Now() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Drops the references still held for handlers that were never unregistered.
TestFrame::~TestFrame() {
    for (const Watch& w : Watches) w.handler->release();
    for (const Timer& t : Timers) t.handler->release();
}

void TestFrame::run(int milliseconds) {
    const long long end = Now() + milliseconds;
    for (long long now = Now(); now < end; now = Now()) {
        // Waits until the deadline or the earliest due timer, clamped at zero for overdue ones;
        // with 150 ms left and a timer due in 20, poll waits 20.
        long long wait = end - now;
        for (const Timer& t : Timers) wait = std::min(wait, std::max(0LL, t.due - now));
        std::vector<pollfd> fds;
        for (const Watch& w : Watches) fds.push_back({w.fd, POLLIN, 0});
        // poll's result is ignored; only each entry's revents decides which handlers run.
        poll(fds.data(), fds.size(), static_cast<int>(wait));
        // A handler may unregister itself or others: each call first checks it is still there.
        const std::vector<Watch> watched = Watches;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & POLLIN) == 0) continue;
            const auto still = std::find_if(Watches.begin(), Watches.end(), [&](const Watch& w) {
                return w.handler == watched[i].handler && w.fd == watched[i].fd;
            });
            if (still == Watches.end()) continue;
            ++FdCalls;
            still->handler->onFDIsSet(still->fd);
        }
        const std::vector<Timer> timed = Timers;
        for (const Timer& t : timed) {
            const auto still = std::find_if(Timers.begin(), Timers.end(),
                                            [&](const Timer& s) { return s.handler == t.handler; });
            // The next due time counts from now, not from the old due time, so a late pass gives
            // one call rather than a burst: a 30 ms timer run 10 ms late is next due 30 ms later.
            if (still == Timers.end() || still->due > Now()) continue;
            still->due = Now() + still->interval;
            ++TimerCalls;
            t.handler->onTimer();
        }
    }
}

tresult PLUGIN_API TestFrame::resizeView(IPlugView* view, ViewRect* size) {
    if (view == nullptr || size == nullptr) return kInvalidArgument;
    Resizes.push_back({size->getWidth(), size->getHeight()});
    // The request is recorded even when refused, so tests can count requests either way.
    if (!acceptResize) return kResultFalse;
    if (resizeWindow) resizeWindow(size->getWidth(), size->getHeight());
    // onSize's answer is ignored; accepting the size here is what the view is told.
    view->onSize(size);
    return kResultTrue;
}

tresult PLUGIN_API TestFrame::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) {
    if (handler == nullptr || fd < 0) return kInvalidArgument;
    handler->addRef();
    Watches.push_back({handler, fd});
    return kResultTrue;
}

tresult PLUGIN_API TestFrame::unregisterEventHandler(Linux::IEventHandler* handler) {
    const std::size_t before = Watches.size();
    std::erase_if(Watches, [&](const Watch& w) { return w.handler == handler; });
    // One release per removed entry balances the addRef taken at each registration, duplicates
    // included.
    for (std::size_t i = Watches.size(); i < before; ++i) handler->release();
    return Watches.size() < before ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API TestFrame::registerTimer(Linux::ITimerHandler* handler,
                                            Linux::TimerInterval milliseconds) {
    // A zero interval is refused, since such a timer would be due on every pass.
    if (handler == nullptr || milliseconds == 0) return kInvalidArgument;
    handler->addRef();
    Timers.push_back({handler, milliseconds, Now() + static_cast<long long>(milliseconds)});
    return kResultTrue;
}

tresult PLUGIN_API TestFrame::unregisterTimer(Linux::ITimerHandler* handler) {
    const std::size_t before = Timers.size();
    std::erase_if(Timers, [&](const Timer& t) { return t.handler == handler; });
    for (std::size_t i = Timers.size(); i < before; ++i) handler->release();
    return Timers.size() < before ? kResultTrue : kInvalidArgument;
}

tresult PLUGIN_API TestFrame::queryInterface(const TUID iid, void** object) {
    if (object == nullptr) return kInvalidArgument;
    *object = nullptr;
    if (FUnknownPrivate::iidEqual(iid, FUnknown_iid) || FUnknownPrivate::iidEqual(iid, IPlugFrame_iid))
        *object = static_cast<IPlugFrame*>(this);
    else if (offerRunLoop && FUnknownPrivate::iidEqual(iid, Linux::IRunLoop_iid))
        *object = static_cast<Linux::IRunLoop*>(this);
    if (*object == nullptr) return kNoInterface;
    // Each successful answer takes a reference for the caller.
    addRef();
    return kResultOk;
}

}  // namespace vst3view
