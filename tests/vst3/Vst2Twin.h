// The VST 2 library of the same build, to compare with.
#pragma once

#include <cstring>
#include <stdexcept>

#include "tests/hostlevel/PluginFixture.h"
#include "tests/vst3/Vst3Rig.h"

namespace vst3test {

inline const orveltest::BuildInfo& Vst2Of(const Build& b) {
    for (const orveltest::BuildInfo& x : orveltest::kBuilds)
        if (std::strcmp(x.name, b.name) == 0) return x;
    throw std::logic_error("no VST 2 build of that name");
}

// A VST 2 instance at `rate`, blocks of up to `block` frames, switched on.
inline void StartVst2(orveltest::Instance& fx, float rate, int block) {
    fx.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, rate);
    fx.dispatch(vst2::effSetBlockSize, 0, block);
    fx.dispatch(vst2::effMainsChanged, 0, 1);
}

}  // namespace vst3test
