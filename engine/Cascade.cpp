#include "Cascade.h"

#include <emmintrin.h>

namespace orvel {
namespace {

constexpr int MaxStages = 16;

struct Lanes {
    __m128d w1, w2, out;
};

template <bool Band>
inline void Step(const StageCoefficients& c, Lanes& l, __m128d x) {
    const __m128d w = _mm_sub_pd(_mm_sub_pd(x, _mm_mul_pd(_mm_load_pd(c.a1), l.w1)),
                                 _mm_mul_pd(_mm_load_pd(c.a2), l.w2));
    const __m128d u = _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_load_pd(c.b0), w), _mm_mul_pd(_mm_load_pd(c.b1), l.w1)),
                                 _mm_mul_pd(_mm_load_pd(c.b2), l.w2));
    l.w2 = l.w1;
    l.w1 = w;
    l.out = Band ? _mm_add_pd(x, _mm_mul_pd(u, _mm_load_pd(c.g))) : u;
}

class Pipeline {
public:
    Pipeline(Frame2* x, int frames, const CascadeStage* stages, int cuts, int bands, int count)
        : x(x), frames(frames), st(stages), bandBegin(cuts), bandEnd(cuts + bands), count(count) {
        for (int s = 0; s < count; ++s) {
            l[s].w1 = _mm_loadu_pd(st[s].state);
            l[s].w2 = _mm_loadu_pd(st[s].state + 2);
            l[s].out = _mm_setzero_pd();
        }
    }
    ~Pipeline() {
        for (int s = 0; s < count; ++s) {
            _mm_storeu_pd(st[s].state, l[s].w1);
            _mm_storeu_pd(st[s].state + 2, l[s].w2);
        }
    }

    void run() {
        const int last = count - 1;
        for (int t = 0; t < frames + last; ++t) {
            if (t >= last && t < frames)
                fullStep(t);
            else
                partialStep(t);
            if (t >= last) _mm_store_pd(x[t - last].x, l[last].out);
        }
    }

private:
    const StageCoefficients& coef(int s, int m) const { return st[s].coef[m * st[s].stride]; }
    __m128d input(int s, int t) const { return s == 0 ? _mm_load_pd(x[t].x) : l[s - 1].out; }

    // Stage s on sample t - s; stages run from the last to the first so that
    // each one takes its predecessor's output of the previous step.
    void stage(int s, int t) {
        if (s >= bandBegin && s < bandEnd)
            Step<true>(coef(s, t - s), l[s], input(s, t));
        else
            Step<false>(coef(s, t - s), l[s], input(s, t));
    }

    void fullStep(int t) {
        for (int s = count - 1; s >= bandEnd && s > 0; --s) Step<false>(coef(s, t - s), l[s], l[s - 1].out);
        for (int s = bandEnd - 1; s >= bandBegin && s > 0; --s) Step<true>(coef(s, t - s), l[s], l[s - 1].out);
        for (int s = bandBegin - 1; s > 0; --s) Step<false>(coef(s, t - s), l[s], l[s - 1].out);
        stage(0, t);
    }

    void partialStep(int t) {
        for (int s = count - 1; s >= 0; --s)
            if (t - s >= 0 && t - s < frames) stage(s, t);
    }

    Frame2* x;
    int frames;
    const CascadeStage* st;
    int bandBegin, bandEnd, count;
    Lanes l[MaxStages];
};

}  // namespace

void RunCascade(Frame2* x, int frames, const CascadeStage* stages, int cuts, int bands, int count) {
    if (count <= 0 || frames <= 0) return;
    Pipeline(x, frames, stages, cuts, bands, count).run();
}

}  // namespace orvel
