/*
 * Reads one text value of the product's machine-settings key into a caller's buffer, leaving empty
 * text when the key cannot be opened.
 */
#include "editor/TolvernUtils.h"

#include "editor/LinkServices.h"

namespace orvel {

bool ReadRegString(const os::MachineSettings& settings, const char* name, char* value, std::size_t size) {
    if (size == 0) return false;
    value[0] = 0;
    const bool opened = settings.readString(ProductKey, name, {value, size});
    if (!opened) value[0] = 0;
    return opened;
}

}  // namespace orvel
