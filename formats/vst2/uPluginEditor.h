// The editor adaptor: answers the host's editor requests for one effect and
// owns the editor window while it is open.
#pragma once

#include <memory>
#include <optional>

#include "effect/EditorView.h"
#include "platform/vst2/AEffEditor.h"

namespace orvel {

class APlugin;

class APluginEditor : public vst2::AEffEditor, private EffectLink {
public:
    using WindowFactory = EditorView::WindowFactory;

    explicit APluginEditor(APlugin* effect);
    ~APluginEditor() override;

    // The window's size at the size in force (the open editor's size while it is open).
    bool getRect(vst2::ERect** rect) override;
    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    void update() override;
    // Keys the host passes: used (1) only while the editor's text field or size menu is open, else -1.
    int32_t onKeyDown(const vst2::VstKeyCode& key) override;
    int32_t onKeyUp(const vst2::VstKeyCode& key) override;

    // The editor is open exactly while its window exists.
    bool isOpen() const { return View != nullptr; }
    EditorView* view() const { return View.get(); }
    // The size the editor opens at: the size in force (the stored choice, else the
    // desktop's) by default, or one of 100, 150, 200 percent for tools and tests.
    void setScale(std::optional<int> scale) { FixedScale = scale; }
    // Where windows come from: the system's by default, a headless one in tests.
    void setWindowFactory(WindowFactory factory) { windowFactory = std::move(factory); }

private:
    APlugin& plugin() const;
    float parameter(int index) const override;
    void automate(int index, float value) override;
    void beginEdit(int index) override;
    void endEdit(int index) override;
    float outputLevel(int channel) const override;
    int32_t currentProgram() const override;
    bool reopenAtScale(int percent) override;
    bool openAt(void* parent, int scale);
    int32_t passKey(const vst2::VstKeyCode& key, bool down);

    vst2::ERect EditorRect{};  // filled by getRect
    int Scale = 100;           // the open editor's size in percent
    std::optional<int> FixedScale;
    std::optional<int> PendingScale;  // the size the host took, for the next idle's reopening
    std::unique_ptr<EditorView> View;
    WindowFactory windowFactory;
};

}  // namespace orvel
