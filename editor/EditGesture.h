// The user's gestures as the host records them: every change the editor sends
// belongs to a gesture, begun for a parameter before its first change and ended
// when the gesture is over (a knob's release, the pause after a wheel burst, the
// end of a click). A host in touch mode writes exactly what lies between.
#pragma once

#include <chrono>
#include <vector>

#include "effect/EditorView.h"
#include "model/SelectedBuild.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class EditGesture {
public:
    using Clock = std::chrono::steady_clock;

    explicit EditGesture(EffectLink& effect) : Effect(effect) {}
    ~EditGesture() { End(); }
    EditGesture(const EditGesture&) = delete;
    EditGesture& operator=(const EditGesture&) = delete;

    // Sends a change as part of the open gesture, beginning the parameter's edit first
    // when the gesture has not touched it yet.
    void Send(int index, float value);
    // Ends the open gesture: one end for each parameter it touched, in the order begun.
    void End();
    // The open gesture ends at `deadline` unless something ends it earlier or a later
    // call moves the deadline (a wheel burst: each notch keeps it open a while longer).
    void EndAt(Clock::time_point deadline) { Deadline = deadline; }
    // Ends the open gesture when its deadline has passed.
    void Tick(Clock::time_point now);
    bool Open() const { return !Touched.empty(); }

private:
    EffectLink& Effect;
    std::vector<int> Touched;
    Clock::time_point Deadline = Clock::time_point::max();
};

// One parameter's change as a gesture of its own: begin, automate, end.
inline void SendAlone(EffectLink& effect, int index, float value) {
    effect.beginEdit(index);
    effect.automate(index, value);
    effect.endEdit(index);
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
