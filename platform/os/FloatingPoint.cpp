#include "platform/os/FloatingPoint.h"

#if defined(__i386__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace os {

void MaskFloatingPointExceptions() {
#if defined(__i386__)
    unsigned short cw = 0x133F;
    __asm__ volatile("fldcw %0" : : "m"(cw));
#endif
#if defined(__SSE__) || defined(__x86_64__)
    constexpr unsigned int kAllMasks = 0x1F80;  // IM DM ZM OM UM PM
    constexpr unsigned int kRounding = 0x6000;  // RC bits; 00 = nearest
    _mm_setcsr((_mm_getcsr() | kAllMasks) & ~kRounding);
#endif
}

}  // namespace os
