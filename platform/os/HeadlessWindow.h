// A window without a windowing system, for tests: it keeps what a screen would
// show, records every blit, and takes mouse input from the test.
#pragma once

#include <deque>
#include <vector>

#include "platform/os/NativeWindow.h"

namespace os {

class HeadlessWindow final : public NativeWindow {
public:
    HeadlessWindow(int width, int height, WindowListener* listener);

    void setBitmap(const PixelView& bitmap) override;
    void invalidate(const Rect& changed) override;
    void setCursor(PointerShape shape) override { pointerShape = shape; }
    void takeKeyFocus(bool take) override { focused = take; }
    void pump() override;
    int width() const override { return screenWidth; }
    int height() const override { return screenHeight; }
    void* nativeHandle() const override { return nullptr; }

    // Queues input as the system would; the listener gets it at the next pump.
    void injectMouse(const MouseEvent& event) { pendingInput.push_back(event); }
    // Marks part of the window uncovered, as the system does when it needs a repaint.
    void expose(const Rect& area) { invalidate(area); }

    // The rectangle of every blit so far, one per pump that drew.
    const std::vector<Rect>& blits() const { return blitLog; }
    void clearBlits() { blitLog.clear(); }
    PointerShape cursor() const { return pointerShape; }
    bool keyFocus() const { return focused; }
    // What the window shows: width() x height() pixels 0xAARRGGBB, black where nothing was drawn.
    const std::vector<std::uint32_t>& screen() const { return screenPixels; }

private:
    int screenWidth;
    int screenHeight;
    WindowListener* listener;
    PixelView bitmap;
    Rect dirty;
    PointerShape pointerShape = PointerShape::Arrow;
    bool focused = false;
    std::deque<MouseEvent> pendingInput;
    std::vector<Rect> blitLog;
    std::vector<std::uint32_t> screenPixels;
};

}  // namespace os
