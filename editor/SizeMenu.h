// The size menu: a right-click on the panel's background offers the editor's
// sizes with the one in force checked. A choice is stored in the user's settings
// and, where the host takes a new window size at once, asked of the host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/Links.h"
#include "effect/EditorView.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Form.h"
#include "platform/gui/PopupMenu.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

// The menu's text for a size in percent.
std::string SizeCaption(int percent);
// One item per size of EditorScales; checked is the size the next opening uses:
// the stored choice, else the size shown now.
std::vector<gui::PopupMenu::Item> SizeItems(std::optional<int> stored, int shown);

class SizeMenu {
public:
    // `scale` is the size shown now; the settings and the boxes are those of `links`.
    SizeMenu(EffectLink& effect, PanelLinks& links, int scale)
        : Effect(effect), Links(links), ScalePercent(scale) {}

    // Adds the menu to the form and opens it on a right-click on the background.
    void Attach(gui::Form& form);
    // Opens the menu at form pixel (x, y).
    void SizeMenuPopup(int x, int y);
    bool IsOpen() const { return SizeChoice != nullptr && SizeChoice->IsOpen(); }
    // Closes the open menu without a choice (the Escape key); false when it was closed.
    bool Escape() { return SizeChoice != nullptr && SizeChoice->Escape(); }
    // Stores the size; asks the host for it, or says when it takes effect.
    void SizeChosen(int percent);

private:
    EffectLink& Effect;
    PanelLinks& Links;
    const int ScalePercent;
    gui::Form* Form = nullptr;
    gui::PopupMenu* SizeChoice = nullptr;
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
