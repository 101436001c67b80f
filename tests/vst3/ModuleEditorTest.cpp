// The editor of each class of the built module, opened as a host opens it: the
// instance from GetPluginFactory, its view in a host's X window with the frame's
// run loop as the only idle, at 100 and 200 %. Its pixels must equal those of the
// same build's VST 2 editor at the same size and program, which shows that each
// class carries its own build's editor. A knob drag on the dual class reaches the
// host as begin, perform and end edits. Runs inside Xvfb.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gui/Png.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "tests/hostlevel/PluginFixture.h"
#include "tests/vst3/Vst3Rig.h"
#include "tests/vst3view/TestFrame.h"

// After the test framework and the interface headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace vst3test {
namespace {

using vst3view::TestFrame;

// The panel of 645 x 478 at `percent`, halves rounded up.
int Scaled(int length, int percent) { return (length * percent + 50) / 100; }

void* Handle(Window window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

class ModuleEditor : public PerBuild {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "this test runs inside Xvfb (see tests/vst3/CMakeLists.txt)";
        std::string folder = ::testing::TempDir() + "vst3module-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        config = folder;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        unsetenv("GDK_SCALE");
    }
    void TearDown() override {
        if (display != nullptr) XCloseDisplay(display);
        std::filesystem::remove_all(config);
    }

    // A mapped top-level window with room for the panel at 200 %.
    Window makeParent() {
        const Window parent =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, Scaled(645, 200) + 20,
                                Scaled(478, 200) + 20, 0, 0, 0x808080);
        XMapWindow(display, parent);
        XSync(display, False);
        return parent;
    }
    std::vector<Window> children(Window parent) {
        Window root, father, *list = nullptr;
        unsigned count = 0;
        std::vector<Window> result;
        if (XQueryTree(display, parent, &root, &father, &list, &count) && list)
            result.assign(list, list + count);
        if (list) XFree(list);
        return result;
    }
    Window child(Window parent) {
        const std::vector<Window> list = children(parent);
        return list.size() == 1 ? list[0] : 0;
    }
    void size(Window window, int& width, int& height) {
        XWindowAttributes a{};
        XGetWindowAttributes(display, window, &a);
        width = a.width;
        height = a.height;
    }
    // Pixels 0xRRGGBB of the window (24-bit server).
    std::vector<uint32_t> screenshot(Window window, int width, int height) {
        XSync(display, False);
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
    // Idles with `idle` until two screenshots in a row agree.
    template <typename Idle>
    std::vector<uint32_t> settle(Window window, int width, int height, Idle idle) {
        std::vector<uint32_t> last;
        for (int i = 0; i < 100; ++i) {
            idle();
            std::vector<uint32_t> now = screenshot(window, width, height);
            if (!now.empty() && now == last) break;
            last = std::move(now);
        }
        return last;
    }
    void movePointer(Window window, int x, int y) {
        int ox = 0, oy = 0;
        Window ignored;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &ox, &oy, &ignored);
        XTestFakeMotionEvent(display, DefaultScreen(display), ox + x, oy + y, CurrentTime);
    }

    // The same build's VST 2 editor at `percent` (a stored size), program 0, no audio.
    std::vector<uint32_t> vst2Picture(int percent) {
        std::filesystem::create_directories(config + "/tolvern-audio");
        std::ofstream(config + "/tolvern-audio/orvel.conf") << "[Editor]\nScale=" << percent << "\n";
        const orveltest::BuildInfo* twin = nullptr;
        for (const orveltest::BuildInfo& b : orveltest::kBuilds)
            if (std::string(b.name) == build().name) twin = &b;
        std::vector<uint32_t> picture;
        if (twin == nullptr) return picture;
        orveltest::Instance fx(*twin);
        fx.dispatch(vst2::effSetProgram, 0, 0);
        const Window parent = makeParent();
        if (fx.dispatch(vst2::effEditOpen, 0, 0, Handle(parent)) == 1) {
            fx.dispatch(vst2::effEditIdle);
            const Window window = child(parent);
            if (window != 0)
                picture = settle(window, Scaled(645, percent), Scaled(478, percent), [&] {
                    fx.dispatch(vst2::effEditIdle);
                    usleep(40000);
                });
            fx.dispatch(vst2::effEditClose);
        }
        XDestroyWindow(display, parent);
        std::filesystem::remove_all(config + "/tolvern-audio");
        return picture;
    }

    Display* display = nullptr;
    std::string config;
};

// Writes a picture as PNG where ORVEL_MODULE_PICTURES names, when it is set.
void Keep(const std::vector<uint32_t>& rgb, int width, int height, const std::string& name) {
    const char* folder = getenv("ORVEL_MODULE_PICTURES");
    if (folder == nullptr) return;
    gui::Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, 0xff000000u | rgb[static_cast<size_t>(y) * width + x]);
    EXPECT_TRUE(gui::WritePng(bitmap, std::string(folder) + "/" + name + ".png"));
}

TEST_P(ModuleEditor, EachClassShowsItsOwnBuildsEditorThroughItsView) {
    for (int percent : {100, 200}) {
        SCOPED_TRACE(percent);
        const int width = Scaled(645, percent), height = Scaled(478, percent);
        std::vector<uint32_t> shown;
        {
            Instance fx(build());
            IPlugView* view = fx.controller->createView("editor");
            ASSERT_NE(view, nullptr);
            IPlugViewContentScaleSupport* scaling = nullptr;
            ASSERT_EQ(
                view->queryInterface(IPlugViewContentScaleSupport_iid, reinterpret_cast<void**>(&scaling)),
                kResultOk);
            EXPECT_EQ(scaling->setContentScaleFactor(percent / 100.0f), kResultOk);
            scaling->release();
            TestFrame frame;
            const Window parent = makeParent();
            ASSERT_EQ(view->setFrame(&frame), kResultOk);
            ASSERT_EQ(view->attached(Handle(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
            const Window window = child(parent);
            ASSERT_NE(window, 0u) << "the view's window is the parent's only child";
            int w = 0, h = 0;
            size(window, w, h);
            EXPECT_EQ(w, width);
            EXPECT_EQ(h, height);
            shown = settle(window, width, height, [&] { frame.run(60); });
            EXPECT_GT(frame.timerCalls(), 0) << "idled by the host's run loop";
            EXPECT_EQ(view->removed(), kResultOk);
            XSync(display, False);
            EXPECT_TRUE(children(parent).empty());
            EXPECT_EQ(view->setFrame(nullptr), kResultOk);
            EXPECT_EQ(view->release(), 0u);
            XDestroyWindow(display, parent);
        }
        ASSERT_EQ(shown.size(), static_cast<size_t>(width) * height);
        if (std::string(build().name) == "OrvelS")
            Keep(shown, width, height, "vst3-module-" + std::to_string(percent));

        const std::vector<uint32_t> expected = vst2Picture(percent);
        ASSERT_EQ(expected.size(), shown.size()) << "the VST 2 editor opened at the same size";
        int differing = 0;
        for (size_t i = 0; i < shown.size(); ++i) differing += shown[i] != expected[i];
        EXPECT_EQ(differing, 0);
    }
}

VST3_FOR_EACH_BUILD(ModuleEditor);

// Gain1's knob at (96, 214), 49 x 49, of the dual class: a drag up sends its
// parameter's begin, performs and end to the host's component handler.
TEST(ModuleEditorDrag, KnobDragReachesTheHostAsBeginPerformEnd) {
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    const std::string config = ::testing::TempDir() + "vst3module-drag";
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Handler handler;  // outlives the instance, which releases it when it ends
    {
        Instance fx(kBuilds[0]);
        ASSERT_EQ(fx.controller->setComponentHandler(&handler), kResultOk);
        IPlugView* view = fx.controller->createView("editor");
        ASSERT_NE(view, nullptr);
        TestFrame frame;
        const Window parent =
            XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 700, 500, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
        ASSERT_EQ(view->attached(Handle(parent), kPlatformTypeX11EmbedWindowID), kResultOk);
        // Gain1 (0) and its right twin (20) at half, as the host sets them; the view shows it.
        std::map<ParamID, double> before;
        for (ParamID id = 0; id < static_cast<ParamID>(kBuilds[0].params); ++id)
            before[id] = fx.controller->getParamNormalized(id);
        for (ParamID id : {0u, 20u}) {
            ASSERT_EQ(fx.controller->setParamNormalized(id, 0.5), kResultOk);
            before[id] = 0.5;
        }
        frame.run(200);
        Window root, father, *list = nullptr;
        unsigned count = 0;
        XQueryTree(display, parent, &root, &father, &list, &count);
        ASSERT_EQ(count, 1u);
        const Window window = list[0];
        XFree(list);

        int ox = 0, oy = 0;
        Window ignored;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &ox, &oy, &ignored);
        const int screen = DefaultScreen(display);
        XTestFakeMotionEvent(display, screen, ox + 120, oy + 238, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeMotionEvent(display, screen, ox + 120, oy + 226, CurrentTime);
        XTestFakeMotionEvent(display, screen, ox + 120, oy + 213, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        for (int i = 0; i < 50 && (handler.calls.empty() || handler.calls.back().rfind("end", 0) != 0); ++i)
            frame.run(40);

        // Per parameter (the dual knob may move its twin too): one begin, performs, one end,
        // the last perform 25 pixels up at one hundredth per pixel, and the value held.
        struct Gesture {
            std::vector<std::string> kinds;
            double last = -1;
        };
        std::map<ParamID, Gesture> gestures;
        for (const std::string& call : handler.calls) {
            std::istringstream words(call);
            std::string kind;
            ParamID id = 0;
            words >> kind >> id;
            Gesture& g = gestures[id];
            g.kinds.push_back(kind);
            if (kind == "perform") words >> g.last;
        }
        ASSERT_FALSE(gestures.empty()) << "the drag reached the host";
        ASSERT_EQ(gestures.count(0), 1u) << "Gain1 is parameter 0";
        for (const auto& entry : gestures) EXPECT_TRUE(entry.first == 0 || entry.first == 20) << entry.first;
        for (const auto& [id, g] : gestures) {
            SCOPED_TRACE(id);
            ASSERT_GE(g.kinds.size(), 3u);
            EXPECT_EQ(g.kinds.front(), "begin");
            EXPECT_EQ(g.kinds.back(), "end");
            for (size_t i = 1; i + 1 < g.kinds.size(); ++i) EXPECT_EQ(g.kinds[i], "perform");
            EXPECT_NEAR(g.last, before[id] + 0.25, 1e-6);
            EXPECT_NEAR(fx.controller->getParamNormalized(id), g.last, 1e-6);
        }
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(view->release(), 0u);
        XDestroyWindow(display, parent);
    }
    XCloseDisplay(display);
    std::filesystem::remove_all(config);
}

}  // namespace
}  // namespace vst3test
