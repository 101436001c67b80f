// Filter design: the functions that turn a frequency, quality and gain into
// the targets a section glides towards, after the rules of DesignRules.h.
// Every function takes the sample rate fs in Hz.
#pragma once

#include "model/DesignRules.h"

namespace orvel {

// Frequencies within a factor 2.205 of fs are moved down to fs / 2.205.
double ClampToNyquist(double f, double fs);
// K = cot(pi f / fs) of the clamped frequency.
double CutoffWarp(double f, double fs);

struct SectionTargets {
    double K = 0.0;
    double Q = 0.0;  // quality, shelf slope value or cut quality scale J
};

// Peaking band: type is the EQ type step (0 "Type1" .. 3 "Type4").
SectionTargets PeakDesign(double f, double Q, double G, int type, double fs);
SectionTargets LowShelfDesign(double f, double S, double G, double fs);
SectionTargets HighShelfDesign(double f, double S, double G, double fs);

}  // namespace orvel
