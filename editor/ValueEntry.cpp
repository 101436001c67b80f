/*
 * Puts one text field on the form and opens it over a knob's value box on a double left press of
 * the knob or the box. Open remembers the knob in KnobIndex, which Entered uses to read the text.
 * A text that is no value shows its problem in the still-open field; a valid one closes the field
 * and is sent to the surface. Attach must run before Open, because Open needs the form and the
 * field.
 */
#include "editor/ValueEntry.h"

#include "editor/PanelControls.h"
#include "editor/PanelLayout.h"
#include "model/TypedKnobValue.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {
namespace {

// The field is wider than the value box, for a unit and a reason.
constexpr int FieldWidth = 56;

// Strips spaces only at both ends, so the field opens on the box's text without surrounding
// padding.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
}

}  // namespace

void ValueEntry::Attach(gui::Form& form) {
    Form = &form;
    Field = &form.Add<gui::TextField>();
    Field->Name = "ValueEntry";
    const PanelScale s{ScalePercent};
    Field->Font = gui::Font{"Arial", s.Px(11), gui::clBlack, false};
    Field->OnEnter = [this](gui::TextField&, const std::string& text) { Entered(text); };
    for (int t = 0; t < ChannelBlockSize; ++t) {
        auto opener = [this, t](gui::Control&, gui::MouseButton button, gui::ShiftState shift, int, int) {
            // A double press is a left press with ssDouble set; every other press is ignored here.
            if (button == gui::MouseButton::Left && (shift & gui::ssDouble)) Open(t);
        };
        Surface.ValueBox(t).OnMouseDown = opener;
        // The knob keeps its own press (Ctrl, Shift); a double press opens the field after it.
        gui::Dial& dial = Surface.Knob(t);
        // The old handler is copied into the lambda before OnMouseDown is replaced; it may be
        // empty, hence the check before calling it.
        dial.OnMouseDown = [opener, pressed = dial.OnMouseDown](gui::Control& sender, gui::MouseButton button,
                                                                gui::ShiftState shift, int x, int y) {
            if (pressed) pressed(sender, button, shift, x, y);
            opener(sender, button, shift, x, y);
        };
    }
}

void ValueEntry::Open(int t) {
    if (t < 0 || t >= ChannelBlockSize || Form == nullptr) return;
    KnobIndex = t;
    const PanelScale s{ScalePercent};
    const panel::Point at = panel::Knob[t];
    // The field is centred on the value box, because half the extra width moves it left. For a box
    // 40 wide, (56 - 40) / 2 = 8 pixels. Positions are worked out at 100 % and each edge is scaled
    // once by s.Px.
    const int left = at.Left + panel::ValueBoxOffset.Left - (FieldWidth - panel::ValueBoxWidth) / 2;
    const gui::Rect box = gui::Rect::FromSize(s.Px(left), s.Px(at.Top + panel::ValueBoxOffset.Top),
                                              s.Px(FieldWidth), s.Px(panel::ValueBoxHeight + 4));
    Field->Open(box, Trimmed(Surface.ValueBox(t).Caption()),
                gui::Rect::FromSize(0, 0, Form->Width(), Form->Height()));
}

bool ValueEntry::Key(gui::Key key, const std::string& typed) {
    return IsOpen() && Field->KeyDown(key, typed);
}

void ValueEntry::Entered(const std::string& text) {
    // Whether the knob currently shows a shelf is passed in, so the same text can read differently
    // for the same knob.
    const TypedKnobValue read = ReadKnobValue(KnobIndex, text, Surface.ShowsShelf(KnobIndex));
    if (!read.problem.empty()) {
        // On a problem the field stays open with the reason shown, and nothing is sent.
        Field->SetProblem(read.problem);
        return;
    }
    Field->Close();
    Surface.SendTypedValue(KnobIndex, read.value);
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
