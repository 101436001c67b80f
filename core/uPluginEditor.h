// The editor adaptor: answers the host's editor requests for one effect.
#pragma once

#include "AEffEditor.h"

namespace orvel {

class APlugin;

class APluginEditor : public vst2::AEffEditor {
public:
    explicit APluginEditor(APlugin* effect);
    ~APluginEditor() override;

    bool getRect(vst2::ERect** rect) override;
    bool open(void* ptr) override;
    void close() override;
    void idle() override;
    void update() override;

    bool isOpen() const { return IsOpen; }

private:
    APlugin& plugin();

    vst2::ERect EditorRect{0, 0, 478, 645};
    bool IsOpen = false;
};

}  // namespace orvel
