// The LV2 editor of one build (ORVEL_VARIANT): the VST 2 edition's editor
// window as an X11 child of the host's window. It reaches the plug-in only
// through ports: knob changes go out through the host's write function,
// parameter values and levels come in as port events, so the editor also
// works where the host runs it in another process. The host's scale
// (HostScale.h) sets the size unless the user stored one, and
// the size asked of the host is in the host's units: device pixels over that scale.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "editor/EditorScale.h"
#include "effect/EditorView.h"
#include "formats/lv2/HostScale.h"
#include "formats/lv2/PortLayout.h"
#include "formats/lv2/Uris.h"
#include "model/FactoryPrograms.h"
#include "model/PlainValue.h"
#include "model/SelectedBuild.h"
#include "platform/lv2/Vocabulary.h"

namespace orvel {
namespace {

using Layout = lv2port::Ports<Build>;

// A preset's port value, written in Turtle with eight digits, is within this of the
// program's physical value.
constexpr float ProgramTolerance = 1e-5f;

class Lv2Ui final : private EffectLink {
public:
    static Lv2Ui* create(LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) {
        void* parent = nullptr;
        const LV2UI_Resize* resize = nullptr;
        const LV2UI_Touch* touch = nullptr;
        const LV2_Options_Option* options = nullptr;
        const LV2_URID_Map* map = nullptr;
        for (int i = 0; features != nullptr && features[i] != nullptr; ++i) {
            const std::string uri = features[i]->URI;
            if (uri == LV2_UI__parent) parent = features[i]->data;
            if (uri == LV2_UI__resize) resize = static_cast<const LV2UI_Resize*>(features[i]->data);
            if (uri == LV2_UI__touch) touch = static_cast<const LV2UI_Touch*>(features[i]->data);
            if (uri == LV2_OPTIONS__options)
                options = static_cast<const LV2_Options_Option*>(features[i]->data);
            if (uri == LV2_URID__map) map = static_cast<const LV2_URID_Map*>(features[i]->data);
        }
        if (parent == nullptr || write == nullptr) return nullptr;
        const std::optional<double> hostFactor = lv2host::HostScaleFactor(options, map);
        const std::optional<int> hostScale = hostFactor ? ScaleOfFactor(*hostFactor) : std::nullopt;
        auto ui = std::unique_ptr<Lv2Ui>(new Lv2Ui(write, controller, touch));
        // The host counts in its own units: a host at scale 2 doubles what it is asked.
        const double units = hostScale ? *hostFactor : 1.0;
        auto inHostUnits = [units](int pixels) { return static_cast<int>(std::lround(pixels / units)); };
        int width = 0, height = 0;
        ui->view = CreateEditorView<Build>(
            parent, *ui,
            [&](const os::WindowOptions& asked) {
                os::WindowOptions options = asked;
                options.hostWidth = inHostUnits(asked.width);
                options.hostHeight = inHostUnits(asked.height);
                auto window = os::CreateNativeWindow(options);
                if (window) {
                    *widget = window->nativeHandle();
                    width = options.hostWidth;
                    height = options.hostHeight;
                }
                return window;
            },
            EditorScaleInForce(nullptr, hostScale));
        if (!ui->view) return nullptr;
        if (resize != nullptr) resize->ui_resize(resize->handle, width, height);
        return ui.release();
    }

    // A port's new value, from the plug-in or the host.
    void portEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
        if (format != 0 || size != sizeof(float) || buffer == nullptr) return;
        const float x = *static_cast<const float*>(buffer);
        const int p = static_cast<int>(port);
        if (p >= Layout::ControlBase && p < Layout::LevelBase) {
            const int index = Layout::ParamOf(p);
            values[index] = NormalisedFromPlain(DecodeIndex<Build>(index), x);
            changed = true;
            programUnknown = true;
        } else if (p >= Layout::LevelBase && p < Layout::Count) {
            levels[p - Layout::LevelBase] = x;
        }
    }

    int idle() {
        // LV2 hosts apply a factory preset as port values and do not say which
        // one it was: the values tell it, and RECALL then brings that program
        // back. Edits after it keep the program, as a VST 2 host's program does.
        if (programUnknown) {
            const int match = config::MatchingProgram<Build>(values, ProgramTolerance);
            if (match >= 0) program = match;
            programUnknown = false;
        }
        // Taken before the window's input, whose handlers may change values again.
        const bool show = changed;
        changed = false;
        view->idle(show);
        return 0;
    }

private:
    Lv2Ui(LV2UI_Write_Function w, LV2UI_Controller c, const LV2UI_Touch* t)
        : write(w), controller(c), touch(t) {
        for (int p = 0; p < Build::NumParams; ++p) values[p] = config::FactoryValue<Build>(0, p);
    }

    float parameter(int index) const override {
        return index >= 0 && index < Build::NumParams ? values[index] : 0.0f;
    }
    void automate(int index, float value) override {
        if (index < 0 || index >= Layout::Controls) return;
        values[index] = value;
        changed = true;  // the panel shows its own change, whether or not the host echoes it
        const float plain = PlainValue(DecodeIndex<Build>(index), value);
        write(controller, static_cast<uint32_t>(Layout::ControlOf(index)), sizeof plain, 0, &plain);
    }
    // Gestures reach hosts that offer ui:touch; the others record the writes alone.
    void beginEdit(int index) override { grab(index, true); }
    void endEdit(int index) override { grab(index, false); }
    void grab(int index, bool grabbed) {
        if (touch == nullptr || touch->touch == nullptr || index < 0 || index >= Layout::Controls) return;
        touch->touch(touch->handle, static_cast<uint32_t>(Layout::ControlOf(index)), grabbed);
    }
    float outputLevel(int channel) const override {
        return channel >= 0 && channel < Build::NumChannels ? levels[channel] : 0.0f;
    }
    // The factory program the host last applied (0, "Full Reset", at first).
    int32_t currentProgram() const override { return program; }
    // The LV2 editor takes a new size when it is next opened.
    bool reopenAtScale(int) override { return false; }

    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Touch* touch;
    float values[Build::NumParams] = {};
    float levels[Build::NumChannels] = {};
    bool changed = true;
    bool programUnknown = false;
    int32_t program = 0;
    std::unique_ptr<EditorView> view;
};

LV2UI_Handle Instantiate(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) {
    return Lv2Ui::create(write, controller, widget, features);
}
void Cleanup(LV2UI_Handle h) { delete static_cast<Lv2Ui*>(h); }
void PortEvent(LV2UI_Handle h, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
    static_cast<Lv2Ui*>(h)->portEvent(port, size, format, buffer);
}
int Idle(LV2UI_Handle h) { return static_cast<Lv2Ui*>(h)->idle(); }
const void* ExtensionData(const char* uri) {
    static const LV2UI_Idle_Interface idle = {Idle};
    return uri != nullptr && std::string(uri) == LV2_UI__idleInterface ? &idle : nullptr;
}

}  // namespace
}  // namespace orvel

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    static const std::string uri = orvel::lv2uri::Ui<orvel::Build>();
    static const LV2UI_Descriptor d = {uri.c_str(), orvel::Instantiate, orvel::Cleanup, orvel::PortEvent,
                                       orvel::ExtensionData};
    return index == 0 ? &d : nullptr;
}
