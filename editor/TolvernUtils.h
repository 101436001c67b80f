// The maker's utilities: reading the product's machine settings.
#pragma once

#include <cstddef>

#include "platform/os/MachineSettings.h"

namespace orvel {

// Reads the text value `name` of the product's key into value (size bytes with
// the terminating zero). Answers whether the key could be opened; value is the
// empty text when the value cannot be read.
bool ReadRegString(const os::MachineSettings& settings, const char* name, char* value, std::size_t size);

}  // namespace orvel
