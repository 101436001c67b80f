// audio_compare [--exact] REFERENCE REFERENCE_AGAIN CANDIDATE: compares renders
// (raw 32-bit floats). REFERENCE and REFERENCE_AGAIN are two runs of the same
// build on this machine; CANDIDATE is the other platform's run. When the two
// reference runs agree to the bit, the candidate must too. When they do not (a
// plug-in may add noise seeded per instance), the candidate may differ from the
// reference no more than the reference differs from itself; with --exact (a
// render with a fixed seed) they must agree. Exit status 0 when the candidate
// passes, 1 when not, 2 on unusable input.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

bool Read(const char* path, std::vector<float>& samples) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    float chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, sizeof(float), std::size(chunk), f)) > 0)
        samples.insert(samples.end(), chunk, chunk + n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

struct Difference {
    size_t differing = 0;  // samples whose bits differ
    double maxAbs = 0.0;
    double rms = 0.0;
};

Difference Compare(const std::vector<float>& a, const std::vector<float>& b) {
    Difference d;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i], &b[i], sizeof(float)) == 0) continue;
        ++d.differing;
        const double delta = std::fabs(static_cast<double>(a[i]) - static_cast<double>(b[i]));
        d.maxAbs = std::isnan(delta) ? INFINITY : std::fmax(d.maxAbs, delta);
        sum += delta * delta;
    }
    d.rms = a.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(a.size()));
    return d;
}

void Print(const char* what, const Difference& d, size_t total) {
    if (d.differing == 0)
        std::printf("  %-22s bit-identical (%zu samples)\n", what, total);
    else
        std::printf("  %-22s %zu of %zu samples differ, max %.3g, rms %.3g\n", what, d.differing, total,
                    d.maxAbs, d.rms);
}

}  // namespace

int main(int argc, char** argv) {
    const bool exact = argc == 5 && std::strcmp(argv[1], "--exact") == 0;
    if (argc != 4 && !exact) {
        std::fputs("usage: audio_compare [--exact] REFERENCE REFERENCE_AGAIN CANDIDATE\n", stderr);
        return 2;
    }
    const char* const* files = argv + (exact ? 2 : 1);
    std::vector<float> ref, again, candidate;
    if (!Read(files[0], ref) || !Read(files[1], again) || !Read(files[2], candidate)) {
        std::fputs("audio_compare: cannot read the renders\n", stderr);
        return 2;
    }
    if (ref.empty() || again.size() != ref.size() || candidate.size() != ref.size()) {
        std::fprintf(stderr, "audio_compare: renders differ in length (%zu, %zu, %zu samples)\n", ref.size(),
                     again.size(), candidate.size());
        return 1;
    }
    for (const std::vector<float>* v : {&ref, &again, &candidate})
        for (float x : *v)
            if (!std::isfinite(x)) {
                std::fputs("audio_compare: a render holds a value that is not finite\n", stderr);
                return 1;
            }

    const Difference spread = Compare(ref, again);
    const Difference cross = Compare(ref, candidate);
    Print("reference vs again:", spread, ref.size());
    Print("reference vs candidate:", cross, ref.size());
    if (spread.differing == 0 || exact) return spread.differing == 0 && cross.differing == 0 ? 0 : 1;
    // Statistics of two independent noise draws: the maximum fluctuates, the rms hardly.
    const bool within = cross.maxAbs <= 4.0 * spread.maxAbs && cross.rms <= 2.0 * spread.rms;
    std::printf("  the reference varies between runs: candidate %s that variation\n",
                within ? "is within" : "exceeds");
    return within ? 0 : 1;
}
