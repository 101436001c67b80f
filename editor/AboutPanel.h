// The about box: a modal panel drawn over the whole editor with the product's
// text and an OK button. While it is shown it takes every click.
#pragma once

#include <string>
#include <vector>

#include "Control.h"
#include "Font.h"

namespace orvel {

class AboutPanel : public gui::Control {
public:
    AboutPanel();

    // Shows the text (lines separated by carriage returns) until OK is clicked.
    void Open(const std::string& text);
    void Close();
    bool IsOpen() const { return Visible(); }
    const std::vector<std::string>& Lines() const { return lines; }
    // The OK button, in form coordinates.
    gui::Rect OkButton() const;

    void Paint(gui::Canvas& canvas) override;
    void MouseUp(gui::MouseButton button, gui::ShiftState shift, int x, int y) override;

private:
    gui::Rect Box() const;

    std::vector<std::string> lines;
    gui::Font font{"Arial", 12, gui::Rgb(230, 230, 230), false};
};

}  // namespace orvel
