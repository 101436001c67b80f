/*
 * Snapshots the host's queues for the walk: the first MaxQueues keep their point counts, with
 * negative counts read as zero, and the rest wait in the overflow walk, which starts at index
 * count.
 */
#include "formats/vst3/ChangeWalker.h"

namespace orvel::vst3 {

ChangeWalker::ChangeWalker(Steinberg::Vst::IParameterChanges* c, Steinberg::int32 n)
    : changes(c), frames(n > 0 ? n : 0) {
    const Steinberg::int32 queues = changes != nullptr ? changes->getParameterCount() : 0;
    total = queues < 0 ? 0 : queues;
    count = total > MaxQueues ? MaxQueues : total;
    overflow = count;
    for (int q = 0; q < count; ++q) {
        Steinberg::Vst::IParamValueQueue* queue = changes->getParameterData(q);
        const Steinberg::int32 n = queue != nullptr ? queue->getPointCount() : 0;
        points[q] = n > 0 ? n : 0;
    }
}

}  // namespace orvel::vst3
