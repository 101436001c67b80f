#include "formats/vst2/uPluginEditor.h"

#include "editor/EditorScale.h"
#include "editor/PanelLayout.h"
#include "formats/vst2/uPlugin.h"

namespace orvel {
namespace {

// A host's key as the window's listener takes it.
os::KeyEvent KeyOf(const vst2::VstKeyCode& key, bool down) {
    os::KeyEvent event;
    event.down = down;
    auto character = [&](char c) {
        event.code = os::KeyCode::Character;
        event.text[0] = c;
    };
    switch (key.virt) {
    case vst2::VKEY_RETURN:
    case vst2::VKEY_ENTER: event.code = os::KeyCode::Enter; break;
    case vst2::VKEY_ESCAPE: event.code = os::KeyCode::Escape; break;
    case vst2::VKEY_BACK: event.code = os::KeyCode::Backspace; break;
    case vst2::VKEY_DELETE: event.code = os::KeyCode::Delete; break;
    case vst2::VKEY_LEFT: event.code = os::KeyCode::Left; break;
    case vst2::VKEY_RIGHT: event.code = os::KeyCode::Right; break;
    case vst2::VKEY_HOME: event.code = os::KeyCode::Home; break;
    case vst2::VKEY_END: event.code = os::KeyCode::End; break;
    case vst2::VKEY_ADD: character('+'); break;
    case vst2::VKEY_SUBTRACT: character('-'); break;
    case vst2::VKEY_DECIMAL: character('.'); break;
    default:
        if (key.virt >= vst2::VKEY_NUMPAD0 && key.virt <= vst2::VKEY_NUMPAD9)
            character(static_cast<char>('0' + key.virt - vst2::VKEY_NUMPAD0));
        else if (key.virt == 0 && key.character >= 0x20 && key.character < 0x7f)
            character(static_cast<char>(key.character));
    }
    return event;
}

}  // namespace

APluginEditor::APluginEditor(APlugin* effect) : AEffEditor(effect), windowFactory(os::CreateNativeWindow) {}

APluginEditor::~APluginEditor() { close(); }

APlugin& APluginEditor::plugin() const { return *static_cast<APlugin*>(effect); }

bool APluginEditor::getRect(vst2::ERect** rect) {
    const int scale = PendingScale ? *PendingScale
                      : View       ? Scale
                      : FixedScale ? *FixedScale
                                   : EditorScaleInForce(nullptr);
    EditorRect = {0, 0, static_cast<int16_t>(panel::ScaledHeight(scale)),
                  static_cast<int16_t>(panel::ScaledWidth(scale))};
    *rect = &EditorRect;
    return true;
}

bool APluginEditor::open(void* ptr) {
    if (View) return true;
    // A window that cannot be made (no parent, no display) leaves the editor
    // closed; without a parent the panel is not even built.
    if (ptr == nullptr) return false;
    return openAt(ptr, FixedScale ? *FixedScale : EditorScaleInForce(ptr));
}

bool APluginEditor::openAt(void* ptr, int scale) {
    Scale = scale;
    View = CreateEditorView<Build>(ptr, *this, windowFactory, Scale);
    if (!View) return false;
    systemWindow = ptr;
    postUpdate();
    return true;
}

void APluginEditor::close() {
    PendingScale.reset();
    if (!View) return;
    View.reset();
    systemWindow = nullptr;
}

void APluginEditor::idle() {
    if (View) View->idle(takeUpdate());
    // A new size the host took: the panel is laid out anew at it, in the same parent.
    // Here and not in the window's own handlers, which must not destroy their window.
    if (View && PendingScale) {
        const int scale = *PendingScale;
        void* parent = systemWindow;
        close();
        openAt(parent, scale);
    }
}

int32_t APluginEditor::onKeyDown(const vst2::VstKeyCode& key) { return passKey(key, true); }

int32_t APluginEditor::onKeyUp(const vst2::VstKeyCode& key) { return passKey(key, false); }

int32_t APluginEditor::passKey(const vst2::VstKeyCode& key, bool down) {
    // -1, as the base answers: the key is not used, and the host keeps it.
    if (!View) return -1;
    return View->key(KeyOf(key, down)) ? 1 : -1;
}

void APluginEditor::update() {
    if (View) View->showParameters();
}

float APluginEditor::parameter(int index) const { return plugin().core().parameter(index); }

void APluginEditor::automate(int index, float value) { plugin().setParameterAutomated(index, value); }

void APluginEditor::beginEdit(int index) { plugin().beginEdit(index); }

void APluginEditor::endEdit(int index) { plugin().endEdit(index); }

float APluginEditor::outputLevel(int channel) const { return plugin().outputLevel(channel); }

int32_t APluginEditor::currentProgram() const { return plugin().currentProgram(); }

bool APluginEditor::reopenAtScale(int percent) {
    if (!View) return false;
    // Set first: a host may ask for the editor's size while it resizes its window.
    PendingScale = percent;
    if (!plugin().sizeWindow(panel::ScaledWidth(percent), panel::ScaledHeight(percent))) PendingScale.reset();
    return PendingScale.has_value();
}

}  // namespace orvel
