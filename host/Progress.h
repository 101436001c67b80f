// A one-line progress bar on a terminal, for work that takes more than about two seconds.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace vst2host {

class Progress {
public:
    // Draws on `to` only when `terminal` is true.
    Progress(FILE* to, bool terminal, std::string label);
    ~Progress() { finish(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Work done so far, 0..1. Redraws at most ten times a second.
    void update(double fraction);
    // Clears the bar's line if one was drawn.
    void finish();

    // Whether work that has taken `elapsed` seconds for `fraction` of it deserves a bar.
    static bool WorthShowing(double elapsed, double fraction);
    // The bar's text, `width` characters at most.
    static std::string Line(const std::string& label, double fraction, double elapsed, int width);

private:
    FILE* out;
    bool terminal;
    bool drawn = false;
    std::string label;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastDraw{};
};

}  // namespace vst2host
