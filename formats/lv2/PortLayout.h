// The ports of each build's LV2 plug-in, in index order: the audio inputs,
// the audio outputs, one control input per parameter but the reserved ones
// (in the parameters' order), then one level output per channel.
#pragma once

#include "model/BuildSettings.h"
#include "model/ParamInfo.h"
#include "model/ParamLayout.h"

namespace orvel::lv2port {

// The reserved parameters close the shared block, so the control ports are
// the flat parameter indices 0 .. Controls-1.
static_assert(SharedParams[SharedBlockSize - 2].kind == SharedKind::Reserved &&
              SharedParams[SharedBlockSize - 1].kind == SharedKind::Reserved &&
              SharedParams[SharedBlockSize - 3].kind != SharedKind::Reserved);

template <class B>
struct Ports {
    static constexpr int Channels = B::NumChannels;
    static constexpr int AudioIn = 0;
    static constexpr int AudioOut = AudioIn + Channels;
    static constexpr int ControlBase = AudioOut + Channels;
    static constexpr int Controls = B::NumParams - 2;
    static constexpr int LevelBase = ControlBase + Controls;
    static constexpr int Count = LevelBase + Channels;

    // The parameter of control port `port` (ControlBase <= port < LevelBase).
    static constexpr int ParamOf(int port) { return port - ControlBase; }
    static constexpr int ControlOf(int param) { return ControlBase + param; }
};

// Names of a channel's ports: "L" and "R" in two-channel builds, none in the mono one.
template <class B>
constexpr const char* ChannelSuffix(int c) {
    return B::NumChannels == 1 ? "" : c == 0 ? "L" : "R";
}

}  // namespace orvel::lv2port
