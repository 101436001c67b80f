// Base of a plug-in's editor: the object the host's editor requests reach.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/vst2/AEffect.h"

namespace vst2 {

class AudioEffect;

// A key as the host passes it with effEditKeyDown and effEditKeyUp: the character
// (index), a virtual key for keys without one (value) and the modifiers (opt).
struct VstKeyCode {
    int32_t character = 0;
    uint8_t virt = 0;
    uint8_t modifier = 0;
};

// The virtual keys a text field uses, as hosts number them.
enum VirtualKey : uint8_t {
    VKEY_BACK = 1,
    VKEY_RETURN = 4,
    VKEY_ESCAPE = 6,
    VKEY_END = 9,
    VKEY_HOME = 10,
    VKEY_LEFT = 11,
    VKEY_RIGHT = 13,
    VKEY_ENTER = 19,
    VKEY_DELETE = 22,
    VKEY_NUMPAD0 = 24,
    VKEY_NUMPAD9 = 33,
    VKEY_ADD = 35,
    VKEY_SUBTRACT = 37,
    VKEY_DECIMAL = 38,
};

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* effect) : effect(effect) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    // Stores the address of the editor's rectangle through rect; true when it did.
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // Opens the editor inside the host's native parent window.
    virtual bool open(void* ptr) {
        systemWindow = ptr;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual void idle() {
        if (takeUpdate()) update();
    }
    virtual void update() {}
    // May run on any thread: only raises the pending-update flag.
    virtual void postUpdate() { updateFlag.store(1, std::memory_order_release); }
    // 1 when the editor used the key; -1 (the base) when it takes no keys.
    virtual int32_t onKeyDown(const VstKeyCode&) { return -1; }
    virtual int32_t onKeyUp(const VstKeyCode&) { return -1; }
    virtual int32_t setKnobMode(int32_t) { return 0; }
    virtual bool onWheel(float) { return false; }

protected:
    // Lowers the pending-update flag; true when it was raised. The exchange
    // orders the lowering before every later read of the parameters.
    bool takeUpdate() {
        return updateFlag.load(std::memory_order_relaxed) != 0 &&
               updateFlag.exchange(0, std::memory_order_acq_rel) != 0;
    }
    bool updatePending() const { return updateFlag.load(std::memory_order_relaxed) != 0; }

    AudioEffect* effect;
    void* systemWindow = nullptr;

private:
    std::atomic<int32_t> updateFlag{0};
};

}  // namespace vst2
