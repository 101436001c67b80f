// A block's parameter changes from the host's queues in time order, so that the
// block can be processed in parts that start where a change lands: a change
// takes effect at its sample offset. Points at the same offset apply in queue
// order; a point at or beyond the block's end applies after the block; queues
// beyond MaxQueues (more than a host sends for our parameters) apply at the
// block's start. No allocation: it runs on the audio thread.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace orvel::vst3 {

class ChangeWalker {
public:
    static constexpr int MaxQueues = 128;

    ChangeWalker(Steinberg::Vst::IParameterChanges* changes, Steinberg::int32 frames);

    // Applies, through apply(id, value), every change not yet applied whose
    // offset is at most pos (every one left when pos has reached the block's
    // end) and answers the next offset after pos that holds a change, or the
    // block's length.
    template <class Apply>
    Steinberg::int32 advance(Steinberg::int32 pos, Apply&& apply) {
        Steinberg::int32 next = frames;
        for (; overflow < total; ++overflow) {
            Steinberg::Vst::IParamValueQueue* queue = changes->getParameterData(overflow);
            const Steinberg::int32 n = queue != nullptr ? queue->getPointCount() : 0;
            for (Steinberg::int32 i = 0; i < n; ++i) {
                Steinberg::int32 offset = 0;
                Steinberg::Vst::ParamValue value = 0;
                if (queue->getPoint(i, offset, value) == Steinberg::kResultOk)
                    apply(queue->getParameterId(), value);
            }
        }
        for (int q = 0; q < count; ++q) {
            Steinberg::Vst::IParamValueQueue* queue = changes->getParameterData(q);
            if (queue == nullptr) continue;
            while (index[q] < points[q]) {
                Steinberg::int32 offset = 0;
                Steinberg::Vst::ParamValue value = 0;
                if (queue->getPoint(index[q], offset, value) != Steinberg::kResultOk) {
                    ++index[q];
                    continue;
                }
                if (offset > pos && pos < frames) {
                    if (offset < next) next = offset;
                    break;
                }
                apply(queue->getParameterId(), value);
                ++index[q];
            }
        }
        return next;
    }

private:
    Steinberg::Vst::IParameterChanges* changes;
    Steinberg::int32 frames;
    int count = 0;     // queues walked in time order
    int total = 0;     // queues the host sent
    int overflow = 0;  // the next queue beyond MaxQueues to apply
    Steinberg::int32 points[MaxQueues] = {};
    Steinberg::int32 index[MaxQueues] = {};
};

}  // namespace orvel::vst3
