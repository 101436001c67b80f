// State and arithmetic of the output level meters: per metered channel the
// level handed over by the adaptor, the held peak and the lit bar height,
// plus the caption of the hold label. The editor window resizes only the
// covers of bars whose height changed.
#pragma once

#include <cstdint>

#include "editor/meters/MeterScale.h"

namespace orvel {

template <class B>
class LevelMeters {
public:
    // Left and right, or the one channel of the mono build.
    static constexpr int Channels = B::NumChannels;
    // "-12.0 | -12.0": two five-character texts, the join and a zero.
    static constexpr int CaptionSize = 14;

    float OutputLevel[Channels];  // linear, copied from the engine before each UpdateMeter
    float PeakHold[Channels];     // dB, the highest meter value since the last reset
    int16_t MeterBar[Channels];   // lit height last applied, 0..80 pixels

    LevelMeters();

    // Brings bars, holds and caption up to the current levels. Bit c of the
    // result is set when bar c changed height; its cover is then CoverHeight(MeterBar[c]).
    unsigned UpdateMeter();
    // Resets every hold; the caption follows at the next UpdateMeter.
    void MeterLabelClick();

    const char* Caption() const { return caption_; }
    static int CoverHeight(int16_t bar) { return MeterHeight - bar; }

private:
    char caption_[CaptionSize] = {};
};

}  // namespace orvel
