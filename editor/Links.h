// The links out of the editor: the logo opens the maker's web address, the book
// the user's manual named in the machine settings (a box says where it is when
// no opener starts), the information icon the about text; short texts go to the
// system's box, else to the drawn panel.
#pragma once

#include <memory>
#include <string>

#include "editor/AboutPanel.h"
#include "editor/LinkServices.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Form.h"
#include "platform/os/NativeWindow.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class PanelLinks {
public:
    // `window` is the editor's native window (null while it has none); boxes open over it.
    PanelLinks(const std::unique_ptr<os::NativeWindow>& window, int scale)
        : Window(window), ScalePercent(scale) {}

    // Adds the drawn about panel over the form's controls.
    void Attach(gui::Form& form);

    void LogoClick(gui::Control& sender);
    void UsersManualClick(gui::Control& sender);
    void AboutClick(gui::Control& sender);
    // Shows a short text (lines separated by CR) in the system's box, else the drawn panel.
    void Inform(const char* caption, const std::string& text);

    // The opener, settings and information box the links use; tests put their own here.
    LinkServices& Services() { return Links; }

private:
    void* Parent() const { return Window ? Window->nativeHandle() : nullptr; }

    const std::unique_ptr<os::NativeWindow>& Window;
    const int ScalePercent;
    LinkServices Links;
    AboutPanel* AboutBox = nullptr;
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
