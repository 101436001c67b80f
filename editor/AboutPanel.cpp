#include "editor/AboutPanel.h"

#include "editor/PanelLayout.h"
#include "platform/gui/Draw.h"

namespace orvel {
namespace {

constexpr int BoxWidth = 420, BoxHeight = 130;
constexpr int ButtonWidth = 72, ButtonHeight = 22;

}  // namespace

AboutPanel::AboutPanel(int scale) : scale(scale), font{"Arial", Px(12), gui::Rgb(230, 230, 230), false} {
    SetBounds(0, 0, panel::ScaledWidth(scale), panel::ScaledHeight(scale));
    SetVisible(false);
}

void AboutPanel::Open(const std::string& text) {
    lines.clear();
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    SetVisible(true);
    Invalidate();
}

void AboutPanel::Close() { SetVisible(false); }

int AboutPanel::Px(int length) const { return artwork::Scaled(length, scale); }

gui::Rect AboutPanel::Box() const {
    const int width = Px(BoxWidth), height = Px(BoxHeight);
    return gui::Rect::FromSize((Width() - width) / 2, (Height() - height) / 2, width, height);
}

gui::Rect AboutPanel::OkButton() const {
    const gui::Rect box = Box();
    const int width = Px(ButtonWidth), height = Px(ButtonHeight);
    return gui::Rect::FromSize(box.Left + (box.Width() - width) / 2, box.Bottom - height - Px(12), width,
                               height);
}

void AboutPanel::Paint(gui::Canvas& canvas) {
    // Dim the panel, then a dark box with a light frame, the text and the button.
    for (int y = canvas.Clip.Top; y < canvas.Clip.Bottom; ++y) {
        gui::Color* row = canvas.Target.Row(y);
        for (int x = canvas.Clip.Left; x < canvas.Clip.Right; ++x)
            row[x] = gui::Blend(row[x], gui::clBlack, 150);
    }
    const gui::Rect box = Box();
    gui::FillRect(canvas.Target, box, gui::Rgb(28, 28, 30), canvas.Clip);
    gui::FrameRect(canvas.Target, box, gui::Rgb(150, 150, 155), canvas.Clip);
    int y = box.Top + Px(14);
    const int lineHeight = gui::MetricsOf(font).LineHeight() + Px(2);
    for (const std::string& line : lines) {
        if (!line.empty()) {
            const int x = box.Left + (box.Width() - gui::TextWidth(line, font)) / 2;
            canvas.Glyphs.DrawText(canvas.Target, x, y, line, font, canvas.Clip);
        }
        y += lineHeight;
    }
    const gui::Rect ok = OkButton();
    gui::FillRect(canvas.Target, ok, gui::Rgb(62, 62, 66), canvas.Clip);
    gui::FrameRect(canvas.Target, ok, gui::Rgb(190, 190, 195), canvas.Clip);
    const gui::Font okFont{"Arial", Px(12), gui::clWhite, true};
    const int tx = ok.Left + (ok.Width() - gui::TextWidth("OK", okFont)) / 2;
    const int ty = ok.Top + (ok.Height() - gui::MetricsOf(okFont).LineHeight()) / 2;
    canvas.Glyphs.DrawText(canvas.Target, tx, ty, "OK", okFont, canvas.Clip);
}

void AboutPanel::MouseUp(gui::MouseButton button, gui::ShiftState, int x, int y) {
    if (button == gui::MouseButton::Left && OkButton().Contains(x + Left(), y + Top())) Close();
}

}  // namespace orvel
