// The editor inside a Win32 host window, driven through the DLL's dispatcher and
// window messages as a Windows host drives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "editor/PanelLayout.h"
#include "tests/win32/Win32Host.h"

namespace orveltest {
namespace {

namespace panel = orvel::panel;

// The class name the editor's window is registered under; ClassRegistered looks it up per module,
// so the tests can see when the plug-in registers and unregisters it.
constexpr const char* EditorClass = "OrvelEditorWindow";
// The build whose editor class the tests below find in OrvelS.dll.
const BuildInfo& Stereo = kBuilds[1];

// Knob 0 (Gain1, parameter 0 of the stereo build) at its centre.
constexpr int KnobX = panel::Knob[0].Left + panel::KnobSize / 2;
// Every press below starts at this point, so only parameter 0 can move.
constexpr int KnobY = panel::Knob[0].Top + panel::KnobSize / 2;

// The value a knob sends after a press: the position rescaled to max, then moved
// up by `up` pixels and clamped to the travel.
float KnobValueAfter(float before, int max, int up) {
    // The stored value is first rounded to a whole step of the travel, then moved and clamped. For
    // example, 0.5 with max 100 gives start 50, and up 20 gives 70, that is 0.7. Up 400 clamps to
    // 100, that is 1.0. A Shift drag uses max 1000: 0.43 gives 430, plus 13 gives 443, that is
    // 0.443.
    const double start = std::nearbyint(static_cast<double>(before) * max);
    const double position = std::fmin(std::fmax(start + up, 0.0), max);
    // The callers compare this with EXPECT_EQ, not with a tolerance, so the rounding in these
    // casts decides whether a step passes.
    return static_cast<float>(static_cast<long double>(position) / max);
}

// GetClassInfoExA succeeds only for a class registered by the given module. A null name means the
// test program's own module.
bool ClassRegistered(const char* library) {
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    return GetClassInfoExA(GetModuleHandleA(library), EditorClass, &info) != 0;
}

// The rectangle comes back through the pointer argument. Round 0 asks before the editor is open
// and round 1 after, and both must give the same 645 x 478 panel.
TEST(Win32Editor, RectBeforeAndAfterOpenIsThePanelSize) {
    Instance plugin(Stereo);
    HostFrame frame;
    for (int round = 0; round < 2; ++round) {
        vst2::ERect* rect = nullptr;
        EXPECT_EQ(plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->top, 0);
        EXPECT_EQ(rect->left, 0);
        EXPECT_EQ(rect->bottom, 478);
        EXPECT_EQ(rect->right, 645);
        if (round == 0) {
            ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
        }
    }
    plugin.dispatch(vst2::effEditClose);
}

TEST(Win32Editor, OpenMakesOneBorderlessChildAtTheFramesCorner) {
    Instance plugin(Stereo);
    HostFrame frame;
    ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
    // A second open on the same frame still answers 1.
    EXPECT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);  // already open: nothing new
    Idle(plugin);
    const HWND child = frame.child();
    ASSERT_NE(child, nullptr);
    // A null next sibling means the frame holds exactly one child window, so the second open
    // created nothing.
    EXPECT_EQ(GetWindow(child, GW_HWNDNEXT), nullptr) << "a second open made a second window";
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    EXPECT_STREQ(name, EditorClass);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_FALSE(style & (WS_BORDER | WS_CAPTION | WS_THICKFRAME));
    RECT client{}, placed{};
    GetClientRect(child, &client);
    EXPECT_EQ(client.right, 645);
    EXPECT_EQ(client.bottom, 478);
    GetWindowRect(child, &placed);
    // The window rectangle is in screen coordinates. A RECT is laid out as two POINTs, hence the
    // count 2, and mapping it into the frame's client coordinates gives the child's offset within
    // the frame.
    MapWindowPoints(nullptr, frame.handle(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    // The class belongs to the plug-in's module, not to the host's program.
    EXPECT_TRUE(ClassRegistered("OrvelS.dll"));
    // Null names the host's executable, which must not own the class.
    EXPECT_FALSE(ClassRegistered(nullptr));

    plugin.dispatch(vst2::effEditClose);
    EXPECT_EQ(frame.child(), nullptr);
    // Closing the only editor unregisters the class from the DLL.
    EXPECT_FALSE(ClassRegistered("OrvelS.dll"));
    Idle(plugin);  // after close: nothing, and no crash
}

TEST(Win32Editor, OpenOnSomethingThatIsNoWindowMakesNothing) {
    Instance plugin(Stereo);
    // A null parent, and a value that names no window. Each open is followed by an idle call and a
    // close, which must cope with there being no editor.
    for (void* parent : {static_cast<void*>(nullptr), reinterpret_cast<void*>(0x1234)}) {
        plugin.dispatch(vst2::effEditOpen, 0, 0, parent);
        Idle(plugin);
        plugin.dispatch(vst2::effEditClose);
    }
    // Neither failed open left the class registered.
    EXPECT_FALSE(ClassRegistered("OrvelS.dll"));
}

// Presses, drags and a Ctrl-click on knob 0 as window messages, one after another;
// each step's value follows from the value before it.
TEST(Win32Editor, MouseMessagesTurnAKnob) {
    Instance plugin(Stereo);
    HostFrame frame;
    ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
    Idle(plugin);
    const HWND child = frame.child();
    ASSERT_NE(child, nullptr);

    // up is in pixels toward the top of the window, and negative means down. max is the number of
    // pixels for the full range. modifiers are added to each message's wParam.
    struct Step {
        const char* what;
        WPARAM modifiers;
        int up;
        int max;
        bool ctrlClick;
    };
    // The order matters: each step starts from the value the previous one left.
    const Step steps[] = {
        {"drag up 20", 0, 20, 100, false},
        {"drag down 7", 0, -7, 100, false},
        {"fine drag up 13 with Shift", MK_SHIFT, 13, 1000, false},
        {"drag up past the window's top edge", 0, 400, 100, false},
        {"Ctrl-click: the middle", MK_CONTROL, 0, 100, true},
        {"drag down far below the travel", 0, -300, 100, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const float before = plugin.get(0);
        if (step.ctrlClick) {
            // A Ctrl-click resets the knob to 0.5 whatever the value was before.
            Click(child, KnobX, KnobY, step.modifiers);
            EXPECT_FLOAT_EQ(plugin.get(0), 0.5f);
        } else {
            SendMouse(child, WM_LBUTTONDOWN, MK_LBUTTON | step.modifiers, KnobX, KnobY);
            EXPECT_EQ(GetCapture(), child) << "no capture during the drag";
            // The 3-pixel sideways offset is not part of KnobValueAfter, so a match also shows
            // that horizontal movement is ignored.
            SendMouse(child, WM_MOUSEMOVE, MK_LBUTTON | step.modifiers, KnobX + 3, KnobY - step.up);
            SendMouse(child, WM_LBUTTONUP, step.modifiers, KnobX + 3, KnobY - step.up);
            EXPECT_EQ(GetCapture(), nullptr) << "capture kept after the release";
            // Exact equality: the editor must produce the same float as the helper computes.
            EXPECT_EQ(plugin.get(0), KnobValueAfter(before, step.max, step.up));
        }
        // An idle call between steps lets any queued messages from the step run before the next
        // value is read.
        Idle(plugin);
    }
    plugin.dispatch(vst2::effEditClose);
}

TEST(Win32Editor, PointerIsAHandOverClickAreasOnly) {
    Instance plugin(Stereo);
    HostFrame frame;
    ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
    Idle(plugin);
    const HWND child = frame.child();
    const struct {
        const char* where;
        int x, y;
        LPCSTR cursor;
    } places[] = {
        {"logo", panel::Logo.Left + 10, panel::Logo.Top + 10, IDC_HAND},
        {"knob", KnobX, KnobY, IDC_ARROW},
        {"manual", panel::UsersManual.Left + 5, panel::UsersManual.Top + 5, IDC_HAND},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.where);
        SendMouse(child, WM_MOUSEMOVE, 0, place.x, place.y);
        // WM_SETCURSOR with HTCLIENT and WM_MOUSEMOVE is what Windows sends after the pointer
        // moves. The editor sets the cursor in answer, after the preceding move has told it where
        // the pointer is.
        SendMessageA(child, WM_SETCURSOR, reinterpret_cast<WPARAM>(child),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // LoadCursor with a null instance returns the shared system cursor, so the comparison is
        // of handles.
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, place.cursor));
    }
    plugin.dispatch(vst2::effEditClose);
}

// The editor as a host shows it, against the headless rendering of the snapshot
// tool in the same state: program 5, 48 kHz, ten blocks of the tool's square
// wave processed before the editor opens, two idle calls.
TEST(Win32Editor, WindowShowsThePanelAsTheHeadlessRendering) {
    int width = 0, height = 0;
    // ORVEL_SNAPSHOT_PNG is a path supplied by the build. ReadPng returns empty when the file
    // cannot be decoded.
    const std::vector<std::uint32_t> expected = ReadPng(ORVEL_SNAPSHOT_PNG, width, height);
    ASSERT_FALSE(expected.empty()) << "no snapshot at " << ORVEL_SNAPSHOT_PNG;
    ASSERT_EQ(width, 645);
    ASSERT_EQ(height, 478);

    Instance plugin(Stereo);
    plugin.dispatch(vst2::effSetProgram, 0, 5);
    plugin.dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    // The program, sample rate and activation are set before any processing, matching the snapshot
    // state.
    plugin.dispatch(vst2::effMainsChanged, 0, 1);
    std::vector<float> in(4800), left(4800), right(4800);
    // i / 40 alternates every 40 samples between -0.25 and +0.25: a period of 80 samples, which is
    // 600 Hz at 48 kHz.
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.25f * ((i / 40) % 2 ? 1.0f : -1.0f);
    // Both input channels read the same buffer.
    float* ins[2] = {in.data(), in.data()};
    float* outs[2] = {left.data(), right.data()};
    // Ten blocks of 4800 samples make 48000 samples, one second at 48 kHz.
    for (int block = 0; block < 10; ++block) plugin.effect->processReplacing(plugin.effect, ins, outs, 4800);

    HostFrame frame;
    ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
    Idle(plugin);
    Idle(plugin);
    const HWND child = frame.child();
    ASSERT_NE(child, nullptr);
    // UpdateWindow paints any invalid region now, so the BitBlt capture copies a painted window.
    UpdateWindow(child);
    for (Capture how : {Capture::Print, Capture::Copy}) {
        SCOPED_TRACE(how == Capture::Print ? "PrintWindow" : "BitBlt of the window");
        const std::vector<std::uint32_t> shown = Picture(child, width, height, how);
        // Picture returns an empty vector when the capture fails, which this size check catches.
        ASSERT_EQ(shown.size(), expected.size());
        int differing = 0, firstX = -1, firstY = -1;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == expected[i]) continue;
            if (differing++ == 0) {
                // The index runs row by row. For example, i = 1300 with width 645 gives x = 10, y
                // = 2.
                firstX = static_cast<int>(i % width);
                firstY = static_cast<int>(i / width);
            }
        }
        EXPECT_EQ(differing, 0) << "first at (" << firstX << ", " << firstY << ")";
    }
    plugin.dispatch(vst2::effEditClose);
}

// The user's stored size, value Scale under HKEY_CURRENT_USER\Software\Tolvern Audio\Orvel,
// for the life of the object.
class StoredScale {
public:
    // If the key cannot be opened for writing, key stays null and stored() reports false. The
    // REG_SZ length includes the terminating null, hence strlen + 1.
    explicit StoredScale(const char* percent) {
        if (RegCreateKeyExA(HKEY_CURRENT_USER, Key, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
            ERROR_SUCCESS)
            key = nullptr;
        else
            RegSetValueExA(key, "Scale", 0, REG_SZ, reinterpret_cast<const BYTE*>(percent),
                           static_cast<DWORD>(std::strlen(percent) + 1));
    }
    // Only the Scale value is deleted; the key itself is left in place.
    ~StoredScale() {
        if (key == nullptr) return;
        RegDeleteValueA(key, "Scale");
        RegCloseKey(key);
    }
    // Copying is disabled so the key handle is closed exactly once.
    StoredScale(const StoredScale&) = delete;
    StoredScale& operator=(const StoredScale&) = delete;
    bool stored() const { return key != nullptr; }

private:
    static constexpr const char* Key = "Software\\Tolvern Audio\\Orvel";
    HKEY key = nullptr;
};

// The editor's picture at the size in force, printed by its window, and the window's size.
std::vector<std::uint32_t> OpenAndPrint(const BuildInfo& build, int& width, int& height) {
    // Each call uses a fresh instance and frame, both destroyed on return, so each open starts the
    // editor anew.
    Instance plugin(build);
    HostFrame frame;
    vst2::ERect* rect = nullptr;
    EXPECT_EQ(plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
    Idle(plugin);
    Idle(plugin);
    RECT client{};
    GetClientRect(frame.child(), &client);
    width = client.right;
    height = client.bottom;
    // The rectangle asked for before the open must equal the client size of the window that was
    // actually opened.
    EXPECT_EQ(rect->right - rect->left, width) << "the rectangle answered is the window's size";
    EXPECT_EQ(rect->bottom - rect->top, height);
    std::vector<std::uint32_t> picture = Picture(frame.child(), width, height, Capture::Print);
    plugin.dispatch(vst2::effEditClose);
    return picture;
}

// A stored 200 wins over the window's DPI: the window measures the 645 x 478 panel
// twice over, and its picture is drawn anew, not the 100 % one with every pixel doubled.
TEST(Win32Editor, StoredSize200OpensTwiceAsLargeAndDrawnAnew) {
    int width = 0, height = 0;
    const std::vector<std::uint32_t> at100 = OpenAndPrint(Stereo, width, height);
    ASSERT_EQ(width, 645);
    ASSERT_EQ(height, 478);

    // The value stays stored until the end of the test, when the destructor deletes it.
    const StoredScale choice("200");
    ASSERT_TRUE(choice.stored());
    const std::vector<std::uint32_t> at200 = OpenAndPrint(Stereo, width, height);
    ASSERT_EQ(width, 2 * 645);
    ASSERT_EQ(height, 2 * 478);
    ASSERT_EQ(at200.size(), std::size_t(width) * height);
    long differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += at200[std::size_t(y) * width + x] != at100[std::size_t(y / 2) * 645 + x / 2];
    // More than 1 % must differ: 1290 x 956 / 100 = 12332 pixels, so a plain pixel-doubling of the
    // 100 % picture fails.
    EXPECT_GT(differing, long(width) * height / 100);
}

// Both instances come from the same library, so both windows use one class registration.
TEST(Win32Editor, TwoEditorsAtOnceShareTheClassUntilTheLastCloses) {
    Instance first(Stereo), second(Stereo);
    HostFrame frame1, frame2;
    ASSERT_EQ(first.dispatch(vst2::effEditOpen, 0, 0, frame1.handle()), 1);
    ASSERT_EQ(second.dispatch(vst2::effEditOpen, 0, 0, frame2.handle()), 1);
    Idle(first);
    Idle(second);
    ASSERT_NE(frame1.child(), nullptr);
    ASSERT_NE(frame2.child(), nullptr);

    // Input to one editor reaches its own effect only.
    const float untouched = second.get(0);
    const float before = first.get(0);
    // Drag moves up 2, 5, 7 and then 10 pixels. The expected value is that of a single 10-pixel
    // move, so only the total displacement may count.
    Drag(frame1.child(), KnobX, KnobY, 10);
    EXPECT_EQ(first.get(0), KnobValueAfter(before, 100, 10));
    EXPECT_EQ(second.get(0), untouched);

    first.dispatch(vst2::effEditClose);
    // With the second window still open, the class must stay registered.
    EXPECT_TRUE(ClassRegistered("OrvelS.dll")) << "the class went with the first of two windows";
    Drag(frame2.child(), KnobX, KnobY, 10);
    Idle(second);
    // The second knob was not touched by the first drag, so it starts from its own earlier value.
    EXPECT_EQ(second.get(0), KnobValueAfter(untouched, 100, 10));
    second.dispatch(vst2::effEditClose);
    EXPECT_FALSE(ClassRegistered("OrvelS.dll"));

    // And again from the start.
    ASSERT_EQ(first.dispatch(vst2::effEditOpen, 0, 0, frame1.handle()), 1);
    EXPECT_NE(frame1.child(), nullptr);
    first.dispatch(vst2::effEditClose);
}

TEST(Win32Editor, EditorsOfTwoLibrariesLiveSideBySide) {
    // kBuilds[0] and kBuilds[2] are the libraries Orvel.dll and OrvelM.dll. Each registers the
    // class in its own module, so closing one leaves the other's in place.
    Instance dual(kBuilds[0]), mono(kBuilds[2]);
    HostFrame frame1, frame2;
    ASSERT_EQ(dual.dispatch(vst2::effEditOpen, 0, 0, frame1.handle()), 1);
    ASSERT_EQ(mono.dispatch(vst2::effEditOpen, 0, 0, frame2.handle()), 1);
    EXPECT_TRUE(ClassRegistered("Orvel.dll"));
    EXPECT_TRUE(ClassRegistered("OrvelM.dll"));
    dual.dispatch(vst2::effEditClose);
    EXPECT_FALSE(ClassRegistered("Orvel.dll"));
    EXPECT_TRUE(ClassRegistered("OrvelM.dll"));
    mono.dispatch(vst2::effEditClose);
}

TEST(Win32Editor, HostDestroyingItsFrameFirstLeavesCloseHarmless) {
    Instance plugin(Stereo);
    HostFrame frame;
    ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, frame.handle()), 1);
    Idle(plugin);
    // Destroying the parent frame also destroys the editor's child window before the plug-in is
    // told anything. The idle and close that follow must still succeed and still unregister the
    // class.
    frame.destroy();
    Idle(plugin);
    plugin.dispatch(vst2::effEditClose);
    EXPECT_FALSE(ClassRegistered("OrvelS.dll"));
}

}  // namespace
}  // namespace orveltest
