// The logo, the book and the information icon.
#include <cstdio>

#include "editor/AboutPanel.h"
#include "editor/TolvernUtils.h"
#include "editor/uEditor.h"

namespace orvel {

void TPluginEditorWindow::LogoClick(gui::Control&) {
    Links.Opener.open(MakerWebAddress, window ? window->nativeHandle() : nullptr);
}

void TPluginEditorWindow::UsersManualClick(gui::Control&) {
    char path[256];
    ReadRegString(Links.Settings, ManualValue, path, sizeof path);
    if (path[0] == 0) return;
    Links.Opener.open(path, window ? window->nativeHandle() : nullptr, ManualVerb);
}

void TPluginEditorWindow::AboutClick(gui::Control&) {
    const char* line = Build::Kind == Variant::Dual     ? "Orvel Full Stereo"
                       : Build::Kind == Variant::Stereo ? "Orvel Stereo"
                                                        : "Orvel Mono";
    char text[256];
    std::snprintf(text, sizeof text, "%s by Tolvern Audio, %s\r\rVersion: %s", line, MakerWebAddress,
                  ProductVersion);
    Inform(line, text);
}

void TPluginEditorWindow::Inform(const char* caption, const std::string& text) {
    // The system's modal box where there is one (Windows), else the drawn panel.
    if (!Links.InfoBox.show(window ? window->nativeHandle() : nullptr, caption, text.c_str()))
        AboutBox->Open(text);
}

}  // namespace orvel
