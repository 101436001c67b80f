// The editor's life in a host: meters following audio processed on another
// thread, two editors at once, open and close over and over while audio runs,
// a minute of idle calls at the host's rates, and the effect destroyed with its
// editor open. The host's connection must never see an X error (XHost).
#include <atomic>
#include <cmath>
#include <set>
#include <thread>

#include "tests/xwindow/EditorHost.h"

using namespace xwindow;

namespace {

class EditorLife : public XHost, public ::testing::WithParamInterface<orveltest::BuildInfo> {
protected:
    const orveltest::BuildInfo& build() const { return GetParam(); }
};

// The lit bars: Meter_L and Meter_R side by side from (591, 88), 80 high
// (the mono build's one bar is as wide as the two).
const Area MeterBars{591, 88, 23, 80};

std::vector<float> Sine(int frames, float amplitude, double cycles) {
    std::vector<float> signal(static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n)
        signal[static_cast<std::size_t>(n)] =
            amplitude * static_cast<float>(std::sin(2 * M_PI * cycles * n / frames));
    return signal;
}

// An audio thread that processes blocks of 512 frames at the current amplitude until stopped,
// about twice as fast as real time at 48 kHz.
class AudioThread {
public:
    explicit AudioThread(Editor& editor, float amplitude = 0.5f) : amplitude(amplitude) {
        thread = std::thread([this, &editor] {
            const std::vector<float> loud = Sine(512, 1.0f, 11.0);
            std::vector<float> block(512);
            while (!stop) {
                const float a = this->amplitude;
                for (std::size_t n = 0; n < block.size(); ++n) block[n] = a * loud[n];
                editor.process(block);
                ++blocks;
                usleep(1000);  // paced like a host's audio thread, which waits for its device
            }
        });
    }
    ~AudioThread() {
        stop = true;
        thread.join();
    }
    std::atomic<float> amplitude;
    std::atomic<long> blocks{0};

private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

TEST_P(EditorLife, MetersMoveWhileAudioThreadsRun) {
    Editor editor(build());
    editor.startAudio();
    const Window window = openEditor(editor);
    const std::vector<std::uint32_t> silent = Crop(settle(editor, window), MeterBars);
    AudioThread audio(editor);
    EXPECT_TRUE(Eventually([&] {
        editor.idle();
        return Crop(screenshot(window), MeterBars) != silent;
    })) << "the bars rise";
    audio.amplitude = 0.0f;
    EXPECT_TRUE(Eventually([&] {
        editor.idle();
        return Crop(screenshot(window), MeterBars) == silent;
    })) << "and fall back in silence";
    EXPECT_GT(audio.blocks, 0);
}

// Open, idle, close 200 times while the audio thread processes and the host
// automates; every close leaves the parent empty, idle after close does nothing.
// ThreadSanitizer makes each round some hundred times slower: there 20 rounds.
#if defined(__SANITIZE_THREAD__)
constexpr int ReopenRounds = 20;
#else
constexpr int ReopenRounds = 200;
#endif

TEST_P(EditorLife, ReopenTwoHundredTimesWhileAudioThreadsRun) {
    Editor editor(build());
    editor.startAudio();
    const Window parent = makeParent(0, 0);
    AudioThread audio(editor);
    int opened = 0, emptyAfterClose = 0;
    for (int round = 0; round < ReopenRounds; ++round) {
        opened += editor.open(parent);
        editor.idle();
        editor.fx.set(round % build().params, static_cast<float>(round % 11) / 10.0f);
        editor.idle();
        if (round % 7 == 0) editor.fx.dispatch(vst2::effSetProgram, 0, round % build().programs);
        editor.idle();
        editor.close();
        editor.idle();
        sync();
        emptyAfterClose += children(parent).empty();
    }
    EXPECT_EQ(opened, ReopenRounds);
    EXPECT_EQ(emptyAfterClose, ReopenRounds);

    // The last open still shows a working editor.
    ASSERT_TRUE(editor.open(parent));
    EXPECT_NE(editorIn(parent), 0u);
    editor.close();
}

// Idle at 15, 25 and 60 Hz for a minute of simulated time: between two idle
// calls the audio of one idle period is processed and once a second the host
// automates a knob and the level changes. Nothing sleeps a real minute.
TEST_P(EditorLife, IdleAtHostRatesForAMinute) {
    const int sampleRate = 48000;
    for (int rate : {15, 25, 60}) {
        SCOPED_TRACE(rate);
        Editor editor(build());
        editor.startAudio(static_cast<float>(sampleRate));
        const Window window = openEditor(editor, 0, 0);
        const int period = sampleRate / rate;
        const float levels[] = {0.05f, 0.9f, 0.0f, 0.3f};
        std::set<std::vector<std::uint32_t>> meterPictures;
        int idles = 0;
        for (int second = 0; second < 60; ++second) {
            const std::vector<float> audio = Sine(period, levels[second % 4], period / 100.0);
            editor.fx.set(7, static_cast<float>(second % 10) / 10.0f);
            for (int tick = 0; tick < rate; ++tick) {
                editor.process(audio);
                editor.idle();
                ++idles;
            }
            if (second < 8) meterPictures.insert(Crop(settle(editor, window), MeterBars));
        }
        EXPECT_EQ(idles, 60 * rate);
        EXPECT_GE(meterPictures.size(), 3u) << "the bars followed the levels";
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
        EXPECT_EQ(attributes.map_state, IsViewable);

        // After the minute the editor still answers the mouse.
        const int32_t lowSlope = editor.shared(7);
        editor.fx.set(lowSlope, 0.0f);
        settle(editor, window);
        click(window, {16, 241, 30, 10});
        EXPECT_TRUE(Eventually([&] {
            editor.idle();
            return editor.fx.get(lowSlope) == 0.75f;
        }));
        editor.close();
    }
}

TEST_P(EditorLife, DestroyingTheEffectWithTheEditorOpen) {
    Editor editor(build());
    editor.startAudio();
    const Window parent = makeParent(0, 0);
    ASSERT_TRUE(editor.open(parent));
    editor.process(Sine(4800, 0.5f, 100.0));
    editor.idle();
    ASSERT_NE(editorIn(parent), 0u);
    editor.fx.close();  // effClose with the editor open: the window goes with the effect
    sync();
    EXPECT_TRUE(children(parent).empty());
}

// Two instances' editors at once, of different builds and of the same build:
// input reaches only the editor under the pointer, and each lives on alone.
TEST_F(XHost, TwoEditorsOfTwoInstancesAtOnce) {
    const orveltest::BuildInfo* pairs[][2] = {
        {&orveltest::kBuilds[0], &orveltest::kBuilds[1]},
        {&orveltest::kBuilds[2], &orveltest::kBuilds[2]},
        {&orveltest::kBuilds[0], &orveltest::kBuilds[0]},
    };
    const Area gain1{96, 214, 49, 49};
    for (const auto& pair : pairs) {
        SCOPED_TRACE(std::string(pair[0]->name) + " and " + pair[1]->name);
        auto first = std::make_unique<Editor>(*pair[0]);
        Editor second(*pair[1]);
        const Window firstWindow = openEditor(*first, 0, 0);
        const Window secondWindow = openEditor(second, EditorWidth + 100, 560);
        ASSERT_NE(firstWindow, secondWindow);
        first->fx.set(0, 0.5f);
        second.fx.set(0, 0.5f);
        settle(*first, firstWindow);
        settle(second, secondWindow);

        // A drag of 20 pixels on the second editor's Gain1 knob.
        movePointer(secondWindow, gain1.centreX(), gain1.centreY());
        button(1, true);
        movePointer(secondWindow, gain1.centreX(), gain1.centreY() - 20);
        button(1, false);
        sync();
        EXPECT_TRUE(Eventually([&] {
            first->idle();
            second.idle();
            return second.fx.get(0) == 0.7f;
        }));
        EXPECT_EQ(first->fx.get(0), 0.5f);
        EXPECT_TRUE(first->fx.state.automations.empty());

        // The first one goes; the second one goes on showing changes.
        const std::vector<std::uint32_t> knob = Crop(settle(second, secondWindow), gain1);
        first->close();
        first.reset();
        second.fx.set(0, 0.1f);
        EXPECT_TRUE(Eventually([&] {
            second.idle();
            return Crop(screenshot(secondWindow), gain1) != knob;
        }));
        second.close();
    }
}

ORVEL_FOR_EACH_BUILD(EditorLife);

}  // namespace
