// The editor's size as a host meets it in a real X server: the size in force
// (the user's stored choice, else GDK_SCALE, else the X resource Xft.dpi, else
// 100 %) in effEditGetRect and in the window, a panel at 200 % drawn anew rather
// than enlarged, and knobs that answer where they are drawn. Each test gets its
// own empty settings folder, no GDK_SCALE and no X resources.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/xwindow/EditorHost.h"

// After the test framework (in EditorHost.h): Xlib's macros would clash with it.
#include <X11/Xatom.h>

using namespace xwindow;

namespace {

// The panel of 645 x 478 at `percent`, halves rounded up.
int Scaled(int length, int percent) { return (length * percent + 50) / 100; }

class EditorScale : public XHost {
protected:
    void SetUp() override {
        XHost::SetUp();
        std::string folder = ::testing::TempDir() + "xwindow-scale-XXXXXX";
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        config = folder;
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        unsetenv("GDK_SCALE");
        setXftDpi(nullptr);
    }
    void TearDown() override {
        unsetenv("GDK_SCALE");
        setXftDpi(nullptr);
        std::filesystem::remove_all(config);
        XHost::TearDown();
    }

    // The user's stored choice, as the settings file holds it; null: none.
    void store(const char* scale) {
        std::filesystem::create_directories(config + "/tolvern-audio");
        std::ofstream file(config + "/tolvern-audio/orvel.conf");
        if (scale != nullptr) file << "[Editor]\nScale=" << scale << "\n";
    }
    // The server's resource database with Xft.dpi set to dpi; null: no resources at all.
    void setXftDpi(const char* dpi) {
        const Window root = DefaultRootWindow(display);
        if (dpi == nullptr) {
            XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
        } else {
            const std::string text = std::string("Xft.dpi:\t") + dpi + "\nXft.antialias:\t1\n";
            XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.c_str()),
                            static_cast<int>(text.size()));
        }
        sync();
    }
    void gdkScale(const char* value) {
        if (value == nullptr)
            unsetenv("GDK_SCALE");
        else
            setenv("GDK_SCALE", value, 1);
    }
    // The editor's window, opened at the size in force in a parent with room for 200 %.
    Window openScaled(Editor& editor) {
        const Window parent = makeParent(0, 0, Scaled(EditorWidth, 200) + 20, Scaled(EditorHeight, 200) + 20);
        EXPECT_TRUE(editor.open(parent));
        editor.idle();
        return editorIn(parent);
    }
    // Idles until two screenshots of the whole window agree.
    Picture settleAt(Editor& editor, Window window, int width, int height) {
        Picture last;
        Eventually([&] {
            editor.idle();
            sync();
            usleep(3000);
            Picture now = screenshot(window, width, height);
            const bool still = now == last;
            last = std::move(now);
            return still;
        });
        return last;
    }

    std::string config;
};

const orveltest::BuildInfo& Stereo() { return orveltest::kBuilds[1]; }

TEST_F(EditorScale, SizeInForceInTheRectangleAndTheWindow) {
    struct Case {
        const char* what;
        const char* stored;  // Scale in the settings; null: no file
        const char* gdk;     // GDK_SCALE; null: unset
        const char* dpi;     // Xft.dpi; null: no resources
        int percent;
    };
    const Case cases[] = {
        {"nothing says: 100 %", nullptr, nullptr, nullptr, 100},
        {"GDK_SCALE=2", nullptr, "2", nullptr, 200},
        {"GDK_SCALE=1 wins over Xft.dpi", nullptr, "1", "192", 100},
        {"Xft.dpi 192", nullptr, nullptr, "192", 200},
        {"Xft.dpi 144", nullptr, nullptr, "144", 150},
        {"Xft.dpi 143.9", nullptr, nullptr, "143.9", 100},
        {"a stored 150 wins over GDK_SCALE=2", "150", "2", nullptr, 150},
        {"a stored 100 wins over Xft.dpi 192", "100", nullptr, "192", 100},
        {"a stored 175 is not a size: the desktop's", "175", "2", nullptr, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(c.stored);
        gdkScale(c.gdk);
        setXftDpi(c.dpi);
        const int width = Scaled(EditorWidth, c.percent), height = Scaled(EditorHeight, c.percent);

        Editor editor(Stereo());
        vst2::ERect* rect = nullptr;
        ASSERT_EQ(editor.fx.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->right - rect->left, width);
        EXPECT_EQ(rect->bottom - rect->top, height);

        const Window window = openScaled(editor);
        ASSERT_NE(window, 0u);
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
        EXPECT_EQ(attributes.width, width);
        EXPECT_EQ(attributes.height, height);
        editor.close();
    }
}

// At 200 % the panel is rendered from its sources: it is not the 100 % picture
// with every pixel doubled.
TEST_F(EditorScale, At200ThePanelIsRenderedNotEnlarged) {
    for (const orveltest::BuildInfo& build : orveltest::kBuilds) {
        SCOPED_TRACE(build.name);
        gdkScale(nullptr);
        Editor small(build);
        const Window smallWindow = openScaled(small);
        ASSERT_NE(smallWindow, 0u);
        const Picture at100 = settleAt(small, smallWindow, EditorWidth, EditorHeight);
        small.close();

        gdkScale("2");
        Editor large(build);
        const Window largeWindow = openScaled(large);
        ASSERT_NE(largeWindow, 0u);
        const int width = Scaled(EditorWidth, 200), height = Scaled(EditorHeight, 200);
        const Picture at200 = settleAt(large, largeWindow, width, height);
        large.close();
        ASSERT_EQ(at200.width, 2 * EditorWidth);
        ASSERT_EQ(at200.height, 2 * EditorHeight);

        Picture doubled{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) doubled.rgb.push_back(at100.at(x / 2, y / 2));
        long differing = 0;
        for (std::size_t i = 0; i < doubled.rgb.size(); ++i) differing += doubled.rgb[i] != at200.rgb[i];
        // Anti-aliased edges of every legend, knob and curve are drawn anew: far more
        // than a few stray pixels differ.
        EXPECT_GT(differing, long(width) * height / 100);
    }
}

// Gain1's knob, at (96, 214) and 49 x 49 on the 100 % panel, lies at twice that
// at 200 %: a drag there moves it one position per 100 % pixel (two window pixels)
// upward, the same hand movement as at 100 %; a drag where it lay at 100 % (inside
// the response chart at 200 %) leaves it alone.
TEST_F(EditorScale, At200AKnobAnswersWhereItIsDrawn) {
    gdkScale("2");
    Editor editor(Stereo());
    const Window window = openScaled(editor);
    ASSERT_NE(window, 0u);
    const int width = Scaled(EditorWidth, 200), height = Scaled(EditorHeight, 200);
    const Area knob{Scaled(96, 200), Scaled(214, 200), Scaled(96 + 49, 200) - Scaled(96, 200),
                    Scaled(214 + 49, 200) - Scaled(214, 200)};
    const Area unscaled{96, 214, 49, 49};
    auto drag = [&](const Area& area, int up) {
        movePointer(window, area.centreX(), area.centreY());
        button(1, true);
        movePointer(window, area.centreX(), area.centreY() - up / 2);
        movePointer(window, area.centreX(), area.centreY() - up);
        button(1, false);
        sync();
    };

    editor.fx.set(0, 0.5f);
    const Picture before = settleAt(editor, window, width, height);
    drag(unscaled, 20);
    settleAt(editor, window, width, height);
    EXPECT_EQ(editor.fx.get(0), 0.5f) << "the knob's place at 100 % is not the knob at 200 %";

    drag(knob, 50);
    EXPECT_TRUE(Eventually([&] {
        editor.idle();
        return editor.fx.get(0) == 0.75f;
    })) << editor.fx.get(0);
    const Picture after = settleAt(editor, window, width, height);
    EXPECT_NE(Crop(before, knob), Crop(after, knob)) << "the pointer moved where the knob is drawn";
    editor.close();
}

}  // namespace
