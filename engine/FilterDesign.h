// Filter design: parameter mappings and the design functions that turn a
// frequency, quality and gain into the targets a section glides towards.
// Every function takes the sample rate fs in Hz.
#pragma once

namespace orvel {

// Quality of each section of a Butterworth cut; row = order / 2 - 1.
inline constexpr double ButterworthQ[4][4] = {
    {0.70711, 0.0, 0.0, 0.0},
    {0.5412, 1.30654, 0.0, 0.0},
    {0.0, 0.0, 0.0, 0.0},
    {0.50979, 0.60134, 0.89998, 2.56292},
};

// Mappings from a normalised value v (0..1) of channel-block parameter k.
double LinearGain(double v);                 // 0.1 x 100^v: -20 dB .. +20 dB
double ExponentialValue(int k, double v);    // frequencies and band qualities
double LinearValue(int k, double v);         // cut qualities
double ShelfSlope(double v);                 // 0.657 v + 0.05
int CutOrder(float v);                       // 8, 4, 2, 1 or 0 (off)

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
// Quality scale J of a cut of order 2, 4 or 8 for the set quality Q.
double CutQualityScale(int order, double Q);

}  // namespace orvel
