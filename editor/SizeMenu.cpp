// The size menu on the panel's background and what a choice does.
#include "editor/SizeMenu.h"

#include <string>

#include "editor/EditorScale.h"
#include "editor/PanelControls.h"
#include "platform/gui/ImageControl.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

std::string SizeCaption(int percent) { return "Window size " + std::to_string(percent) + " %"; }

std::vector<gui::PopupMenu::Item> SizeItems(std::optional<int> stored, int shown) {
    // A stored choice wins over the size shown now. With 150 stored and 100 shown, the 150 % item
    // is checked. If the size matches none of EditorScales, no item is checked.
    const int next = stored.value_or(shown);
    std::vector<gui::PopupMenu::Item> items;
    for (int scale : EditorScales) items.push_back({SizeCaption(scale), scale == next});
    return items;
}

void SizeMenu::Attach(gui::Form& form) {
    Form = &form;
    SizeChoice = &form.Add<gui::PopupMenu>();
    SizeChoice->Name = "SizeMenu";
    SizeChoice->OnChoose = [this](gui::PopupMenu&, int index) {
        // Any index outside EditorScales is ignored instead of being used to read the array.
        if (index >= 0 && index < static_cast<int>(std::size(EditorScales))) SizeChosen(EditorScales[index]);
    };
    FindControl<gui::ImageControl>(form, "Baggrund").OnMouseDown =
        [this](gui::Control& sender, gui::MouseButton button, gui::ShiftState, int x, int y) {
            // The menu takes form pixels, so the press position inside the background image is
            // offset by the image's own position.
            if (button == gui::MouseButton::Right) SizeMenuPopup(sender.Left() + x, sender.Top() + y);
        };
}

void SizeMenu::SizeMenuPopup(int x, int y) {
    SizeChoice->SetItems(SizeItems(StoredScale(Links.Services().Settings), ScalePercent));
    SizeChoice->Popup(x, y, gui::Rect::FromSize(0, 0, Form->Width(), Form->Height()));
}

void SizeMenu::SizeChosen(int percent) {
    // writeString answers an error text; an empty text means the size was stored.
    const std::string failed = Links.Services().Writer.writeString(os::MachineSettings::EditorKey(),
                                                                   ScaleValue, std::to_string(percent));
    if (!failed.empty()) {
        // The reason on a line of its own, below what failed.
        std::string text = failed;
        // Only the last ": " is split. A text "a: b: c" becomes "a: b:" with "c" on the next line.
        if (const std::size_t colon = text.rfind(": "); colon != std::string::npos)
            text.replace(colon, 2, ":\r");
        Links.Inform("Window size", "The window size could not be stored.\r\r" + text);
        return;
    }
    // Choosing the size already shown still stores it, but needs no reopening and no notice.
    if (percent == ScalePercent) return;
    // Where the host takes the new window size, the editor opens anew at it.
    if (Effect.reopenAtScale(percent)) return;
    Links.Inform("Window size",
                 SizeCaption(percent) + " is stored.\rThe editor has that size when it is next opened.");
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
