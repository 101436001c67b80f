#include "formats/vst3/view/PlugView.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "editor/PanelLayout.h"
#include "formats/vst3/view/ViewScale.h"
#include "formats/vst3/view/ViewTicker.h"
#include "model/BuildSettings.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace orvel::vst3 {
namespace {

using namespace Steinberg;

#ifdef _WIN32
const char* const PlatformType = kPlatformTypeHWND;
#else
const char* const PlatformType = kPlatformTypeX11EmbedWindowID;
#endif

bool IsOurPlatform(FIDString type) { return type != nullptr && std::strcmp(type, PlatformType) == 0; }

bool Is(const TUID iid, const TUID other) { return FUnknownPrivate::iidEqual(iid, other); }

// The view compares the link's values with the shown ones at every tick, up to
// the largest build's count (the link limits or answers indices past its own).
constexpr int WatchedParameters =
    std::max({DualBuild::NumParams, StereoBuild::NumParams, MonoBuild::NumParams});

class PlugView final : public IPlugView, public IPlugViewContentScaleSupport, private EffectLink {
public:
    PlugView(EffectLink& link, EditorMaker editor) : Link(link), MakeEditor(editor) {}
    ~PlugView() { detach(); }

    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override {
        if (object == nullptr) return kInvalidArgument;
        if (Is(iid, FUnknown_iid) || Is(iid, IPlugView_iid))
            *object = static_cast<IPlugView*>(this);
        else if (Is(iid, IPlugViewContentScaleSupport_iid))
            *object = static_cast<IPlugViewContentScaleSupport*>(this);
        else {
            *object = nullptr;
            return kNoInterface;
        }
        addRef();
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return ++References; }
    uint32 PLUGIN_API release() override {
        const uint32 left = --References;
        if (left == 0) delete this;
        return left;
    }

    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override {
        return IsOurPlatform(type) ? kResultTrue : kResultFalse;
    }

    tresult PLUGIN_API attached(void* parent, FIDString type) override {
        if (parent == nullptr || !IsOurPlatform(type)) return kInvalidArgument;
        if (Holder) return kResultFalse;
        if (!Ticker) Ticker = CreateViewTicker(Frame, [this](bool timer) { tick(timer); });
        if (!Ticker) {
            std::fprintf(stderr,
                         "orvel: the host's IPlugFrame offers no Linux::IRunLoop (set before attached);"
                         " the editor runs only from the host's run loop\n");
            return kResultFalse;
        }
        // The panel lives in a holder of our own that stays for the whole attachment,
        // so that a new size never takes the host's embedded child away.
        const int scale = ViewScaleInForce(HostFactor, parent);
        Holder = os::CreateHolderWindow({parent, panel::ScaledWidth(scale), panel::ScaledHeight(scale)});
        if (!Holder) return kResultFalse;
        Parent = parent;
        if (open(scale)) return kResultOk;
        detach();
        return kResultFalse;
    }

    tresult PLUGIN_API removed() override {
        if (!Holder) return kResultFalse;
        detach();
        Ticker.reset();
        return kResultOk;
    }

    tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
    tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API onFocus(TBool) override { return kResultOk; }

    tresult PLUGIN_API getSize(ViewRect* size) override {
        if (size == nullptr) return kInvalidArgument;
        *size = RectAt(shownScale());
        return kResultOk;
    }

    // The host's window has a new size: one of the panel's sizes is opened at the next timer.
    tresult PLUGIN_API onSize(ViewRect* size) override {
        if (size == nullptr) return kInvalidArgument;
        const std::optional<int> scale = ScaleOfSize(size->getWidth(), size->getHeight());
        if (!scale) return kResultFalse;
        if (View && *scale != Scale) Pending = scale;
        return kResultOk;
    }

    tresult PLUGIN_API setFrame(IPlugFrame* frame) override {
        if (frame == Frame) return kResultOk;
        Frame = frame;
        // The run loop is the frame's: an open editor follows the new one (on
        // Windows the window's own timer, frame or not).
        Ticker.reset();
        if (View) {
            Ticker = CreateViewTicker(Frame, [this](bool timer) { tick(timer); });
            if (Ticker && !Ticker->follow(*Window)) Ticker.reset();
        }
        return kResultOk;
    }

    // The panel has three sizes only; other sizes are met through the size menu.
    tresult PLUGIN_API canResize() override { return kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect* rect) override {
        if (rect == nullptr) return kInvalidArgument;
        const ViewRect fixed = RectAt(shownScale());
        rect->right = rect->left + fixed.getWidth();
        rect->bottom = rect->top + fixed.getHeight();
        return kResultTrue;
    }

    tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override {
        if (!std::isfinite(factor) || factor <= 0) return kInvalidArgument;
        HostFactor = factor;
        if (View) {
            const int scale = ViewScaleInForce(HostFactor, Parent);
            if (scale != Scale) requestScale(scale);
        }
        return kResultOk;
    }

private:
    static ViewRect RectAt(int scale) {
        return ViewRect(0, 0, panel::ScaledWidth(scale), panel::ScaledHeight(scale));
    }

    int shownScale() const {
        return Pending ? *Pending : View ? Scale : ViewScaleInForce(HostFactor, Parent);
    }

    // The panel at `scale` in the holder.
    bool open(int scale) {
        os::NativeWindow* made = nullptr;
        View = MakeEditor(
            Holder->nativeHandle(), *this,
            [&made](const os::WindowOptions& options) {
                auto window = os::CreateNativeWindow(options);
                made = window.get();
                return window;
            },
            scale);
        if (!View || made == nullptr || !Ticker->follow(*made)) {
            View.reset();
            Ticker->stop();
            return false;
        }
        Window = made;
        Scale = scale;
        for (int i = 0; i < WatchedParameters; ++i) Shown[i] = Link.parameter(i);
        View->showParameters();
        return true;
    }

    void close() {
        Pending.reset();
        if (Ticker) Ticker->stop();
        View.reset();
        Window = nullptr;
    }

    // The panel and its holder go: the host's window is left as it was.
    void detach() {
        close();
        Holder.reset();
        Parent = nullptr;
    }

    // One idle from the host's loop. A new size is opened only from the timer,
    // outside the handling of the window's input.
    void tick(bool timer) {
        if (!View) return;
        if (Window->lost()) {
            // The X server is gone: nothing more to watch or show.
            Ticker->stop();
            return;
        }
        bool changed = false;
        for (int i = 0; i < WatchedParameters; ++i) {
            const float value = Link.parameter(i);
            if (value != Shown[i]) changed = true;
            Shown[i] = value;
        }
        View->idle(changed);
        if (timer && View && Pending) {
            const int scale = *Pending;
            close();
            if (Holder->resize(panel::ScaledWidth(scale), panel::ScaledHeight(scale), 0, 0)) open(scale);
        }
    }

    // Asks the host for the panel's size at `scale`; the host's onSize (in the call
    // or later) confirms it, and the panel is laid out anew at the next timer.
    bool requestScale(int scale) {
        if (!View || Frame == nullptr) return false;
        Pending = scale;
        ViewRect rect = RectAt(scale);
        if (Frame->resizeView(this, &rect) != kResultTrue) Pending.reset();
        return Pending.has_value();
    }

    float parameter(int index) const override { return Link.parameter(index); }
    void automate(int index, float value) override { Link.automate(index, value); }
    void beginEdit(int index) override { Link.beginEdit(index); }
    void endEdit(int index) override { Link.endEdit(index); }
    float outputLevel(int channel) const override { return Link.outputLevel(channel); }
    int32_t currentProgram() const override { return Link.currentProgram(); }
    bool reopenAtScale(int percent) override { return requestScale(percent); }

    EffectLink& Link;
    EditorMaker MakeEditor;
    std::atomic<uint32> References{1};
    IPlugFrame* Frame = nullptr;
    TickerHandle Ticker;
    std::unique_ptr<EditorView> View;
    os::NativeWindow* Window = nullptr;        // the open view's window
    void* Parent = nullptr;                    // the host's window while attached
    std::unique_ptr<os::HolderWindow> Holder;  // the panel's window's parent while attached
    int Scale = 100;                           // the open view's size in percent
    std::optional<int> Pending;                // the size the host took, opened at the next timer
    std::optional<float> HostFactor;           // the host's content scale factor, once it gave one
    float Shown[WatchedParameters] = {};
};

}  // namespace

IPlugView* CreatePlugView(EffectLink& link, EditorMaker editor) {
    return editor != nullptr ? new PlugView(link, editor) : nullptr;
}

}  // namespace orvel::vst3
