// Keys in a real X server (XTest): a double-click on a value box opens the typed
// value's field, which takes the keyboard focus; the keys typed reach it, Enter
// sends the value and gives the focus back. The size menu, opened at the panel's
// right edge, lies inside the panel and closes with Escape. With
// ORVEL_EDITOR_PICTURES set to a folder, typed-field.png and size-menu-edge.png
// are saved there.
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/gui/Bitmap.h"
#include "platform/gui/Png.h"
#include "tests/xwindow/EditorHost.h"

// After the test framework (in EditorHost.h): Xlib's macros would clash with it.
#include <X11/keysym.h>

using namespace xwindow;

namespace {

class EditorKeys : public XHost, public ::testing::WithParamInterface<orveltest::BuildInfo> {
protected:
    void doubleClick(Window window, const Area& area) {
        movePointer(window, area.centreX(), area.centreY());
        for (int i = 0; i < 2; ++i) {
            button(1, true);
            button(1, false);
        }
        sync();
    }
    void tap(unsigned long keysym) {
        key(keysym, true);
        key(keysym, false);
        sync();
    }
    Window focus() {
        Window focused = 0;
        int revert = 0;
        XGetInputFocus(display, &focused, &revert);
        return focused;
    }
    void save(const Picture& picture, const char* name) {
        const char* folder = std::getenv("ORVEL_EDITOR_PICTURES");
        if (folder == nullptr || std::string(GetParam().name) != "OrvelS") return;
        gui::Bitmap bitmap(picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) bitmap.Row(y)[x] = 0xff000000u | picture.at(x, y);
        EXPECT_TRUE(gui::WritePng(bitmap, std::string(folder) + "/" + name));
    }
};

// Freq3's value box: its knob at (236, 303), the box 8 right of and 63 below it.
const Area Freq3Box{244, 366, 32, 14};

TEST_P(EditorKeys, ATypedValueReachesTheEffectThroughTheKeyboard) {
    Editor editor(GetParam());
    const Window window = openEditor(editor);
    const int32_t left = 9, right = 29;
    const bool dual = GetParam().dual;
    editor.fx.set(left, 0.25f);
    if (dual) editor.fx.set(right, 0.25f);
    settle(editor, window);
    const Window before = focus();
    ASSERT_NE(before, window);  // no field open: the editor holds no keys

    doubleClick(window, Freq3Box);
    ASSERT_TRUE(Eventually([&] {
        editor.idle();
        return focus() == window;
    }));
    editor.fx.state.automations.clear();
    for (unsigned long k : {XK_3, XK_space, XK_k, XK_H, XK_z}) {
        if (k == XK_H) key(XK_Shift_L, true);
        tap(k);
        if (k == XK_H) key(XK_Shift_L, false);
    }
    save(settle(editor, window), "typed-field.png");
    tap(XK_Return);
    // 3 kHz in 150 .. 6000 Hz, exponential.
    const float want = static_cast<float>(std::log(3000.0 / 150) / std::log(6000.0 / 150));
    ASSERT_TRUE(Eventually([&] {
        editor.idle();
        return std::fabs(editor.fx.get(left) - want) < 1e-6f;
    })) << editor.fx.get(left);
    EXPECT_NEAR(editor.fx.get(dual ? right : left), want, 1e-6f);
    EXPECT_EQ(editor.fx.state.automations.size(), dual ? 2u : 1u);
    // The field closed: the focus went back, and keys reach the host's window again.
    ASSERT_TRUE(Eventually([&] {
        editor.idle();
        return focus() != window;
    }));
    editor.fx.state.automations.clear();
    tap(XK_5);
    tap(XK_Return);
    settle(editor, window);
    EXPECT_TRUE(editor.fx.state.automations.empty());
}

TEST_P(EditorKeys, TheSizeMenuAtTheRightEdgeStaysInsideAndEscapeClosesIt) {
    Editor editor(GetParam());
    const Window window = openEditor(editor);
    const Picture closed = settle(editor, window);
    // A spot of the chassis near the right edge, between the icons and the chart.
    movePointer(window, EditorWidth - 8, 50);
    button(3, true);
    button(3, false);
    sync();
    Picture open;
    ASSERT_TRUE(Eventually([&] {
        open = settle(editor, window);
        return open != closed;
    }));
    save(open, "size-menu-edge.png");
    // The menu's right frame lies inside the panel: a column left of the edge changed.
    int changedColumn = -1;
    for (int x = EditorWidth - 1; x >= 0 && changedColumn < 0; --x)
        for (int y = 0; y < EditorHeight; ++y)
            if (open.at(x, y) != closed.at(x, y)) {
                changedColumn = x;
                break;
            }
    EXPECT_GE(changedColumn, EditorWidth - 8);  // reaches up to the edge, moved left to fit
    ASSERT_TRUE(Eventually([&] {
        editor.idle();
        return focus() == window;
    }));
    tap(XK_Escape);
    EXPECT_TRUE(idleUntilShown(editor, window, closed));
}

INSTANTIATE_TEST_SUITE_P(Builds, EditorKeys, ::testing::ValuesIn(orveltest::kBuilds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
