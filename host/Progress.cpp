/*
 * Draws a single progress line on a terminal that overwrites itself. It appears only once the work
 * looks long enough, redraws at most every 100 ms and is erased by finish, which the destructor
 * also runs. The elapsed time is counted from construction.
 */
#include "host/Progress.h"

#include <algorithm>
#include <cmath>

namespace vst2host {

Progress::Progress(FILE* to, bool isTerminal, std::string text)
    : out(to), terminal(isTerminal), label(std::move(text)) {}

bool Progress::WorthShowing(double elapsed, double fraction) {
    if (elapsed >= 2.0) return true;
    // After a quarter of a second the estimate of the whole is good enough.
    return elapsed >= 0.25 && fraction > 0.0 && elapsed / fraction >= 2.0;
}

std::string Progress::Line(const std::string& label, double fraction, double elapsed, int width) {
    fraction = std::clamp(std::isfinite(fraction) ? fraction : 0.0, 0.0, 1.0);
    char tail[64];
    // This is the time still to go at the rate so far. For example, 4 s spent for 25 % gives 4 ×
    // 0.75 / 0.25 = 12 s left.
    const double left = fraction > 0.0 ? elapsed * (1.0 - fraction) / fraction : 0.0;
    std::snprintf(tail, sizeof tail, " %3d%%  %.0f s left", static_cast<int>(fraction * 100.0),
                  std::ceil(left));
    const std::string head = label + " [";
    const int barWidth = width - static_cast<int>(head.size() + 1 + std::string(tail).size());
    // When the bar would be narrower than four characters, only the percentage and time are shown,
    // without their leading space and cut to `width`.
    if (barWidth < 4) return std::string(tail + 1).substr(0, static_cast<size_t>(std::max(width, 0)));
    const int filled = static_cast<int>(fraction * barWidth);
    return head + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(barWidth - filled), '.') + "]" + tail;
}

void Progress::update(double fraction) {
    if (!terminal) return;
    const auto now = std::chrono::steady_clock::now();
    if (drawn && now - lastDraw < std::chrono::milliseconds(100)) return;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    if (!drawn && !WorthShowing(elapsed, fraction)) return;
    lastDraw = now;
    drawn = true;
    // The carriage return goes back to the start of the line, and ESC [K clears what a longer
    // earlier line left beyond the new text.
    std::fprintf(out, "\r%s\033[K", Line(label, fraction, elapsed, 72).c_str());
    std::fflush(out);
}

void Progress::finish() {
    if (!drawn) return;
    std::fputs("\r\033[K", out);
    std::fflush(out);
    drawn = false;
}

}  // namespace vst2host
