#include "editor/AboutPanel.h"

#include <algorithm>

#include "editor/PanelLayout.h"
#include "platform/gui/Draw.h"

namespace orvel {
namespace {

constexpr int BoxWidth = 420, BoxHeight = 130;
constexpr int ButtonWidth = 72, ButtonHeight = 22;
constexpr int TextMargin = 14;    // between the box's frame and its text
constexpr int ButtonMargin = 12;  // below the button

// `line` broken into lines no wider than `width`: after the last blank or slash
// that fits, else after the last character that fits.
std::vector<std::string> Wrapped(const std::string& line, const gui::Font& font, int width) {
    std::vector<std::string> out;
    std::string rest = line;
    while (gui::TextWidth(rest, font) > width) {
        std::size_t fits = 1;
        while (fits < rest.size() &&
               gui::TextWidth(std::string_view(rest).substr(0, fits + 1), font) <= width)
            ++fits;
        // Never inside a UTF-8 character.
        while (fits > 1 && (static_cast<unsigned char>(rest[fits]) & 0xC0) == 0x80) --fits;
        std::size_t cut = fits;
        for (std::size_t i = fits; i > 0; --i)
            if (rest[i - 1] == ' ' || rest[i - 1] == '/') {
                cut = i;
                break;
            }
        std::string head = rest.substr(0, cut);
        while (!head.empty() && head.back() == ' ') head.pop_back();
        out.push_back(head);
        rest.erase(0, cut);
    }
    out.push_back(rest);
    return out;
}

}  // namespace

AboutPanel::AboutPanel(int scale) : scale(scale), font{"Arial", Px(12), gui::Rgb(230, 230, 230), false} {
    SetBounds(0, 0, panel::ScaledWidth(scale), panel::ScaledHeight(scale));
    SetVisible(false);
}

void AboutPanel::Open(const std::string& text) {
    lines.clear();
    // Each line wrapped to the box's width, so that a long path stays inside.
    const int width = Px(BoxWidth) - 2 * Px(TextMargin);
    std::string line;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\r') {
            line += text[i];
            continue;
        }
        for (std::string& part : Wrapped(line, font, width)) lines.push_back(std::move(part));
        line.clear();
    }
    SetVisible(true);
    Invalidate();
}

void AboutPanel::Close() { SetVisible(false); }

int AboutPanel::Px(int length) const { return artwork::Scaled(length, scale); }

int AboutPanel::LineHeight() const { return gui::MetricsOf(font).LineHeight() + Px(2); }

gui::Rect AboutPanel::Box() const {
    // Taller than its usual size where the text needs it, never taller than the panel.
    const int needed = Px(TextMargin) + static_cast<int>(lines.size()) * LineHeight() + Px(ButtonHeight) +
                       Px(TextMargin) + Px(ButtonMargin);
    const int width = Px(BoxWidth), height = std::min(Height(), std::max(Px(BoxHeight), needed));
    return gui::Rect::FromSize((Width() - width) / 2, (Height() - height) / 2, width, height);
}

gui::Rect AboutPanel::OkButton() const {
    const gui::Rect box = Box();
    const int width = Px(ButtonWidth), height = Px(ButtonHeight);
    return gui::Rect::FromSize(box.Left + (box.Width() - width) / 2, box.Bottom - height - Px(ButtonMargin),
                               width, height);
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
    int y = box.Top + Px(TextMargin);
    const int lineHeight = LineHeight();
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
