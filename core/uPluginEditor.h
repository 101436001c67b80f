// The editor adaptor: answers the host's editor requests for one effect and
// owns the editor window while it is open.
#pragma once

#include <functional>
#include <memory>

#include "AEffEditor.h"
#include "NativeWindow.h"

namespace orvel {

class APlugin;
class TPluginEditorWindow;

class APluginEditor : public vst2::AEffEditor {
public:
    using WindowFactory = std::function<std::unique_ptr<os::NativeWindow>(const os::WindowOptions&)>;

    explicit APluginEditor(APlugin* effect);
    ~APluginEditor() override;

    bool getRect(vst2::ERect** rect) override;
    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    void update() override;

    bool isOpen() const { return IsOpen; }
    TPluginEditorWindow* window() const { return Window.get(); }
    // Where windows come from: the system's by default, a headless one in tests.
    void setWindowFactory(WindowFactory factory) { windowFactory = std::move(factory); }

private:
    APlugin& plugin();

    vst2::ERect EditorRect{0, 0, 478, 645};
    bool IsOpen = false;
    std::unique_ptr<TPluginEditorWindow> Window;
    WindowFactory windowFactory;
};

}  // namespace orvel
