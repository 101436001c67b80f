// A line of text in a font, on an opaque background colour or transparent,
// optionally sized to its text.
#pragma once

#include <string>

#include "platform/gui/Control.h"
#include "platform/gui/Font.h"

namespace gui {

enum class Alignment { Left, Center, Right };

class Label : public Control {
public:
    const std::string& Caption() const { return caption; }
    void SetCaption(const std::string& text);

    const gui::Font& Font() const { return font; }
    void SetFont(const gui::Font& value);
    // Background colour, unless Transparent.
    gui::Color Color() const { return color; }
    void SetColor(gui::Color value);
    bool Transparent() const { return transparent; }
    void SetTransparent(bool value);
    gui::Alignment Alignment() const { return alignment; }
    void SetAlignment(gui::Alignment value);

    // While on, the label takes the width of its caption and the height of a text line.
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value);

    void Paint(Canvas& canvas) override;

private:
    void Changed();

    std::string caption;
    gui::Font font;
    gui::Color color = clSilver;
    bool transparent = false;
    gui::Alignment alignment = Alignment::Left;
    bool autoSize = true;
};

}  // namespace gui
