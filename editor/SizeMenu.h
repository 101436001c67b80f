// The size menu: a right-click on the panel's background offers the editor's
// sizes with the one in force checked. A choice is stored in the user's settings
// and, where the host takes a new window size at once, asked of the host.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gui/PopupMenu.h"

namespace orvel {

// The menu's text for a size in percent.
std::string SizeCaption(int percent);
// One item per size of EditorScales; checked is the size the next opening uses:
// the stored choice, else the size shown now.
std::vector<gui::PopupMenu::Item> SizeItems(std::optional<int> stored, int shown);

}  // namespace orvel
