/*
 * Turns one ControlRow into a gui control on the form. Placed adds the control, copies its Name
 * and Tag, and sets its bounds at the editor's size; AddControl then fits it out for the row's
 * kind. The images come from the caller's list, indexed by the row's ImageIndex.
 */
#include "editor/PanelControls.h"

#include "editor/ChartCaption.h"
#include "editor/ResponseChartStyle.h"
#include "platform/gui/Chart.h"
#include "platform/gui/Dial.h"
#include "platform/gui/ImageControl.h"
#include "platform/gui/Label.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {
namespace {

void Place(gui::Control& c, PanelScale s, const PanelPlace& p) {
    // Width and height come from PxSpan, not Px, so that scaled neighbours meet without rounding
    // gaps.
    c.SetBounds(s.Px(p.Left), s.Px(p.Top), s.PxSpan(p.Left, p.Width), s.PxSpan(p.Top, p.Height));
}

template <class T>
T& Placed(gui::Form& form, PanelScale s, const ControlRow& row) {
    T& c = form.Add<T>();
    c.Name = row.Name;
    c.Tag = row.Tag;
    Place(c, s, row.Place);
    return c;
}

const gui::Image& Picture(const gui::ImageList& images, artwork::ImageIndex i) {
    // The index is used as a position, so the list must hold at least that many images.
    return images[static_cast<size_t>(i)];
}

gui::ImageControl& Image(gui::Form& form, PanelScale s, const gui::ImageList& images, const ControlRow& row) {
    auto& c = Placed<gui::ImageControl>(form, s, row);
    // Rows without an image keep the control's own picture.
    if (row.Image) c.SetPicture(Picture(images, *row.Image));
    c.OnClick = row.Handler;
    return c;
}

template <class T>
T& Text(gui::Form& form, PanelScale s, const ControlRow& row, int fontHeight) {
    auto& l = Placed<T>(form, s, row);
    l.SetFont(gui::Font{"Arial", s.Px(fontHeight), gui::clInfoBk, false});
    l.SetColor(DisplayBackground);
    l.OnClick = row.Handler;
    return l;
}

}  // namespace

gui::Control& AddControl(gui::Form& form, PanelScale s, const gui::ImageList& images, const ControlRow& row) {
    switch (row.Kind) {
    case ControlKind::Background: return Image(form, s, images, row);
    case ControlKind::Knob: {
        auto& dial = Placed<gui::Dial>(form, s, row);
        // A knob row without an image still gets the default face.
        dial.SetFace(Picture(images, row.Image.value_or(artwork::ImageIndex::Drejeknap)));
        dial.SetPointer(Picture(images, artwork::ImageIndex::IndexPointer));
        Place(dial, s, row.Place);  // the face sized the dial to its picture
        // The pointer radius is scaled with integer division: a radius of 20 at 150 % becomes 30.
        dial.PointerRadius = dial.PointerRadius * s.Percent / 100;
        dial.ScalePercent = s.Percent;
        dial.SetMax(100);
        // Adapts the row's Control& handler to the dial's change event; an empty handler is not
        // wired.
        if (row.Handler) dial.OnChange = [handler = row.Handler](gui::Dial& sender) { handler(sender); };
        return dial;
    }
    case ControlKind::ValueBox:
    case ControlKind::SmallLabel: {
        // Type is 11 pixels for value boxes and 9 for small labels, before scaling.
        auto& l = Text<gui::Label>(form, s, row, row.Kind == ControlKind::ValueBox ? 11 : 9);
        l.SetAutoSize(true);
        l.SetCaption(row.Name);
        return l;
    }
    case ControlKind::ChartLabel: return Text<ChartCaption>(form, s, row, 9);
    case ControlKind::Lamp:
    case ControlKind::Switch: {
        gui::ImageControl& c = Image(form, s, images, row);
        // Opacity starts at 0, so the lit picture stays hidden until it is lit.
        c.SetOpacity(0);
        return c;
    }
    case ControlKind::ClickArea: {
        gui::ImageControl& c = Image(form, s, images, row);
        c.Cursor = gui::Cursor::HandPoint;
        return c;
    }
    case ControlKind::Chart: {
        auto& chart = Placed<gui::Chart>(form, s, row);
        StyleResponseChart(chart, s.Percent);
        chart.OnZoom = row.Handler;
        // The same handler serves both zooming and undoing a zoom.
        chart.OnUndoZoom = row.Handler;
        return chart;
    }
    case ControlKind::MeterCover: {
        gui::ImageControl& c = Image(form, s, images, row);
        gui::Image black;
        // The black bitmap takes the control's size after placement, so a cover already has its
        // scaled size here.
        black.Pixels = gui::Bitmap(c.Width(), c.Height(), gui::clBlack);
        c.SetPicture(black);
        return c;
    }
    }
    // Reached only for a kind value outside the enumerators, such as one cast from an integer.
    throw std::logic_error("unknown kind of control " + row.Name);
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
