// The look of the response chart: a dark display with a logarithmic frequency
// axis and a level axis in dB. The editor and orvel-host's response pictures
// share it.
#pragma once

#include "platform/gui/Chart.h"

namespace orvel {

// The dark background of the value boxes, the response chart and its scale.
inline constexpr gui::Color DisplayBackground = gui::Rgb(17, 17, 17);
// The fixed level scale reaches from -LevelLimit to +LevelLimit dB.
inline constexpr float LevelLimit = 20.1f;
// Curve colours: the left channel (or the only one), the right channel.
inline constexpr gui::Color CurveColors[] = {gui::Rgb(0, 200, 0), gui::Rgb(255, 0, 0)};

// Background, margins, a logarithmic frequency axis over 10 Hz..20 kHz with
// its grids and labels, the fixed level scale with its grids; margins, ticks,
// text and curves drawn at `scale` percent of their 100 % size.
void StyleResponseChart(gui::Chart& chart, int scale = 100);

}  // namespace orvel
