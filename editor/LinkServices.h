// What the links out of the editor use: the desktop's opener and the machine's
// settings. Tests put a recording opener and a settings file of their own here.
#pragma once

#include "MachineSettings.h"
#include "Opener.h"

namespace orvel {

// The maker's web address, opened by the logo and shown in the about box.
inline constexpr const char* MakerWebAddress = "https://www.tolvern-audio.com";
// The version shown in the about box.
inline constexpr const char* ProductVersion = "1.12";
// The product's key in the machine settings, and the value naming the user's manual.
inline constexpr const char* ProductKey = "\\Software\\Tolvern Audio\\Orvel";
inline constexpr const char* ManualValue = "Manual";

struct LinkServices {
    os::Opener Opener;
    os::MachineSettings Settings;
};

}  // namespace orvel
