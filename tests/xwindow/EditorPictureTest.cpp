// The editor window as a host embeds it: its place and size in the parent, and
// its pixels, which must equal the headless rendering of the same state written
// by the orvel-snapshot-<build> tool.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/gui/Png.h"
#include "tests/xwindow/EditorHost.h"

extern char** environ;

using namespace xwindow;

namespace {

class EditorPicture : public XHost, public ::testing::WithParamInterface<orveltest::BuildInfo> {};

// Runs the build's snapshot tool for `program` and decodes its PNG.
Picture ToolPicture(const char* build, int program) {
    const std::string tool = std::string(ORVEL_TOOL_DIR) + "/orvel-snapshot-" + build;
    const std::string out =
        ::testing::TempDir() + "xwindow-" + build + "-" + std::to_string(program) + ".png";
    const std::string programText = std::to_string(program);
    char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(out.c_str()),
                    const_cast<char*>(programText.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv, environ) != 0) return {};
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::ifstream file(out, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    std::remove(out.c_str());
    const std::optional<gui::Bitmap> bitmap = gui::DecodePng(bytes.data(), bytes.size());
    if (!bitmap) return {};
    Picture picture{bitmap->Width(), bitmap->Height(), {}};
    for (int y = 0; y < bitmap->Height(); ++y)
        for (int x = 0; x < bitmap->Width(); ++x) picture.rgb.push_back(bitmap->Pixel(x, y) & 0xffffff);
    return picture;
}

TEST_P(EditorPicture, RectangleBeforeOpenThenAMappedChildAtTheParentsCorner) {
    orveltest::Instance fx(GetParam());
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(fx.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, EditorHeight);
    EXPECT_EQ(rect->right, EditorWidth);

    const Window parent = makeParent(20, 30);
    ASSERT_EQ(fx.dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))),
              1);
    fx.dispatch(vst2::effEditIdle);
    const Window editor = editorIn(parent);
    ASSERT_NE(editor, 0u);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, editor, &attributes));
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, rect->right - rect->left);
    EXPECT_EQ(attributes.height, rect->bottom - rect->top);
    EXPECT_EQ(attributes.map_state, IsViewable);

    // A second open keeps the one window; close leaves the parent empty.
    EXPECT_EQ(fx.dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(parent))),
              1);
    fx.dispatch(vst2::effEditIdle);
    EXPECT_EQ(children(parent), std::vector<Window>{editor});
    fx.dispatch(vst2::effEditClose);
    sync();
    EXPECT_TRUE(children(parent).empty());
    ASSERT_EQ(fx.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right, EditorWidth);
}

// The snapshot tool loads the program, processes 10 blocks of a square wave at
// 48 kHz (so that the meters show a level), opens the editor and idles twice.
// The host here does the same through the library, so both show one state.
TEST_P(EditorPicture, ScreenshotEqualsTheHeadlessRendering) {
    const orveltest::BuildInfo& build = GetParam();
    for (int program : {0, 1, build.programs - 1}) {
        SCOPED_TRACE(program);
        const Picture expected = ToolPicture(build.name, program);
        ASSERT_EQ(expected.width, EditorWidth) << "the snapshot tool ran and wrote a panel";
        ASSERT_EQ(expected.height, EditorHeight);

        Editor editor(build);
        editor.fx.dispatch(vst2::effSetProgram, 0, program);
        editor.startAudio(48000.0f);
        std::vector<float> square(4800);
        for (std::size_t i = 0; i < square.size(); ++i) square[i] = 0.25f * ((i / 40) % 2 ? 1.0f : -1.0f);
        for (int block = 0; block < 10; ++block) editor.process(square);

        const Window parent = makeParent(0, 0);
        ASSERT_TRUE(editor.open(parent));
        const Window window = editorIn(parent);
        ASSERT_NE(window, 0u);
        EXPECT_TRUE(idleUntilShown(editor, window, expected));
        const Picture shown = screenshot(window);
        int differing = 0;
        for (std::size_t i = 0; i < shown.rgb.size() && i < expected.rgb.size(); ++i)
            differing += shown.rgb[i] != expected.rgb[i];
        EXPECT_EQ(differing, 0);
        editor.close();
        XDestroyWindow(display, parent);
    }
}

ORVEL_FOR_EACH_BUILD(EditorPicture);

}  // namespace
