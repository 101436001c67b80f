#include "editor/EditGesture.h"

#include <algorithm>
#include <utility>

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

void EditGesture::Send(int index, float value) {
    if (std::find(Touched.begin(), Touched.end(), index) == Touched.end()) {
        Touched.push_back(index);
        Effect.beginEdit(index);
    }
    Effect.automate(index, value);
}

void EditGesture::End() {
    // Taken first: an end may reach a host that calls back into the editor.
    const std::vector<int> ended = std::move(Touched);
    Touched.clear();
    Deadline = Clock::time_point::max();
    for (int index : ended) Effect.endEdit(index);
}

void EditGesture::Tick(Clock::time_point now) {
    if (now >= Deadline) End();
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
