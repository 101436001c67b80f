// Typed values: a double-click on a knob or its value box opens a text field
// over the value box. Enter reads the text with ReadKnobValue and sends the value
// (a text that is no value says why in the field and changes nothing); Escape or
// a press elsewhere closes the field and changes nothing.
#pragma once

#include <string>

#include "editor/ControlSurface.h"
#include "platform/gui/Form.h"
#include "platform/gui/TextField.h"

namespace orvel {
inline namespace ORVEL_BUILD_NAMESPACE {

class ValueEntry {
public:
    ValueEntry(ControlSurface& surface, int scale) : Surface(surface), ScalePercent(scale) {}

    // Adds the field over every control but the boxes added later, and opens it on
    // a double-click on a knob or a value box.
    void Attach(gui::Form& form);
    // Opens the field for knob t with the value box's text.
    void Open(int t);
    bool IsOpen() const { return Field != nullptr && Field->IsOpen(); }
    // A key while the field is open; false when it is closed or the key is not used.
    bool Key(gui::Key key, const std::string& typed);
    gui::TextField& FieldControl() { return *Field; }
    int Knob() const { return KnobIndex; }

private:
    void Entered(const std::string& text);

    ControlSurface& Surface;
    const int ScalePercent;
    gui::Form* Form = nullptr;
    gui::TextField* Field = nullptr;
    int KnobIndex = -1;
};

}  // namespace ORVEL_BUILD_NAMESPACE
}  // namespace orvel
