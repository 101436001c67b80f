/*
 * Edits one line of UTF-8 text over a form. Open stores the box, the area and the text, and sizes
 * the control to the whole area so that it receives every press there. Layout works out the
 * visible field and invalidates it both before and after, so the old and the new place repaint.
 * KeyDown changes the text and the caret, moving the caret by whole characters through Previous
 * and Next, then lays out again. Paint draws the problem in ProblemColor, or else the text with
 * its selection and a one-pixel caret.
 */
#include "platform/gui/TextField.h"

#include <algorithm>

#include "platform/gui/Draw.h"

namespace gui {
namespace {

constexpr int Margin = 3;  // between the frame and the text

// A UTF-8 continuation byte has top bits 10: 0xA9 & 0xC0 is 0x80, while 0xC3 & 0xC0 is 0xC0.
bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// For "aé" (bytes 61 C3 A9) and at = 3, the loop steps to 2 (A9 continues a character) and then to
// 1 (C3 starts one), so it answers 1; at 0 it stays at 0.
std::size_t Previous(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && Continuation(s[at])) --at;
    return at;
}

// At or past the end it answers size, so Delete at the end erases nothing.
std::size_t Next(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && Continuation(s[at])) ++at;
    return at;
}

}  // namespace

TextField::TextField() { SetVisible(false); }

// Reopening while open first invalidates the old field, so its old place repaints; the whole text
// starts selected only when there is any.
void TextField::Open(const Rect& where, const std::string& initial, const Rect& inside) {
    if (IsOpen()) Invalidate(field);
    box = where;
    area = inside;
    text = initial;
    caret = text.size();
    selected = !text.empty();
    problem.clear();
    // The bounds cover the whole area, not only the field, so presses outside the field reach
    // MouseDown and cancel.
    SetBounds(area.Left, area.Top, area.Width(), area.Height());
    SetVisible(true);
    Layout();
}

void TextField::Close() {
    if (!IsOpen()) return;
    Invalidate(field);
    SetVisible(false);
}

void TextField::SetProblem(const std::string& value) {
    problem = value;
    Layout();
}

void TextField::Layout() {
    Invalidate(field);
    const std::string& shown = problem.empty() ? text : problem;
    // With a 40-pixel box, a 100-pixel text and a margin of 3, width = max(40, 100 + 6 + 2) = 108,
    // and left = box.Left + (40 - 108) / 2 = box.Left - 34.
    const int height = std::max(box.Height(), MetricsOf(Font).LineHeight() + 2 * Margin);
    const int width = std::min(area.Width(), std::max(box.Width(), TextWidth(shown, Font) + 2 * Margin + 2));
    // Centred on the box, moved as little as needed to lie inside the area.
    int left = box.Left + (box.Width() - width) / 2;
    int top = box.Top + (box.Height() - height) / 2;
    // The max is applied last, so a field larger than the area is pinned to its left and top
    // edges.
    left = std::max(area.Left, std::min(left, area.Right - width));
    top = std::max(area.Top, std::min(top, area.Bottom - height));
    field = Rect::FromSize(left, top, width, height);
    Invalidate(field);
}

bool TextField::KeyDown(Key key, const std::string& typed) {
    if (!IsOpen()) return false;
    const bool edits = key == Key::Character || key == Key::Backspace || key == Key::Delete;
    if (edits && !problem.empty()) problem.clear();
    // A selected text goes with the first edit; a caret move ends the selection.
    if (selected && key != Key::Enter && key != Key::Escape && key != Key::Other) {
        selected = false;
        if (edits) {
            text.clear();
            caret = 0;
            if (key != Key::Character) {
                Layout();
                return true;
            }
        }
    }
    switch (key) {
    case Key::Enter:
        // The field stays open; its owner decides whether to close it.
        if (OnEnter) OnEnter(*this, text);
        return true;
    case Key::Escape:
        // It closes before OnCancel runs, so the handler sees IsOpen as false.
        Close();
        if (OnCancel) OnCancel(*this);
        return true;
    case Key::Character:
        text.insert(caret, typed);
        caret += typed.size();
        break;
    case Key::Backspace: {
        const std::size_t from = Previous(text, caret);
        text.erase(from, caret - from);
        caret = from;
        break;
    }
    case Key::Delete: text.erase(caret, Next(text, caret) - caret); break;
    case Key::Left: caret = Previous(text, caret); break;
    case Key::Right: caret = Next(text, caret); break;
    case Key::Home: caret = 0; break;
    case Key::End: caret = text.size(); break;
    // Returns without Layout, so the caller may pass the key on.
    case Key::Other: return false;
    }
    Layout();
    return true;
}

void TextField::Paint(Canvas& canvas) {
    FillRect(canvas.Target, field, Background, canvas.Clip);
    FrameRect(canvas.Target, field, Frame, canvas.Clip);
    const int lineHeight = MetricsOf(Font).LineHeight();
    const int x = field.Left + Margin + 1, y = field.Top + (field.Height() - lineHeight) / 2;
    // Text is clipped to inside the one-pixel frame, so long text never paints over it.
    const Rect inner = Rect::Intersect(
        canvas.Clip, Rect::FromSize(field.Left + 1, field.Top + 1, field.Width() - 2, field.Height() - 2));
    if (!problem.empty()) {
        gui::Font red = Font;
        red.Color = ProblemColor;
        canvas.Glyphs.DrawText(canvas.Target, x, y, problem, red, inner);
        return;
    }
    if (selected)
        FillRect(canvas.Target, Rect::FromSize(x, y, TextWidth(text, Font), lineHeight), Selection, inner);
    canvas.Glyphs.DrawText(canvas.Target, x, y, text, Font, inner);
    // The caret always sits at a character's start, so this prefix never splits a character.
    const int caretX = x + TextWidth(std::string_view(text).substr(0, caret), Font);
    FillRect(canvas.Target, Rect::FromSize(caretX, y, 1, lineHeight), Font.Color, inner);
}

void TextField::MouseDown(MouseButton, ShiftState, int x, int y) {
    // The arguments are relative to the control; adding Left() and Top() turns them into form
    // coordinates, as field uses.
    if (field.Contains(x + Left(), y + Top())) return;
    Close();
    if (OnCancel) OnCancel(*this);
}

}  // namespace gui
