// Base of a plug-in's editor: the object the host's editor requests reach.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/vst2/AEffect.h"

namespace vst2 {

class AudioEffect;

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
    virtual int32_t onKeyDown() { return -1; }
    virtual int32_t onKeyUp() { return -1; }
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
