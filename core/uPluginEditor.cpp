/*
 * Connects the host's editor calls to one editor window. open builds the window through
 * windowFactory, links it to the effect and posts an update. idle then copies the program number
 * and output levels into the window, and refreshes its controls when takeUpdate reports a posted
 * update. close and the destructor drop the window. The effect's EditorClosed flag follows whether
 * a window exists, and idle and update check it before touching the window.
 */
#include "uPluginEditor.h"

#include "uEditor.h"
#include "uPlugin.h"

namespace orvel {

APluginEditor::APluginEditor(APlugin* effect) : AEffEditor(effect), windowFactory(os::CreateNativeWindow) {}

// The effect is only marked closed when a window was actually open.
APluginEditor::~APluginEditor() {
    if (Window) {
        plugin().EditorClosed = true;
        Window.reset();
        systemWindow = nullptr;
    }
}

APlugin& APluginEditor::plugin() { return *static_cast<APlugin*>(effect); }

bool APluginEditor::getRect(vst2::ERect** rect) {
    // Reset on every call, so the host always receives a 478 by 645 rectangle at the origin.
    EditorRect = {0, 0, 478, 645};
    *rect = &EditorRect;
    return true;
}

bool APluginEditor::open(void* ptr) {
    // A second open while one is open succeeds without building another window.
    if (IsOpen) return true;
    // A window that cannot be made (no parent, no display) leaves the editor
    // closed; without a parent the panel is not even built.
    if (ptr == nullptr) return false;
    auto window = std::make_unique<TPluginEditorWindow>(ptr, windowFactory);
    if (!window->Created()) return false;
    // State changes only after the window exists, so a failed open leaves IsOpen false and the
    // effect untouched.
    IsOpen = true;
    systemWindow = ptr;
    Window = std::move(window);
    Window->Plugin = &plugin();
    plugin().EditorClosed = false;
    Window->ProgramIndex = plugin().currentProgram();
    // Posted so that the first idle fills every control from the effect's current values.
    postUpdate();
    return true;
}

void APluginEditor::close() {
    if (!IsOpen) return;
    IsOpen = false;
    plugin().EditorClosed = true;
    Window.reset();
    systemWindow = nullptr;
}

void APluginEditor::idle() {
    if (plugin().EditorClosed || !Window) return;
    Window->ProgramIndex = plugin().currentProgram();
    if (takeUpdate()) update();
    for (int c = 0; c < Build::NumChannels; ++c) Window->Meters.OutputLevel[c] = plugin().outputLevel(c);
    Window->UpdateMeter();
    Window->Idle();
}

void APluginEditor::update() {
    if (plugin().EditorClosed || !Window) return;
    for (int i = 0; i < Build::NumParams; ++i) Window->PluginSnapshot[i] = plugin().ParamValues.value(i);
    Window->UpdateControls();
}

}  // namespace orvel
