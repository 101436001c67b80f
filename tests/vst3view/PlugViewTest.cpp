// The VST 3 view of the stereo build in a real X server (run inside Xvfb), over a
// real effect: opened in a host's window at the host's content scale, idled only
// through the host's run loop, driven with XTest, resized through the frame, and
// refusing what a host must not ask.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effect/Effect.h"
#include "formats/vst3/view/PlugView.h"
#include "model/SelectedBuild.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "tests/vst3view/TestFrame.h"

// After the test framework and the interface headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using namespace Steinberg;
using vst3view::TestFrame;

// The panel of 645 x 478 at `percent`, halves rounded up.
int Scaled(int length, int percent) { return (length * percent + 50) / 100; }

// The host's side of the effect: a real effect of the build, and every value the
// editor sent, in order.
class TestLink final : public orvel::EffectLink {
public:
    struct Automation {
        int index;
        float value;
    };
    float parameter(int index) const override { return effect.parameter(index); }
    void automate(int index, float value) override {
        effect.setParameter(index, value);
        automations.push_back({index, value});
    }
    void beginEdit(int) override {}
    void endEdit(int) override {}
    float outputLevel(int channel) const override { return effect.outputLevel(channel); }
    int32_t currentProgram() const override { return effect.currentProgram(); }
    bool reopenAtScale(int) override {
        ++reopenCalls;
        return false;
    }

    orvel::Effect<orvel::Build> effect;
    std::vector<Automation> automations;
    int reopenCalls = 0;
};

int hostErrors = 0;
int RecordHostError(Display*, XErrorEvent*) {
    ++hostErrors;
    return 0;
}

class PlugViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "these tests run inside Xvfb (see tests/vst3view/CMakeLists.txt)";
        hostErrors = 0;
        XSetErrorHandler(RecordHostError);
        // No user's choice of size unless a test stores one.
        std::string folder = ::testing::TempDir() + "vst3view-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        config = folder;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        unsetenv("GDK_SCALE");
        view = orvel::vst3::CreatePlugView(link, &orvel::CreateEditorView<orvel::Build>);
        ASSERT_EQ(view->queryInterface(IPlugViewContentScaleSupport_iid, reinterpret_cast<void**>(&scaling)),
                  kResultOk);
        scaling->release();
        frame.resizeWindow = [this](int width, int height) {
            XResizeWindow(display, parent, static_cast<unsigned>(width), static_cast<unsigned>(height));
            XSync(display, False);
        };
    }
    void TearDown() override {
        if (view != nullptr) {
            EXPECT_EQ(view->release(), 0u);
        }
        EXPECT_TRUE(frame.watches().empty() && frame.timers().empty())
            << "the view's end unregisters its handlers";
        if (display != nullptr) {
            XSync(display, False);
            EXPECT_EQ(hostErrors, 0);
            XCloseDisplay(display);
        }
        std::filesystem::remove_all(config);
    }

    void store(const char* scale) {
        std::filesystem::create_directories(config + "/tolvern-audio");
        std::ofstream(config + "/tolvern-audio/orvel.conf") << "[Editor]\nScale=" << scale << "\n";
    }

    // A mapped top-level window with room for the panel at 200 %.
    Window makeParent() {
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, Scaled(645, 200) + 20,
                                     Scaled(478, 200) + 20, 0, 0, 0x808080);
        XMapWindow(display, parent);
        XSync(display, False);
        return parent;
    }
    static void* Handle(Window window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

    std::vector<Window> children() {
        Window root, father, *list = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(display, parent, &root, &father, &list, &count) && list)
            result.assign(list, list + count);
        if (list) XFree(list);
        return result;
    }
    // The view's window: the parent's only child.
    Window child() {
        const std::vector<Window> list = children();
        return list.size() == 1 ? list[0] : 0;
    }
    void size(Window window, int& width, int& height) {
        XWindowAttributes a;
        XGetWindowAttributes(display, window, &a);
        width = a.width;
        height = a.height;
    }
    // Pixels 0xRRGGBB of the window (24-bit server).
    std::vector<uint32_t> screenshot(Window window, int width, int height) {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        std::vector<uint32_t> rgb;
        if (image == nullptr) return rgb;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xffffff));
        XDestroyImage(image);
        return rgb;
    }
    // Runs the host's loop until two screenshots in a row agree.
    std::vector<uint32_t> settle(Window window, int width, int height) {
        std::vector<uint32_t> last;
        for (int i = 0; i < 100; ++i) {
            frame.run(60);
            std::vector<uint32_t> now = screenshot(window, width, height);
            if (now == last) break;
            last = std::move(now);
        }
        return last;
    }
    // Writes a picture as PPM into the folder ORVEL_VIEW_PICTURES names, when it is set.
    static void keep(const std::vector<uint32_t>& rgb, int width, int height, const std::string& name) {
        const char* folder = getenv("ORVEL_VIEW_PICTURES");
        if (folder == nullptr) return;
        std::ofstream out(std::string(folder) + "/" + name + ".ppm", std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        for (uint32_t p : rgb)
            out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
    }
    void movePointer(Window window, int x, int y) {
        int ox = 0, oy = 0;
        Window ignored;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &ox, &oy, &ignored);
        XTestFakeMotionEvent(display, DefaultScreen(display), ox + x, oy + y, CurrentTime);
    }

    // Opens the view in a fresh parent with the frame set, as hosts do.
    void attach() {
        makeParent();
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
        ASSERT_EQ(view->attached(Handle(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
    }

    Display* display = nullptr;
    std::string config;
    TestLink link;
    TestFrame frame;
    IPlugView* view = nullptr;
    IPlugViewContentScaleSupport* scaling = nullptr;
    Window parent = 0;
};

// The host's content scale chooses the size unless the user stored one; the view is
// the parent's child at that size, idled by one timer and its X connection, and
// leaves the parent empty and every handler unregistered when removed.
TEST_F(PlugViewTest, OpensAtTheHostsScaleAsAChildAndLeavesNothingBehind) {
    struct Case {
        float factor;
        const char* stored;  // null: none
        int percent;
    } const cases[] = {{1.0f, nullptr, 100},  {2.0f, nullptr, 200}, {1.5f, nullptr, 150},
                       {1.25f, nullptr, 100}, {2.0f, "150", 150},   {1.0f, "200", 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "factor " << c.factor << ", stored " << (c.stored ? c.stored : "none"));
        if (c.stored) store(c.stored);
        const int width = Scaled(645, c.percent), height = Scaled(478, c.percent);
        ASSERT_EQ(scaling->setContentScaleFactor(c.factor), kResultOk);
        ViewRect rect;
        ASSERT_EQ(view->getSize(&rect), kResultOk);
        EXPECT_EQ(rect.getWidth(), width);
        EXPECT_EQ(rect.getHeight(), height);

        attach();
        const Window window = child();
        ASSERT_NE(window, 0u);
        int w = 0, h = 0;
        size(window, w, h);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        ASSERT_EQ(frame.watches().size(), 1u);
        ASSERT_EQ(frame.timers().size(), 1u);
        EXPECT_GE(frame.timers()[0].interval, 20u);
        EXPECT_LE(frame.timers()[0].interval, 50u);

        const std::vector<uint32_t> picture = settle(window, width, height);
        EXPECT_GT(frame.timerCalls(), 0);
        ASSERT_EQ(picture.size(), static_cast<size_t>(width) * height);
        EXPECT_NE(picture[picture.size() / 2], 0u) << "the panel is drawn";
        if (c.factor == 1.0f && !c.stored) keep(picture, width, height, "vst3-view-100");
        if (c.factor == 2.0f && !c.stored) keep(picture, width, height, "vst3-view-200");

        EXPECT_EQ(view->removed(), kResultOk);
        XSync(display, False);
        EXPECT_TRUE(children().empty());
        EXPECT_TRUE(frame.watches().empty());
        EXPECT_TRUE(frame.timers().empty());
        EXPECT_EQ(view->setFrame(nullptr), kResultOk);
        XDestroyWindow(display, parent);
        std::filesystem::remove_all(config + "/tolvern-audio");
    }
    EXPECT_EQ(link.reopenCalls, 0);
}

// Gain1's knob at (96, 214), 49 x 49: one hundredth per pixel of upward travel.
// The drag reaches the effect through the link; a value the host sets shows on the
// panel; nothing but the host's run loop idles the view.
TEST_F(PlugViewTest, KnobDragReachesTheLinkAndHostValuesShow) {
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    scaling->setContentScaleFactor(1.0f);
    link.effect.setParameter(0, 0.5f);
    attach();
    const Window window = child();
    ASSERT_NE(window, 0u);
    settle(window, 645, 478);

    movePointer(window, 120, 238);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    movePointer(window, 120, 226);
    movePointer(window, 120, 213);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    for (int i = 0; i < 50 && link.effect.parameter(0) != 0.75f; ++i) frame.run(40);
    EXPECT_FLOAT_EQ(link.effect.parameter(0), 0.5f + 25 / 100.0f);
    ASSERT_FALSE(link.automations.empty());
    for (const auto& a : link.automations) EXPECT_EQ(a.index, 0);
    EXPECT_FLOAT_EQ(link.automations.back().value, 0.75f);
    EXPECT_GT(frame.fdCalls(), 0) << "the input arrived through the X connection's handler";

    // The host automates the knob back: the panel shows it at the next ticks.
    const auto knob = [&] {
        std::vector<uint32_t> part;
        const std::vector<uint32_t> all = screenshot(window, 645, 478);
        for (int y = 214; y < 263; ++y)
            for (int x = 96; x < 145; ++x) part.push_back(all[static_cast<size_t>(y) * 645 + x]);
        return part;
    };
    const std::vector<uint32_t> up = knob();
    link.effect.setParameter(0, 0.1f);
    settle(window, 645, 478);
    EXPECT_NE(knob(), up);
    EXPECT_EQ(view->removed(), kResultOk);
}

// A new content scale asks the host for the new size through resizeView; the host's
// onSize confirms it, and the panel is laid out anew at the next timer in the same
// parent. A host that refuses keeps the size; a size the host sets itself is taken.
TEST_F(PlugViewTest, ContentScaleChangesTheSizeThroughTheHost) {
    scaling->setContentScaleFactor(1.0f);
    attach();
    // The host's one child stays the same window through every new size: hosts that
    // embed through a socket end the embedding when their child goes.
    const Window held = child();
    ASSERT_NE(held, 0u);
    XSelectInput(display, parent, SubstructureNotifyMask);
    const auto childDestroyed = [&] {
        XSync(display, False);
        bool destroyed = false;
        XEvent event;
        while (XCheckWindowEvent(display, parent, SubstructureNotifyMask, &event))
            if (event.type == DestroyNotify) destroyed = true;
        return destroyed;
    };
    int w = 0, h = 0;
    const auto shown = [&] {
        frame.run(150);
        XSync(display, False);
        const Window window = child();
        if (window == 0) return false;
        size(window, w, h);
        return true;
    };

    ASSERT_EQ(scaling->setContentScaleFactor(2.0f), kResultOk);
    ASSERT_EQ(frame.resizes().size(), 1u);
    EXPECT_EQ(frame.resizes()[0].width, Scaled(645, 200));
    EXPECT_EQ(frame.resizes()[0].height, Scaled(478, 200));
    ASSERT_TRUE(shown());
    EXPECT_EQ(w, Scaled(645, 200));
    EXPECT_EQ(h, Scaled(478, 200));
    EXPECT_EQ(child(), held);
    EXPECT_FALSE(childDestroyed());
    ViewRect rect;
    view->getSize(&rect);
    EXPECT_EQ(rect.getWidth(), Scaled(645, 200));
    EXPECT_EQ(frame.watches().size(), 1u) << "the new window's connection replaces the old one";
    EXPECT_EQ(frame.timers().size(), 1u);

    frame.acceptResize = false;
    EXPECT_EQ(scaling->setContentScaleFactor(1.0f), kResultOk);
    EXPECT_EQ(frame.resizes().size(), 2u);
    ASSERT_TRUE(shown());
    EXPECT_EQ(w, Scaled(645, 200)) << "a host that refuses keeps the size";

    ViewRect host(0, 0, Scaled(645, 150), Scaled(478, 150));
    EXPECT_EQ(view->onSize(&host), kResultOk);
    ASSERT_TRUE(shown());
    EXPECT_EQ(w, Scaled(645, 150));
    EXPECT_EQ(h, Scaled(478, 150));
    EXPECT_EQ(child(), held);
    EXPECT_FALSE(childDestroyed());
    ViewRect odd(0, 0, 700, 500);
    EXPECT_EQ(view->onSize(&odd), kResultFalse) << "the panel has three sizes only";
    EXPECT_EQ(view->canResize(), kResultFalse);
    EXPECT_EQ(view->checkSizeConstraint(&odd), kResultTrue);
    EXPECT_EQ(odd.getWidth(), Scaled(645, 150));
    EXPECT_EQ(odd.getHeight(), Scaled(478, 150));
    EXPECT_EQ(link.reopenCalls, 0);
    EXPECT_EQ(view->removed(), kResultOk);
}

// A size chosen in the panel's size menu (right-click on the background) goes to the
// host through resizeView and is stored as the user's choice; the view reopens at it.
TEST_F(PlugViewTest, SizeMenuChoiceGoesToTheHost) {
    scaling->setContentScaleFactor(1.0f);
    attach();
    const Window window = child();
    ASSERT_NE(window, 0u);
    settle(window, 645, 478);
    // An empty spot of the background; the menu opens with its top-left corner there.
    const int spotX = 300, spotY = 30;
    movePointer(window, spotX, spotY);
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
    XSync(display, False);
    const std::vector<uint32_t> shown = settle(window, 645, 478);
    // The menu's left edge in its frame colour runs down from the spot: three items of one height.
    const uint32_t frameColour = 0x96969b;
    int bottom = spotY;
    while (bottom + 1 < 478 && shown[static_cast<size_t>(bottom + 1) * 645 + spotX] == frameColour) ++bottom;
    ASSERT_GT(bottom - spotY, 30) << "the menu is open";
    const int item150 = spotY + (bottom - spotY) * 3 / 6;
    movePointer(window, spotX + 30, item150);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    for (int i = 0; i < 50 && frame.resizes().empty(); ++i) frame.run(40);
    ASSERT_EQ(frame.resizes().size(), 1u);
    EXPECT_EQ(frame.resizes()[0].width, Scaled(645, 150));
    EXPECT_EQ(frame.resizes()[0].height, Scaled(478, 150));
    frame.run(150);
    XSync(display, False);
    const Window reopened = child();
    ASSERT_NE(reopened, 0u);
    int w = 0, h = 0;
    size(reopened, w, h);
    EXPECT_EQ(w, Scaled(645, 150));
    EXPECT_EQ(h, Scaled(478, 150));
    EXPECT_EQ(link.reopenCalls, 0) << "the view asks the host itself";
    // The stored choice now wins over the host's content scale.
    EXPECT_EQ(scaling->setContentScaleFactor(2.0f), kResultOk);
    EXPECT_EQ(frame.resizes().size(), 1u);
    EXPECT_EQ(view->removed(), kResultOk);
}

// What a host must not ask is refused without a crash, and leaves no window.
TEST_F(PlugViewTest, RefusesBadRequests) {
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->onSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
    for (float factor : {0.0f, -1.0f, NAN, INFINITY})
        EXPECT_EQ(scaling->setContentScaleFactor(factor), kInvalidArgument);
    EXPECT_EQ(view->removed(), kResultFalse) << "not attached";
    void* object = &object;
    EXPECT_EQ(view->queryInterface(Linux::IRunLoop_iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);

    makeParent();
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    EXPECT_NE(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_NE(view->attached(Handle(parent), kPlatformTypeHWND), kResultOk);
    EXPECT_NE(view->attached(Handle(parent), nullptr), kResultOk);
    EXPECT_NE(view->attached(Handle(0x7ffffff0), kPlatformTypeX11EmbedWindowID), kResultOk) << "not a window";
    EXPECT_TRUE(frame.watches().empty() && frame.timers().empty());

    // Without a run loop in the frame the view cannot be idled: it is not opened.
    frame.offerRunLoop = false;
    view->setFrame(nullptr);
    view->setFrame(&frame);
    EXPECT_EQ(view->attached(Handle(parent), kPlatformTypeX11EmbedWindowID), kResultFalse);
    XSync(display, False);
    EXPECT_TRUE(children().empty());

    frame.offerRunLoop = true;
    view->setFrame(nullptr);
    view->setFrame(&frame);
    ASSERT_EQ(view->attached(Handle(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_EQ(view->attached(Handle(parent), kPlatformTypeX11EmbedWindowID), kResultFalse)
        << "attached twice";
    XSync(display, False);
    EXPECT_EQ(children().size(), 1u);
    EXPECT_EQ(frame.watches().size(), 1u);
    EXPECT_EQ(frame.timers().size(), 1u);
    frame.run(100);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_EQ(view->removed(), kResultFalse) << "removed twice";
}

// A frame set anew while the view is open: the old run loop is left whole, the
// new one drives the view; without a frame nothing drives it.
TEST_F(PlugViewTest, ANewFrameTakesOverTheRunLoop) {
    attach();
    TestFrame other;
    ASSERT_EQ(view->setFrame(&other), kResultOk);
    EXPECT_TRUE(frame.watches().empty() && frame.timers().empty());
    EXPECT_EQ(other.watches().size(), 1u);
    EXPECT_EQ(other.timers().size(), 1u);
    other.run(100);
    EXPECT_GT(other.timerCalls(), 0);
    ASSERT_EQ(view->setFrame(nullptr), kResultOk);
    EXPECT_TRUE(other.watches().empty() && other.timers().empty());
    EXPECT_EQ(view->removed(), kResultOk);
    XSync(display, False);
    EXPECT_TRUE(children().empty());
}

// A host that releases the view while it is attached: the view's end closes the
// window and unregisters its handlers (checked in TearDown).
TEST_F(PlugViewTest, ReleaseWhileAttachedClosesTheWindow) {
    attach();
    frame.run(100);
    EXPECT_EQ(view->release(), 0u);
    view = nullptr;
    XSync(display, False);
    EXPECT_TRUE(children().empty());
}

}  // namespace
