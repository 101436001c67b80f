// A one-line text field laid over the form: the text with a caret, edited by
// keys. While open it takes every mouse press on the form: a press outside the
// field closes it without applying (as Escape does); Enter raises OnEnter. A
// problem set by its owner is shown in the field instead of the text, until the
// next key that edits.
#pragma once

#include <functional>
#include <string>

#include "platform/gui/Control.h"
#include "platform/gui/Font.h"

namespace gui {

class TextField : public Control {
public:
    TextField();

    gui::Font Font{"Arial", 12, clBlack, false};
    gui::Color Background = clWhite;
    gui::Color Frame = Rgb(40, 90, 200);
    gui::Color ProblemColor = Rgb(190, 0, 0);
    gui::Color Selection = Rgb(170, 200, 245);  // behind selected text

    // Raised by Enter with the text; the owner closes the field or sets a problem.
    std::function<void(TextField& sender, const std::string& text)> OnEnter;
    // Raised when the field closes without applying (Escape, a press elsewhere).
    std::function<void(TextField& sender)> OnCancel;

    // Opens the field over `box` (form coordinates) with `text` selected (the first
    // character typed replaces it), widened to fit what it shows and kept inside `area`, which it then takes
    // all input in.
    void Open(const Rect& box, const std::string& text, const Rect& area);
    void Close();
    bool IsOpen() const { return Visible(); }

    const std::string& Text() const { return text; }
    std::size_t Caret() const { return caret; }
    bool AllSelected() const { return selected; }
    // Shown instead of the text until the next edit; the empty text clears it.
    void SetProblem(const std::string& problem);
    const std::string& Problem() const { return problem; }
    // The field's box, in form coordinates.
    Rect FieldRect() const { return field; }

    // A key while open: edits, Enter, Escape; `typed` is the UTF-8 character of
    // Key::Character. False for keys the field does not use.
    bool KeyDown(Key key, const std::string& typed);

    void Paint(Canvas& canvas) override;
    void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;

private:
    // Sizes the box to what it shows, within the area.
    void Layout();

    std::string text, problem;
    std::size_t caret = 0;  // a byte offset at a character's start
    bool selected = false;  // the whole text
    Rect box, area, field;
};

}  // namespace gui
