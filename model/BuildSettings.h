// The three builds of the equaliser and every value in which they differ.
// A library selects one with the compile definition ORVEL_VARIANT
// (see SelectedBuild.h); code reads the members as compile-time constants.
#pragma once

#include <cstdint>

namespace orvel {

// Four characters packed with the first one in the most significant byte.
constexpr int32_t FourCC(const char (&s)[5]) {
    return static_cast<int32_t>((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
                                (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3])));
}

enum class Variant { Dual = 0, Stereo = 1, Mono = 2 };

// Positions within one channel block of parameters; the knobs' Tags.
constexpr int ChannelBlockSize = 20;
// Parameters after the channel block(s), common to all channel sets.
constexpr int SharedBlockSize = 12;

struct DualBuild {
    static constexpr Variant Kind = Variant::Dual;
    static constexpr const char* LibraryName = "Orvel";
    static constexpr const char* VariantName = "Dual";
    static constexpr int32_t UniqueId = FourCC("t132");
    static constexpr int NumChannels = 2;  // audio inputs = outputs
    static constexpr int ChannelSets = 2;  // independent parameter/coefficient sets
    static constexpr bool CanMono = true;
    static constexpr int NumParams = 52;
    static constexpr int NumPrograms = 10;
    static constexpr int SharedBase = 40;         // index of LowShelv
    static constexpr bool ChannelLetters = true;  // "Gain1L", "Gain1R"
};

struct StereoBuild {
    static constexpr Variant Kind = Variant::Stereo;
    static constexpr const char* LibraryName = "OrvelS";
    static constexpr const char* VariantName = "Stereo";
    static constexpr int32_t UniqueId = FourCC("1x36");
    static constexpr int NumChannels = 2;
    static constexpr int ChannelSets = 1;
    static constexpr bool CanMono = false;
    static constexpr int NumParams = 32;
    static constexpr int NumPrograms = 40;
    static constexpr int SharedBase = 20;
    static constexpr bool ChannelLetters = false;
};

struct MonoBuild {
    static constexpr Variant Kind = Variant::Mono;
    static constexpr const char* LibraryName = "OrvelM";
    static constexpr const char* VariantName = "Mono";
    static constexpr int32_t UniqueId = FourCC("3875");
    static constexpr int NumChannels = 1;
    static constexpr int ChannelSets = 1;
    static constexpr bool CanMono = true;
    static constexpr int NumParams = 32;
    static constexpr int NumPrograms = 40;
    static constexpr int SharedBase = 20;
    static constexpr bool ChannelLetters = false;
};

// Checks that hold for every build.
template <class B>
constexpr bool ConsistentBuild() {
    return B::NumParams == B::ChannelSets * ChannelBlockSize + SharedBlockSize &&
           B::SharedBase == B::ChannelSets * ChannelBlockSize && B::ChannelSets <= B::NumChannels;
}
static_assert(ConsistentBuild<DualBuild>() && ConsistentBuild<StereoBuild>() && ConsistentBuild<MonoBuild>());

}  // namespace orvel
