#include "uPluginEditor.h"

#include "uPlugin.h"

namespace orvel {

APluginEditor::APluginEditor(APlugin* effect) : AEffEditor(effect) {}

APluginEditor::~APluginEditor() {
    if (IsOpen) {
        plugin().EditorClosed = true;
        IsOpen = false;
    }
    systemWindow = nullptr;
}

APlugin& APluginEditor::plugin() { return *static_cast<APlugin*>(effect); }

bool APluginEditor::getRect(vst2::ERect** rect) {
    EditorRect = {0, 0, 478, 645};
    *rect = &EditorRect;
    return true;
}

// The editor window arrives with the panel; until then no window is offered.
bool APluginEditor::open(void*) { return false; }

void APluginEditor::close() {
    if (!IsOpen) return;
    IsOpen = false;
    plugin().EditorClosed = true;
}

void APluginEditor::idle() {
    if (plugin().EditorClosed || !IsOpen) return;
    if (takeUpdate()) update();
}

void APluginEditor::update() {}

}  // namespace orvel
