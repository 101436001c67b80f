// The LV2 editor in a real X server, as a host opens it: a child of a plain X
// window, found through lilv, loaded from its own library, driven with XTest.
// A knob drag reaches the plug-in as a port write; a port event from the host
// shows on the panel, and so does a level. With ORVEL_LV2_UI_PICTURE set, the
// host window is saved there as a PNG.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Png.h"
#include "tests/lv2/Lv2Rig.h"

// After the test framework: Xlib's macros would clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace lv2test;

struct Write {
    uint32_t port;
    float value;
};

// A write or a touch, in the order the host got them.
struct Call {
    enum Kind { Write, Grab, Release } kind;
    uint32_t port;
    float value;  // a write's
};

struct Host {
    std::vector<Write> writes;
    std::vector<Call> calls;
    int width = 0, height = 0;
};

void WriteFunction(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format,
                   const void* buffer) {
    if (format != 0 || size != sizeof(float)) return;
    const float value = *static_cast<const float*>(buffer);
    static_cast<Host*>(controller)->writes.push_back({port, value});
    static_cast<Host*>(controller)->calls.push_back({Call::Write, port, value});
}

void Touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
    static_cast<Host*>(handle)->calls.push_back({grabbed ? Call::Grab : Call::Release, port, 0.0f});
}

int Resize(LV2UI_Feature_Handle handle, int width, int height) {
    static_cast<Host*>(handle)->width = width;
    static_cast<Host*>(handle)->height = height;
    return 0;
}

std::vector<uint32_t> Grab(Display* display, Window window, int width, int height) {
    std::vector<uint32_t> rgb;
    XImage* image = XGetImage(display, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr) return rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgb.push_back(uint32_t(XGetPixel(image, x, y)) & 0xffffff);
    XDestroyImage(image);
    return rgb;
}

class Lv2Ui : public ::testing::TestWithParam<BuildCase> {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "no X server";
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 600, 0, 0, 0x202020);
        XMapWindow(display, parent);
        XSync(display, False);

        const LilvPlugin* plugin = world.plugin(GetParam());
        LilvUIs* uis = lilv_plugin_get_uis(plugin);
        ASSERT_EQ(lilv_uis_size(uis), 1u);
        const LilvUI* ui = lilv_uis_get(uis, lilv_uis_begin(uis));
        EXPECT_EQ(std::string(lilv_node_as_uri(lilv_ui_get_uri(ui))), Uri(GetParam()) + "#ui");
        LilvNode* x11 = world.uri(LV2_UI__X11UI);
        EXPECT_TRUE(lilv_ui_is_a(ui, x11));
        lilv_node_free(x11);
        char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
        library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        lilv_free(path);
        lilv_uis_free(uis);
        ASSERT_NE(library, nullptr) << dlerror();
        auto entry =
            reinterpret_cast<const LV2UI_Descriptor* (*)(uint32_t)>(dlsym(library, "lv2ui_descriptor"));
        ASSERT_NE(entry, nullptr);
        descriptor = entry(0);
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(entry(1), nullptr);
        idle = static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface));
        ASSERT_NE(idle, nullptr);

        resize = {&host, Resize};
        touch = {&host, Touch};
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
        const LV2_Feature touchFeature{LV2_UI__touch, &touch};
        const LV2_Feature* features[] = {&parentFeature, &resizeFeature, &touchFeature, nullptr};
        // Without a parent window (or without a write function) there is no editor.
        const LV2_Feature* noParent[] = {&resizeFeature, nullptr};
        EXPECT_EQ(descriptor->instantiate(descriptor, Uri(GetParam()).c_str(), ORVEL_LV2_BUNDLE,
                                          WriteFunction, &host, &widget, noParent),
                  nullptr);
        EXPECT_EQ(descriptor->instantiate(descriptor, Uri(GetParam()).c_str(), ORVEL_LV2_BUNDLE, nullptr,
                                          &host, &widget, features),
                  nullptr);
        EXPECT_EQ(descriptor->instantiate(descriptor, Uri(GetParam()).c_str(), ORVEL_LV2_BUNDLE,
                                          WriteFunction, &host, &widget, nullptr),
                  nullptr);
        handle = descriptor->instantiate(descriptor, Uri(GetParam()).c_str(), ORVEL_LV2_BUNDLE, WriteFunction,
                                         &host, &widget, features);
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(widget, nullptr);
    }

    void TearDown() override {
        if (handle != nullptr) descriptor->cleanup(handle);
        if (display != nullptr) XCloseDisplay(display);
        // The library stays loaded: its X connection's error handlers may outlive the window.
    }

    Window child() const { return Window(reinterpret_cast<uintptr_t>(widget)); }

    // Idle calls, as a host makes them, for `ms` milliseconds.
    void idleFor(int ms) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            idle->idle(handle);
            XSync(display, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void pointer(int x, int y) {
        int ox = 0, oy = 0;
        Window unused;
        XTranslateCoordinates(display, child(), DefaultRootWindow(display), 0, 0, &ox, &oy, &unused);
        XTestFakeMotionEvent(display, DefaultScreen(display), ox + x, oy + y, CurrentTime);
        XFlush(display);
        idleFor(30);
    }

    void sendPort(const std::string& symbol, float value) {
        Rig ports(world, GetParam(), 48000.0, 1);  // for the port index by symbol
        descriptor->port_event(handle, ports.index(symbol), sizeof value, 0, &value);
    }

    World world;
    Display* display = nullptr;
    Window parent = 0;
    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    const LV2UI_Idle_Interface* idle = nullptr;
    LV2UI_Resize resize{};
    LV2UI_Touch touch{};
    LV2UI_Handle handle = nullptr;
    LV2UI_Widget widget = nullptr;
    Host host;
};

TEST_P(Lv2Ui, KnobDragWritesThePortAndHostChangesShow) {
    // The panel is 645 x 478; the host is told so.
    EXPECT_EQ(host.width, 645);
    EXPECT_EQ(host.height, 478);
    idleFor(300);
    const std::vector<uint32_t> before = Grab(display, child(), 645, 478);
    ASSERT_FALSE(before.empty());

    // Gain1's knob at (96, 214), 49 x 49: 25 pixels up from 0 dB (the middle,
    // one hundredth of the range a pixel) is a quarter of 40 dB up: +10 dB.
    const int x = 96 + 24, y = 214 + 24;
    pointer(x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    idleFor(30);
    for (int step = 1; step <= 5; ++step) pointer(x, y - 5 * step);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    idleFor(100);
    Rig ports(world, GetParam(), 48000.0, 1);
    const uint32_t gain1 = ports.index(ChannelSymbol(GetParam(), "Gain1"));
    const Write* last = nullptr;
    for (const Write& w : host.writes)
        if (w.port == gain1) last = &w;
    ASSERT_NE(last, nullptr) << "no write to Gain1's port";
    EXPECT_NEAR(last->value, 10.0f, 0.01f);
    for (const Write& w : host.writes) EXPECT_LT(w.port, ports.buffers.size() - GetParam().channels);

    // A host-side change: band 3 switched on and its gain at +15 dB show on the panel.
    const std::vector<uint32_t> dragged = Grab(display, child(), 645, 478);
    EXPECT_NE(dragged, before);
    sendPort("On3", 1.0f);
    sendPort(ChannelSymbol(GetParam(), "Gain3"), 15.0f);
    idleFor(200);
    const std::vector<uint32_t> after = Grab(display, child(), 645, 478);
    EXPECT_NE(after, dragged);
    // The same values again change nothing.
    sendPort("On3", 1.0f);
    idleFor(100);
    EXPECT_EQ(Grab(display, child(), 645, 478), after);
    // A level from the plug-in's output port moves the meter.
    sendPort(GetParam().channels == 1 ? "Level" : "LevelL", 0.5f);
    idleFor(200);
    EXPECT_NE(Grab(display, child(), 645, 478), after);

    if (const char* file = std::getenv("ORVEL_LV2_UI_PICTURE")) {
        const std::vector<uint32_t> window = Grab(display, parent, 800, 600);
        gui::Bitmap picture(800, 600);
        for (int py = 0; py < 600; ++py)
            for (int px = 0; px < 800; ++px)
                picture.Row(py)[px] = 0xff000000u | window[size_t(py) * 800 + px];
        EXPECT_TRUE(gui::WritePng(picture, std::string(file) + "-" + GetParam().name + ".png"));
    }
}

// The host applies factory presets as port values and never echoes the editor's
// writes (as jalv does): RECALL brings back the preset last applied, A|B and COPY
// work on the editor's own sets, as in the VST 2 editor.
TEST_P(Lv2Ui, CompareCopyAndRecallFollowThePresetTheHostApplied) {
    Rig ports(world, GetParam(), 48000.0, 1);
    const auto presetValues = [&](int n) {
        LilvNode* node = world.uri((Uri(GetParam()) + "/preset/" + std::to_string(n)).c_str());
        World::Preset p = world.preset(node);
        lilv_node_free(node);
        return p.values;
    };
    const std::map<std::string, float> fullReset = presetValues(0), vocal = presetValues(6);
    ASSERT_FALSE(vocal.empty());
    // Every control port written once since the last clear, each with the preset's value.
    const auto expectWrites = [&](const std::map<std::string, float>& preset, const char* what) {
        SCOPED_TRACE(what);
        std::map<uint32_t, float> last;
        for (const Write& w : host.writes) last[w.port] = w.value;
        EXPECT_EQ(last.size(), preset.size());
        for (const auto& [symbol, value] : preset) {
            const auto it = last.find(ports.index(symbol));
            ASSERT_NE(it, last.end()) << symbol;
            EXPECT_NEAR(it->second, value, 1e-4f * (1.0f + std::fabs(value))) << symbol;
        }
    };
    const int row = GetParam().dual ? 313 : 342;
    const auto click = [&](int x) {
        pointer(x + 6, row + 6);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        idleFor(30);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        idleFor(60);
    };
    const int ab = 535, copy = 571, recall = 607;

    for (const auto& [symbol, value] : vocal) sendPort(symbol, value);
    idleFor(100);
    // An edit: Gain1 up by a drag.
    pointer(96 + 24, 214 + 24);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    idleFor(30);
    pointer(96 + 24, 214 + 4);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    idleFor(60);
    ASSERT_FALSE(host.writes.empty());

    host.writes.clear();
    click(recall);
    expectWrites(vocal, "RECALL: the preset the host applied");

    host.writes.clear();
    click(ab);
    expectWrites(fullReset, "A|B to B: Full Reset until COPY");
    host.writes.clear();
    click(ab);
    expectWrites(vocal, "A|B back to A: the recalled preset");

    host.writes.clear();
    click(copy);
    EXPECT_TRUE(host.writes.empty()) << "COPY sends nothing";
    click(ab);
    expectWrites(vocal, "A|B after COPY: the same values");
}

// One gesture: each port grabbed before its first write, released in the same order.
std::vector<Call> Gesture(const std::vector<uint32_t>& ports, const std::vector<float>& values) {
    std::vector<Call> calls;
    for (size_t v = 0; v < values.size(); ++v)
        for (uint32_t p : ports) {
            if (v == 0) calls.push_back({Call::Grab, p, 0.0f});
            calls.push_back({Call::Write, p, values[v]});
        }
    for (uint32_t p : ports) calls.push_back({Call::Release, p, 0.0f});
    return calls;
}

void ExpectCalls(const std::vector<Call>& heard, const std::vector<Call>& want, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(heard.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(heard[k].kind, want[k].kind) << k;
        EXPECT_EQ(heard[k].port, want[k].port) << k;
        EXPECT_NEAR(heard[k].value, want[k].value, 1e-4f) << k;
    }
}

// Through real input in a host that offers ui:touch and never echoes a write: a knob
// drag, a wheel burst and a switch click each reach it as one gesture, and the
// switch lights at once.
TEST_P(Lv2Ui, DragWheelBurstAndClickEachOneGestureShownAtOnce) {
    Rig ports(world, GetParam(), 48000.0, 1);
    std::vector<uint32_t> gain1 = {ports.index(ChannelSymbol(GetParam(), "Gain1"))};
    if (GetParam().dual) gain1.push_back(ports.index(ChannelSymbol(GetParam(), "Gain1", 'R')));
    const uint32_t on1 = ports.index("On1");
    idleFor(200);
    host.calls.clear();

    // Gain1's knob at (96, 214), 49 x 49, at 0 dB; a hundredth of its 40 dB travel a pixel.
    const int x = 96 + 24, y = 214 + 24;
    pointer(x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    idleFor(30);
    pointer(x, y - 5);
    pointer(x, y - 10);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    idleFor(60);
    ExpectCalls(host.calls, Gesture(gain1, {2.0f, 4.0f}), "knob drag");

    // Two notches up, then the pause that ends the burst.
    host.calls.clear();
    for (int notch = 0; notch < 2; ++notch) {
        XTestFakeButtonEvent(display, 4, True, CurrentTime);
        XTestFakeButtonEvent(display, 4, False, CurrentTime);
    }
    idleFor(500);
    ExpectCalls(host.calls, Gesture(gain1, {4.4f, 4.8f}), "wheel burst");

    // Band 1's switch at (136, 194), 13 x 13: lit in the idle that takes the click.
    host.calls.clear();
    const auto switchArea = [&] {
        std::vector<uint32_t> part;
        const std::vector<uint32_t> all = Grab(display, child(), 645, 478);
        for (int py = 194; py < 207; ++py)
            for (int px = 136; px < 149; ++px) part.push_back(all[size_t(py) * 645 + size_t(px)]);
        return part;
    };
    const std::vector<uint32_t> dark = switchArea();
    pointer(136 + 6, 194 + 6);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    idle->idle(handle);
    XSync(display, False);
    EXPECT_NE(switchArea(), dark);
    ExpectCalls(host.calls, Gesture({on1}, {1.0f}), "switch click");
}

// A value typed into Freq3's box reaches the plug-in as the port's plain value,
// in a host that never echoes writes: the keys come through the editor's own X
// window, which holds the keyboard focus only while the field is open.
TEST_P(Lv2Ui, ATypedValueIsWrittenToThePort) {
    idleFor(200);
    // Freq3's value box: its knob at (236, 303), the box 8 right of and 63 below it.
    pointer(244 + 16, 366 + 7);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
    }
    idleFor(100);
    Window focused = 0;
    int revert = 0;
    XGetInputFocus(display, &focused, &revert);
    EXPECT_EQ(focused, child());
    host.writes.clear();
    for (KeySym k : {XK_2, XK_period, XK_5, XK_k, XK_Return}) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, k), True, CurrentTime);
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, k), False, CurrentTime);
    }
    idleFor(150);
    Rig ports(world, GetParam(), 48000.0, 1);
    const uint32_t freq3 = ports.index(ChannelSymbol(GetParam(), "Freq3"));
    ASSERT_FALSE(host.writes.empty());
    for (const Write& w : host.writes) {
        EXPECT_TRUE(w.port == freq3 || w.port == ports.index(ChannelSymbol(GetParam(), "Freq3", 'R')))
            << w.port;
        EXPECT_NEAR(w.value, 2500.0f, 0.01f);
    }
    XGetInputFocus(display, &focused, &revert);
    EXPECT_NE(focused, child());
}

// The size menu, opened near the panel's right edge, closes with Escape typed into
// the editor's own X window.
TEST_P(Lv2Ui, EscapeClosesTheSizeMenu) {
    idleFor(200);
    const std::vector<uint32_t> closed = Grab(display, child(), 645, 478);
    pointer(637, 50);
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
    idleFor(150);
    EXPECT_NE(Grab(display, child(), 645, 478), closed);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Escape), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Escape), False, CurrentTime);
    idleFor(150);
    EXPECT_EQ(Grab(display, child(), 645, 478), closed);
}

// The host's ui:scaleFactor sets the size (no size stored) and the host is asked
// for it in its own units: at 2, a 1290 x 956 window, asked as 645 x 478.
TEST_P(Lv2Ui, TheHostsScaleFactorSetsTheSizeAskedInTheHostsUnits) {
    static std::map<std::string, LV2_URID> uris;
    LV2_URID_Map map{&uris, [](LV2_URID_Map_Handle h, const char* uri) -> LV2_URID {
                         auto& known = *static_cast<std::map<std::string, LV2_URID>*>(h);
                         return known.emplace(uri, LV2_URID(known.size() + 1)).first->second;
                     }};
    const float factor = 2.0f;
    const LV2_Options_Option options[] = {{LV2_OPTIONS_INSTANCE, 0, map.map(map.handle, LV2_UI__scaleFactor),
                                           sizeof factor, map.map(map.handle, LV2_ATOM__Float), &factor},
                                          {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    Host scaled;
    LV2UI_Resize scaledResize{&scaled, Resize};
    const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
    const LV2_Feature resizeFeature{LV2_UI__resize, &scaledResize};
    const LV2_Feature mapFeature{LV2_URID__map, &map};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
    const LV2_Feature* features[] = {&parentFeature, &resizeFeature, &mapFeature, &optionsFeature, nullptr};
    LV2UI_Widget scaledWidget = nullptr;
    LV2UI_Handle ui = descriptor->instantiate(descriptor, Uri(GetParam()).c_str(), ORVEL_LV2_BUNDLE,
                                              WriteFunction, &scaled, &scaledWidget, features);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(scaled.width, 645);
    EXPECT_EQ(scaled.height, 478);
    XWindowAttributes attributes;
    ASSERT_TRUE(
        XGetWindowAttributes(display, Window(reinterpret_cast<uintptr_t>(scaledWidget)), &attributes));
    EXPECT_EQ(attributes.width, 1290);
    EXPECT_EQ(attributes.height, 956);
    descriptor->cleanup(ui);
}

INSTANTIATE_TEST_SUITE_P(Builds, Lv2Ui, ::testing::ValuesIn(Builds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
