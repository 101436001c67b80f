// The adaptor's life cycle as a host drives it: rectangle, open, idle, close,
// changes while closed, program changes, and the instance's end.
#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

TEST_F(EditorTest, RectangleBeforeAnyOpenAndWhileOpen) {
    for (int round = 0; round < 2; ++round) {
        vst2::ERect* rect = nullptr;
        EXPECT_TRUE(adaptor().getRect(&rect));
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        EXPECT_EQ(rect->bottom, 478);
        EXPECT_EQ(rect->right, 645);
        if (round == 0) open();
    }
    EXPECT_EQ(screen->width(), 645);
    EXPECT_EQ(screen->height(), 478);
}

TEST_F(EditorTest, SecondOpenMakesNoSecondWindowAndCloseLeavesNone) {
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    EditorView* first = adaptor().view();
    EXPECT_TRUE(adaptor().open(reinterpret_cast<void*>(2)));
    EXPECT_EQ(windowsMade, 1);
    EXPECT_EQ(adaptor().view(), first);
    adaptor().close();
    EXPECT_EQ(adaptor().view(), nullptr);
    EXPECT_FALSE(adaptor().isOpen());
    adaptor().close();  // a second close does nothing
    EXPECT_EQ(adaptor().view(), nullptr);
}

TEST_F(EditorTest, IdleAndUpdateAfterCloseDoNothing) {
    open();
    adaptor().close();
    host(0, 0.75f);
    adaptor().idle();
    adaptor().update();
    EXPECT_EQ(adaptor().view(), nullptr);
    EXPECT_EQ(windowsMade, 1);
}

TEST_F(EditorTest, HostChangeWhileClosedShowsAtTheFirstIdleAfterReopen) {
    open();
    adaptor().close();
    hostKnob(2, 0.8125f);           // Gain3 to +12.5 dB
    host(Shared(LowSlope), 0.75f);  // 24 dB/oct
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    EXPECT_EQ(box(2), "-20.0");  // nothing before the first idle
    idle();
    EXPECT_EQ(box(2), "12.50");
    EXPECT_EQ(dial(2).Position(), 81);  // Round(81.25)
    EXPECT_EQ(opacity("LowSlope1"), 255);
    EXPECT_EQ(opacity("LowSlope4"), 0);
}

TEST_F(EditorTest, HostProgramChangeRefreshesControlsAndProgramIndex) {
    open();
    EXPECT_EQ(win().Program(), 0);
    const int program = 3;
    plugin->setProgram(program);
    EXPECT_EQ(win().Program(), 0);  // follows at the next idle
    idle();
    EXPECT_EQ(win().Program(), program);
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(win().Snapshot()[i], effect(i)) << i;
        EXPECT_EQ(win().Values(0)[i], effect(i)) << i;
    }
    for (int t = 0; t < 20; ++t) {
        const float shown = Dual ? (effect(t) + effect(t + 20)) / 2 : effect(t);
        EXPECT_EQ(win().ShownKnobValue(t), shown) << t;
        EXPECT_EQ(dial(t).Position(), static_cast<int>(std::nearbyint(shown * 100.0))) << t;
    }
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(opacity("Switch" + std::to_string(k)), effect(Shared(k)) > 0.5f ? 255 : 0) << k;
    // Nothing of it went back to the host as automation.
    EXPECT_TRUE(AutomationLog.empty());
}

TEST_F(EditorTest, ReopeningStartsFromTheCreationState) {
    hostKnob(5, 0.625f);
    open();
    // Change everything that the window holds: B active, channel mode, zoom, scale, holds.
    click("ABcompare");
    idle();
    if (Dual) click("Parameter2");
    dragOnPanel(100, 80, 300, 150);
    click("DisplayScale");
    const float levels[2] = {0.5f, 0.5f};
    win().ShowLevels(levels);
    adaptor().close();
    std::vector<float> before(N);
    for (int i = 0; i < N; ++i) before[i] = effect(i);

    open();
    TPluginEditorWindow& w = win();
    EXPECT_EQ(w.ActiveSetIndex(), 0);
    EXPECT_EQ(opacity("ABcompare"), 0);
    EXPECT_EQ(w.Mode(), 0);
    if (Dual) {
        EXPECT_EQ(opacity("Parameter0"), 255);
    }
    EXPECT_EQ(w.Responses().Range.DisplayMinHz, 10.0f);
    EXPECT_EQ(w.Responses().Range.DisplayMaxHz, 20000.0f);
    EXPECT_EQ(find<gui::Label>("DisplayScale")->Caption(), "Fixed Scale");
    for (int c = 0; c < Build::NumChannels; ++c) EXPECT_EQ(w.LevelState().PeakHold[c], -100.0f);
    // The effect's values are unchanged and shown.
    for (int i = 0; i < N; ++i) EXPECT_EQ(effect(i), before[i]) << i;
    for (int i = 0; i < N; ++i) EXPECT_EQ(w.Snapshot()[i], before[i]) << i;
}

// The host's editor requests through the effect record's dispatcher.
TEST_F(EditorTest, RequestsThroughTheDispatcher) {
    vst2::AEffect* e = plugin->getAeffect();
    auto dispatch = [e](int32_t opcode, void* ptr) { return e->dispatcher(e, opcode, 0, 0, ptr, 0.0f); };
    EXPECT_EQ(dispatch(vst2::effEditGetRect, nullptr), 0);  // a host passing no pointer
    vst2::ERect* rect = nullptr;
    EXPECT_EQ(dispatch(vst2::effEditGetRect, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 645);
    dispatch(vst2::effEditIdle, nullptr);  // before any open: nothing
    EXPECT_EQ(dispatch(vst2::effEditOpen, reinterpret_cast<void*>(1)), 1);
    ASSERT_NE(adaptor().view(), nullptr);
    host(0, 0.8125f);
    if (Dual) {
        host(20, 0.8125f);
    }
    dispatch(vst2::effEditIdle, nullptr);
    EXPECT_EQ(box(0), "12.50");
    dispatch(vst2::effEditClose, nullptr);
    EXPECT_EQ(adaptor().view(), nullptr);
    dispatch(vst2::effEditIdle, nullptr);
}

// A window that cannot be made leaves the editor closed, and a later open works.
TEST_F(EditorTest, OpenWithoutAWindowLeavesTheEditorClosed) {
    adaptor().setWindowFactory([](const os::WindowOptions&) { return std::unique_ptr<os::NativeWindow>(); });
    EXPECT_FALSE(adaptor().open(nullptr));
    EXPECT_FALSE(adaptor().isOpen());
    EXPECT_EQ(adaptor().view(), nullptr);
    adaptor().idle();
    adaptor().close();
    useHeadlessWindows();
    open();
    EXPECT_TRUE(adaptor().isOpen());
}

// A native window that tells when it goes, showing nothing.
class WatchedWindow final : public os::NativeWindow {
public:
    explicit WatchedWindow(int* alive) : alive(alive) { ++*alive; }
    ~WatchedWindow() override { --*alive; }
    void setBitmap(const os::PixelView&) override {}
    void invalidate(const os::Rect&) override {}
    void setCursor(os::PointerShape) override {}
    void pump() override {}
    int width() const override { return 645; }
    int height() const override { return 478; }
    void* nativeHandle() const override { return nullptr; }

private:
    int* alive;
};

// The effect going while its editor is open takes the window with it, and the
// host hears nothing from the editor on the way.
TEST_F(EditorTest, DestroyingTheEffectWithTheEditorOpenClosesTheWindowSilently) {
    int alive = 0;
    adaptor().setWindowFactory(
        [&alive](const os::WindowOptions&) { return std::make_unique<WatchedWindow>(&alive); });
    ASSERT_TRUE(adaptor().open(reinterpret_cast<void*>(1)));
    idle();
    EXPECT_EQ(alive, 1);
    AutomationLog.clear();
    plugin.reset();
    EXPECT_EQ(alive, 0);
    EXPECT_TRUE(AutomationLog.empty());
}

}  // namespace
}  // namespace edtest
