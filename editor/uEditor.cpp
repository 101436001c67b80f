/*
 * Builds and runs the editor window. The constructor composes the parts in member order, adds
 * every control from the control table and brings the parts to their initial state. Only then does
 * it create the native window and hand it the form's pixels. Host calls arrive through idle, key
 * and mouse; each translates the event or refreshes values, then ends in Show, which paints the
 * form and invalidates the changed rectangles of the native window. The native window may be
 * absent or dropped, so every use of it here checks it first.
 */
#include "editor/uEditor.h"

#include "editor/ControlTable.h"
#include "editor/PanelImages.h"
#include "editor/PanelLayout.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {
namespace {

// Host modifier bits map one to one onto the form's shift flags; any other bits are dropped.
gui::ShiftState ShiftOf(unsigned modifiers) {
    gui::ShiftState s = 0;
    if (modifiers & os::ModShift) s |= gui::ssShift;
    if (modifiers & os::ModCtrl) s |= gui::ssCtrl;
    if (modifiers & os::ModDouble) s |= gui::ssDouble;
    return s;
}

// Any button other than right or middle is treated as left.
gui::MouseButton ButtonOf(os::MouseButton b) {
    return b == os::MouseButton::Right    ? gui::MouseButton::Right
           : b == os::MouseButton::Middle ? gui::MouseButton::Middle
                                          : gui::MouseButton::Left;
}

// Keys outside this list become Other.
gui::Key KeyOf(os::KeyCode code) {
    switch (code) {
    case os::KeyCode::Character: return gui::Key::Character;
    case os::KeyCode::Enter: return gui::Key::Enter;
    case os::KeyCode::Escape: return gui::Key::Escape;
    case os::KeyCode::Backspace: return gui::Key::Backspace;
    case os::KeyCode::Delete: return gui::Key::Delete;
    case os::KeyCode::Left: return gui::Key::Left;
    case os::KeyCode::Right: return gui::Key::Right;
    case os::KeyCode::Home: return gui::Key::Home;
    case os::KeyCode::End: return gui::Key::End;
    case os::KeyCode::Other: break;
    }
    return gui::Key::Other;
}

}  // namespace

TPluginEditorWindow::TPluginEditorWindow(void* parent, EffectLink& effect, const WindowFactory& factory,
                                         int scale)
    : ScalePercent((artwork::SizeSlot(scale), scale)),
      Effect(effect),
      ProgramIndex(effect.currentProgram()),
      form(panel::ScaledWidth(scale), panel::ScaledHeight(scale)),
      Sets(effect, ProgramIndex),
      Response(Sets),
      Surface(effect, Sets, Response),
      Meters(PanelScale{scale}),
      Links(window, scale),
      Size(effect, Links, scale),
      Entry(Surface, scale) {
    // The set callbacks refresh the surface: a change of active set re-shows it, and a recall
    // updates every control.
    Sets.OnSetChanged = [this] { Surface.ShowActiveSet(); };
    Sets.OnRecalled = [this] { Surface.UpdateControls(); };
    CreateControls();
    FormCreate();
    // The native window is created last, after FormCreate, so its first bitmap shows the
    // initialised form. A null result leaves the editor without a window and Created() false.
    window = factory(os::WindowOptions{parent, form.Width(), form.Height(), this});
    if (window) {
        // Painting once first fills the canvas with the whole panel; the native window is then
        // given its first row, size and stride.
        form.Paint();
        const gui::Bitmap& canvas = form.Canvas();
        window->setBitmap({canvas.Row(0), canvas.Width(), canvas.Height(), canvas.Stride()});
    }
}

TPluginEditorWindow::~TPluginEditorWindow() {
    window.reset();  // the native window goes before the pixels it shows
}

void TPluginEditorWindow::CreateControls() {
    form.Color = gui::clSilver;
    const gui::ImageList& images = DIBImageList1(ScalePercent);
    // Every control row is added at the panel scale with the image list for ScalePercent before
    // any part attaches to the form.
    for (const ControlRow& row : PanelControlTable({Surface, Sets, Response, Meters, Links}))
        AddControl(form, PanelScale{ScalePercent}, images, row);
    Sets.Attach(form);
    Response.Attach(form);
    Surface.Attach(form);
    Meters.Attach(form);
    Entry.Attach(form);
    Links.Attach(form);  // the about panel over every control
    Size.Attach(form);
}

void TPluginEditorWindow::FormCreate() {
    Response.FormCreate();
    Sets.FormCreate();
    Surface.FormCreate();
    Meters.FormCreate();
}

void TPluginEditorWindow::FormPaint() { form.InvalidateAll(); }

void TPluginEditorWindow::Idle() {
    // The surface's gesture timing advances with the current time on each idle, before anything is
    // painted.
    Surface.Tick(EditGesture::Clock::now());
    Show();
    if (!window) return;
    window->pump();
    // A window whose display went away is let go; the editor stays open without it.
    if (window->lost()) window.reset();
}

void TPluginEditorWindow::Show() {
    // form.Paint returns the rectangles it redrew, and each is passed to the native window to be
    // shown.
    for (const gui::Rect& r : form.Paint())
        if (window) window->invalidate({r.Left, r.Top, r.Right, r.Bottom});
    if (window) window->takeKeyFocus(Entry.IsOpen() || Size.IsOpen());
}

bool TPluginEditorWindow::key(const os::KeyEvent& event) {
    // Only while a field or the menu is open; a release where its press was used
    // (Enter and Escape close what took them).
    if (!event.down) {
        // Example: Enter pressed in an open field sets KeyDownUsed, and the field closes. At the
        // release nothing is open, yet the release is still reported used. The flag is then
        // cleared.
        const bool used = KeyDownUsed || Entry.IsOpen() || Size.IsOpen();
        KeyDownUsed = false;
        return used;
    }
    // This is decided before the key is handled, because Enter or Escape may close the field or
    // menu while it is handled.
    KeyDownUsed = Entry.IsOpen() || Size.IsOpen();
    if (Entry.IsOpen())
        Entry.Key(KeyOf(event.code), event.text);
    else if (event.code == os::KeyCode::Escape)
        Size.Escape();
    Show();
    return KeyDownUsed;
}

void TPluginEditorWindow::mouse(const os::MouseEvent& event) {
    const gui::ShiftState shift = ShiftOf(event.modifiers);
    switch (event.action) {
    case os::MouseAction::Down:
        Surface.EndGesture();  // a press begins another gesture
        form.MouseDown(ButtonOf(event.button), shift, event.x, event.y);
        break;
    case os::MouseAction::Up: form.MouseUp(ButtonOf(event.button), shift, event.x, event.y); break;
    case os::MouseAction::Move: form.MouseMove(shift, event.x, event.y); break;
    case os::MouseAction::Wheel: form.MouseWheel(shift, event.x, event.y, event.notches); break;
    }
    // After each event the pointer follows the form's cursor: a hand where the form asks for
    // HandPoint, an arrow elsewhere.
    if (window)
        window->setCursor(form.CursorShape() == gui::Cursor::HandPoint ? os::PointerShape::Hand
                                                                       : os::PointerShape::Arrow);
    Show();
}

void TPluginEditorWindow::showParameters() {
    // Every host parameter is copied into the compare sets' snapshot, then the controls are
    // refreshed from it.
    float* snapshot = Sets.Snapshot();
    for (int i = 0; i < N; ++i) snapshot[i] = Effect.parameter(i);
    Surface.UpdateControls();
}

void TPluginEditorWindow::idle(bool parametersChanged) {
    // The program index is refreshed on every idle, whether or not the parameters changed.
    ProgramIndex = Effect.currentProgram();
    if (parametersChanged) showParameters();
    // The levels of all audio channels are gathered on each idle and handed to the meters before
    // Idle paints.
    float levels[Build::NumChannels];
    for (int c = 0; c < Build::NumChannels; ++c) levels[c] = Effect.outputLevel(c);
    ShowLevels(levels);
    Idle();
}

}  // namespace ORVEL_BUILD_NAMESPACE

template <>
std::unique_ptr<EditorView> CreateEditorView<Build>(void* parent, EffectLink& effect,
                                                    const EditorView::WindowFactory& factory, int scale) {
    auto window = std::make_unique<TPluginEditorWindow>(parent, effect, factory, scale);
    // If the native window could not be created, the editor is destroyed here and the host
    // receives null.
    if (!window->Created()) return nullptr;
    return window;
}

}  // namespace orvel
