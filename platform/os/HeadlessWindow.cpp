/*
 * Stands in for a screen in tests. invalidate merges changed areas, clipped to the window, into
 * one dirty rectangle. pump first hands queued mouse events to the listener in order, so anything
 * they invalidate shows in the same pump. It then copies the dirty part of the bitmap into
 * screenPixels with alpha forced opaque and logs that rectangle.
 */
#include "platform/os/HeadlessWindow.h"

#include <algorithm>

#include "platform/os/PixelCopy.h"

namespace os {

// Negative sizes become 0, and the screen starts as opaque black.
HeadlessWindow::HeadlessWindow(int width, int height, WindowListener* listener)
    : screenWidth(std::max(width, 0)),
      screenHeight(std::max(height, 0)),
      listener(listener),
      screenPixels(static_cast<std::size_t>(screenWidth) * screenHeight, 0xff000000u) {}

void HeadlessWindow::setBitmap(const PixelView& pixels) {
    bitmap = pixels;
    invalidate({0, 0, screenWidth, screenHeight});
}

void HeadlessWindow::invalidate(const Rect& changed) {
    // The dirty area is a single union, so two small changes at opposite corners make one large
    // blit.
    dirty = Unite(dirty, Intersect(changed, {0, 0, screenWidth, screenHeight}));
}

void HeadlessWindow::pump() {
    while (!pendingInput.empty()) {
        const MouseEvent event = pendingInput.front();
        pendingInput.pop_front();
        if (listener) listener->mouse(event);
    }
    if (dirty.empty()) return;
    CopyPixels(bitmap, dirty, screenPixels.data(), screenWidth,
               [](std::uint32_t argb) { return argb | 0xff000000u; });
    blitLog.push_back(dirty);
    dirty = {};
}

}  // namespace os
