// Floating-point environment of the calling thread.
#pragma once

namespace os {

// Masks every floating-point exception and selects round-to-nearest. On x87
// the control word becomes 0x133F (64-bit precision); SSE's MXCSR gets all
// exception masks with flush-to-zero and denormals-are-zero left as they were.
void MaskFloatingPointExceptions();

}  // namespace os
