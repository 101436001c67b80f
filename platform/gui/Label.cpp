/*
 * Repaints on every property change; a change of caption, font or AutoSize also recomputes the
 * size from the text's width and line height.
 */
#include "platform/gui/Label.h"

namespace gui {

void Label::SetCaption(const std::string& text) {
    if (text == caption) return;
    caption = text;
    Changed();
}

void Label::SetFont(const gui::Font& value) {
    font = value;
    Changed();
}

void Label::SetColor(gui::Color value) {
    color = value;
    Invalidate();
}

void Label::SetTransparent(bool value) {
    transparent = value;
    Invalidate();
}

void Label::SetAlignment(gui::Alignment value) {
    alignment = value;
    Invalidate();
}

void Label::SetAutoSize(bool value) {
    autoSize = value;
    Changed();
}

void Label::Changed() {
    Invalidate();
    // Invalidates before resizing, so the area at the old size is repainted as well.
    if (autoSize) SetBounds(Left(), Top(), TextWidth(caption, font), MetricsOf(font).LineHeight());
}

void Label::Paint(Canvas& canvas) {
    if (!transparent) canvas.Target.FillRect(Rect::Intersect(canvas.Clip, BoundsRect()), color);
    // This is negative when the text is wider than the label; centred or right-aligned text then
    // starts left of the label and is clipped. Example: width 100 and text 60 put centred text at
    // Left()+20.
    const int free = Width() - TextWidth(caption, font);
    const int x = Left() + (alignment == Alignment::Left     ? 0
                            : alignment == Alignment::Center ? free / 2
                                                             : free);
    canvas.Glyphs.DrawText(canvas.Target, x, Top(), caption, font, canvas.Clip);
}

}  // namespace gui
