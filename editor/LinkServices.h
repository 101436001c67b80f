// What the links out of the editor use: the desktop's opener, the machine's
// settings, the user's settings writer and the system's information box. Tests put
// a recording opener and settings files of their own here.
#pragma once

#include "model/Version.h"
#include "platform/os/InfoBox.h"
#include "platform/os/MachineSettings.h"
#include "platform/os/Opener.h"
#include "platform/os/SettingsWriter.h"

namespace orvel {

// The maker's web address, opened by the logo and shown in the about box.
inline constexpr const char* MakerWebAddress = "https://www.tolvern-audio.com";
// The version shown in the about box (the project's, see model/Version.h.in).
inline constexpr const char* ProductVersion = orvel::version::Product;
// The product's key in the machine settings, and the value naming the user's manual.
inline constexpr const char* ProductKey = "\\Software\\Tolvern Audio\\Orvel";
inline constexpr const char* ManualValue = "Manual";
// What the opener is asked to do with the manual; the web address gets its default action.
inline constexpr const char* ManualVerb = "open";

struct LinkServices {
    os::Opener Opener;
    os::MachineSettings Settings;
    os::InfoBox InfoBox;
    // Where the editor's size is stored: the user's own settings.
    os::SettingsWriter Writer;
};

}  // namespace orvel
