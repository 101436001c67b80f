// Running a plug-in on silence until its parameter glides have settled, so that
// the first sample of real audio meets the settled response.
#pragma once

#include "host/PluginInstance.h"

namespace vst2host {

// Seconds of silence: well beyond the parameter smoothing of common plug-ins.
inline constexpr double kPrerollSeconds = 0.5;

// Frames of silence processed before the audio: whole blocks covering kPrerollSeconds.
long long PrerollFrames(int sampleRate, int block);

// Processes PrerollFrames of silence through the resumed plug-in, in blocks of
// `block` frames, and discards the output.
void Preroll(PluginInstance& plugin, int sampleRate, int block);

}  // namespace vst2host
