// Linux desktops have no common modal message box reachable without a toolkit:
// the editor draws its own.
#include "platform/os/InfoBox.h"

namespace os {

bool InfoBox::show(void*, const char*, const char*) const { return false; }

}  // namespace os
