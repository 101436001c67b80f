// Cost of the X11 window on the editor's idle thread: a pump with nothing to
// do, and pumps that blit one knob-sized area or the whole panel.
// Needs a display, for instance: tests/os/run-in-xvfb.sh build/release/bench/os_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/os/X11Window.h"

namespace {

// The panel size, used for the parent window, the bitmap and the full-blit rectangle.
constexpr int Width = 645;
constexpr int Height = 478;

// A parent window on its own connection, with an X11Window created inside it and given a bitmap;
// window stays null when no display opens.
struct Panel {
    Panel() {
        // A null name opens the display given by the DISPLAY environment variable.
        display = XOpenDisplay(nullptr);
        if (!display) return;
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, Width, Height, 0, 0, 0);
        XMapWindow(display, parent);
        // Waits until the server has created and mapped the parent before the child is created
        // inside it.
        XSync(display, False);
        // Fills pixels, already sized by its member initializer, with the index times a constant
        // and alpha forced opaque.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u);
        window = os::X11Window::create({reinterpret_cast<void*>(parent), Width, Height, nullptr});
        if (window) {
            window->setBitmap({pixels.data(), Width, Height, Width});
            // The first pump happens here, so the initial show is outside the timed loop.
            window->pump();
        }
    }
    ~Panel() {
        // The window is destroyed while the connection it was made on is still open.
        window.reset();
        if (display) XCloseDisplay(display);
    }
    Display* display = nullptr;
    Window parent = 0;
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(Width) * Height);
    std::unique_ptr<os::X11Window> window;
};

void Run(benchmark::State& state, const os::Rect& changed) {
    Panel panel;
    if (!panel.window) {
        state.SkipWithError("no X display (see tests/os/run-in-xvfb.sh)");
        return;
    }
    for (auto _ : state) {
        // An empty rectangle leaves the pump with nothing to redraw, which is the idle case.
        if (!changed.empty()) panel.window->invalidate(changed);
        panel.window->pump();
    }
    // Runs after timing stops and drains the queued requests before the panel is torn down.
    XSync(panel.display, False);
}

void PumpIdle(benchmark::State& state) { Run(state, {}); }
void PumpKnobBlit(benchmark::State& state) { Run(state, {100, 100, 160, 160}); }
void PumpFullBlit(benchmark::State& state) { Run(state, {0, 0, Width, Height}); }

BENCHMARK(PumpIdle);
BENCHMARK(PumpKnobBlit);
BENCHMARK(PumpFullBlit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
