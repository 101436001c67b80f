// The about box: a modal panel drawn over the whole editor with the product's
// text and an OK button. While it is shown it takes every click.
#pragma once

#include <string>
#include <vector>

#include "platform/gui/Control.h"
#include "platform/gui/Font.h"

namespace orvel {

class AboutPanel : public gui::Control {
public:
    // Drawn at `scale` percent of its 100 % size.
    explicit AboutPanel(int scale = 100);

    // Shows the text (lines separated by carriage returns, long ones wrapped to the
    // box, which grows to fit them within the panel) until OK is clicked.
    void Open(const std::string& text);
    void Close();
    bool IsOpen() const { return Visible(); }
    const std::vector<std::string>& Lines() const { return lines; }
    // The OK button and the box, in form coordinates.
    gui::Rect OkButton() const;
    gui::Rect Box() const;
    const gui::Font& TextFont() const { return font; }

    void Paint(gui::Canvas& canvas) override;
    void MouseUp(gui::MouseButton button, gui::ShiftState shift, int x, int y) override;

private:
    int LineHeight() const;
    int Px(int length) const;

    const int scale;

    std::vector<std::string> lines;
    gui::Font font;
};

}  // namespace orvel
