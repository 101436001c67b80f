// The editor's size in percent of the 645 x 478 panel, and which size is in
// force: the user's stored choice, else the host's, else the desktop's, else 100 %.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/DesktopDpi.h"
#include "platform/os/MachineSettings.h"

namespace orvel {

inline constexpr int EditorScales[] = {100, 150, 200};
// The value of the user's settings that holds the size (under MachineSettings::EditorKey()).
inline constexpr const char* ScaleValue = "Scale";

// A size as the settings store it ("150"); nullopt for a text that is not one of
// EditorScales.
std::optional<int> ParseScale(std::string_view text);

// The size a window's DPI asks for (96 DPI is 100 %): 192 and above 200, 144 and
// above 150, else 100.
int ScaleOfDpi(double dpi);

// The size a host's scale factor asks for (1 is 100 %), rounded as ScaleOfDpi
// rounds; nullopt for a factor that is no scale (not above 0, not finite).
std::optional<int> ScaleOfFactor(double factor);

// The Linux desktop's size: GDK_SCALE (a whole factor: 1 gives 100, 2 and more
// 200) when it is set to one, else the X resource Xft.dpi as ScaleOfDpi reads it;
// nullopt when neither says (null, empty or not a number).
std::optional<int> DesktopScale(const char* gdkScale, const char* xftDpi);

// The size in force: the stored choice, else the host's, else the desktop's, else 100.
int ScaleInForce(std::optional<int> stored, std::optional<int> desktop,
                 std::optional<int> host = std::nullopt);

// The user's choice: the value Scale under MachineSettings::EditorKey(); nullopt
// when there is none or it is not one of EditorScales.
std::optional<int> StoredScale(const os::MachineSettings& settings);

// The desktop's size from what it says: the window's DPI where the system gives
// one (Windows), else GDK_SCALE, else Xft.dpi (Linux).
std::optional<int> DesktopScale(const os::DesktopDpi& hints);

// The size in force and, when the stored choice is not a size, a line that says
// so (naming the setting and the sizes that work); the desktop's size is then used.
// A settings file passed over unread (a FIFO, a device: see SettingsFile.h) is a
// line of the problem too.
struct ScaleChoice {
    int scale = 100;
    std::string problem;
};
// `host` is the size the host passes (LV2 ui:scaleFactor), where it passes one.
ScaleChoice ChooseScale(const os::MachineSettings& settings, const os::DesktopDpi& desktop,
                        std::optional<int> host = std::nullopt);

// The size the editor opens at: ChooseScale on the user's settings, the host's
// size and the desktop of `window` (null: the screen's). A problem is written to
// stderr once per process.
int EditorScaleInForce(void* window, std::optional<int> host = std::nullopt);

}  // namespace orvel
