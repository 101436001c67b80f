/*
 * Keeps each build's per-channel meter state. UpdateMeter turns the stored output levels into dB,
 * bar positions and a running peak hold, and rebuilds the hold caption. It answers, as a bit mask,
 * which channels' bars moved. MeterLabelClick resets the holds, so the next update starts holding
 * again from the current level.
 */
#include "editor/meters/LevelMeters.h"

#include <cstring>

#include "editor/meters/MeterText.h"
#include "model/BuildSettings.h"

namespace orvel {
namespace {

constexpr float SilenceLevel = 1e-20f;
constexpr float ResetHoldDb = -100.0f;

}  // namespace

template <class B>
LevelMeters<B>::LevelMeters() {
    for (int c = 0; c < Channels; ++c) {
        OutputLevel[c] = SilenceLevel;
        PeakHold[c] = ResetHoldDb;
        MeterBar[c] = 0;
    }
}

template <class B>
unsigned LevelMeters<B>::UpdateMeter() {
    unsigned changed = 0;
    for (int c = 0; c < Channels; ++c) {
        const float db = MeterDb(OutputLevel[c]);
        const int16_t bar = MeterBarOf(db);
        // Bit c is set when channel c's bar moved; a change on the second channel alone gives 2.
        if (bar != MeterBar[c]) changed |= 1u << c;
        MeterBar[c] = bar;
        if (db > PeakHold[c]) PeakHold[c] = db;
    }
    FirstHoldText(PeakHold[0], caption_);
    if constexpr (Channels > 1) {
        char second[HoldTextSize];
        SecondHoldText(PeakHold[1], second);
        std::strcat(caption_, " | ");
        std::strcat(caption_, second);
    }
    return changed;
}

template <class B>
void LevelMeters<B>::MeterLabelClick() {
    for (float& hold : PeakHold) hold = ResetHoldDb;
}

// The member definitions exist only in this file, so each of the three builds is instantiated
// here.
template class LevelMeters<DualBuild>;
template class LevelMeters<StereoBuild>;
template class LevelMeters<MonoBuild>;

}  // namespace orvel
