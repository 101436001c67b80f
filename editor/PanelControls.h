// The panel's controls as a table: each row names a control, says what kind it
// is, where it lies on the 100 % panel, its picture, its Tag and its handler.
// AddControl makes a row's control on the form at the editor's size; the parts
// of the editor find their controls afterwards by name.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/artwork/Artwork.h"
#include "editor/artwork/ScaledLength.h"
#include "model/SelectedBuild.h"
#include "platform/gui/Form.h"
#include "platform/gui/Image.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

enum class ControlKind {
    Background,  // the chassis picture under everything
    Knob,        // a dial: the row's picture is its face, the pointer is drawn on it; handler: its change
    ValueBox,    // a label in the display's colours, 11-pixel type, showing its name until set
    SmallLabel,  // the same in 9-pixel type
    ChartLabel,  // the chart's scale caption (9-pixel type), drawn beneath the curves
    Lamp,        // a selector lamp: the row's picture is the lit lamp, dark until lit
    Switch,      // a micro switch: the row's picture is the lit switch, dark until lit
    ClickArea,   // a part of the artwork that takes clicks; no picture, hand pointer
    Chart,       // the response chart in its style; handler: its zoom and its undoing
    MeterCover,  // a black cover over a meter bar, anchored at its top
};

// A control's place on the 100 % panel: pixels from the top-left corner, and size.
struct PanelPlace {
    int Left, Top, Width, Height;
};

// A click, or a knob's change.
using ControlHandler = std::function<void(gui::Control& sender)>;

struct ControlRow {
    std::string Name;
    ControlKind Kind;
    PanelPlace Place;
    std::optional<artwork::ImageIndex> Image;
    int Tag = 0;
    ControlHandler Handler;  // may be empty
};

// A handler calling part.handler(sender), the sender as the handler's control type.
template <class Part, class Sender>
ControlHandler Call(Part& part, void (Part::*handler)(Sender&)) {
    return [&part, handler](gui::Control& sender) { (part.*handler)(static_cast<Sender&>(sender)); };
}

// Positions and lengths of the 100 % panel at a size in percent.
struct PanelScale {
    int Percent;
    int Px(int length) const { return artwork::Scaled(length, Percent); }
    // The length from start to start + length, so that neighbours meet without gaps.
    int PxSpan(int start, int length) const { return Px(start + length) - Px(start); }
};

// Adds the row's control to the form, placed and drawn at `scale` with `images`.
gui::Control& AddControl(gui::Form& form, PanelScale scale, const gui::ImageList& images,
                         const ControlRow& row);

// The form's control named `name`, as T; throws std::logic_error when there is none of that type.
template <class T>
T& FindControl(const gui::Form& form, const std::string& name) {
    for (const auto& c : form.Controls())
        if (c->Name == name)
            if (T* t = dynamic_cast<T*>(c.get())) return *t;
    throw std::logic_error("the panel has no control " + name);
}

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
