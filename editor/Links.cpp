/*
 * Handles the logo, manual and about click areas through LinkServices, with boxes opening over the
 * editor's native window when it has one. Attach must run before Inform can fall back to the drawn
 * panel, since AboutBox starts null.
 */
#include "editor/Links.h"

#include <cstdio>

#include "editor/TolvernUtils.h"
#include "model/SelectedBuild.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

void PanelLinks::Attach(gui::Form& form) {
    AboutBox = &form.Add<AboutPanel>(ScalePercent);
    AboutBox->Name = "AboutBox";
}

void PanelLinks::LogoClick(gui::Control&) { Links.Opener.open(MakerWebAddress, Parent()); }

void PanelLinks::UsersManualClick(gui::Control&) {
    char path[256];
    ReadRegString(Links.Settings, ManualValue, path, sizeof path);
    // With no manual path stored, the click does nothing.
    if (path[0] == 0) return;
    // A successful open ends the click; otherwise the user is told where the manual lies.
    if (Links.Opener.open(path, Parent(), ManualVerb)) return;
    Inform("User's manual", "The manual could not be opened: " + Links.Opener.name() +
                                " is not installed or could not be started.\r\rThe manual is at " + path);
}

void PanelLinks::AboutClick(gui::Control&) {
    // The caption depends on the build's variant: Dual, Stereo, or otherwise mono.
    const char* line = Build::Kind == Variant::Dual     ? "Orvel Full Stereo"
                       : Build::Kind == Variant::Stereo ? "Orvel Stereo"
                                                        : "Orvel Mono";
    char text[256];
    std::snprintf(text, sizeof text, "%s by Tolvern Audio, %s\r\rVersion: %s", line, MakerWebAddress,
                  ProductVersion);
    Inform(line, text);
}

void PanelLinks::Inform(const char* caption, const std::string& text) {
    // The system's modal box where there is one (Windows), else the drawn panel.
    if (!Links.InfoBox.show(Parent(), caption, text.c_str())) AboutBox->Open(text);
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
