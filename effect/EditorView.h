// The two sides of the editor's boundary: the effect as the editor window
// reaches it (parameters, automation, levels) and the window as the adaptor
// drives it. The adaptor implements the first; the editor implements the
// second and its creation, so that neither includes the other's headers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/os/NativeWindow.h"

namespace orvel {

class EffectLink {
public:
    virtual float parameter(int index) const = 0;
    // Sets a parameter as the user's own change, for the host to record.
    virtual void automate(int index, float value) = 0;
    // The user begins and ends a gesture on a parameter (a drag, a wheel burst, a
    // click): every automate of that parameter in between belongs to it.
    virtual void beginEdit(int index) = 0;
    virtual void endEdit(int index) = 0;
    virtual float outputLevel(int channel) const = 0;
    virtual int32_t currentProgram() const = 0;
    // Asks the host for the editor's window at another size (in percent); where the
    // host takes it, the editor is opened anew at that size at the next idle. False
    // where the host takes none (the editor then has its new size when next opened).
    virtual bool reopenAtScale(int percent) = 0;

protected:
    ~EffectLink() = default;
};

class EditorView {
public:
    using WindowFactory = std::function<std::unique_ptr<os::NativeWindow>(const os::WindowOptions&)>;

    virtual ~EditorView() = default;
    // Reads every parameter from the effect and shows what changed.
    virtual void showParameters() = 0;
    // One idle of the open editor: the program number, the parameters when
    // they changed, the output levels, then the window's pending input.
    virtual void idle(bool parametersChanged) = 0;
    // A key the host passes on (VST 2 effEditKeyDown/Up); true when the editor used
    // it, which it does only while a text field or the size menu is open.
    virtual bool key(const os::KeyEvent& event) = 0;
};

// The editor window of build B for `effect` as a child of `parent`, drawn at `scale`
// percent (100, 150 or 200); null when no native window can be made (no parent, no
// display). Defined by each build's editor.
template <class B>
std::unique_ptr<EditorView> CreateEditorView(void* parent, EffectLink& effect,
                                             const EditorView::WindowFactory& factory, int scale);

// CreateEditorView of one build, for a format whose code serves several builds.
using EditorMaker = std::unique_ptr<EditorView> (*)(void* parent, EffectLink& effect,
                                                    const EditorView::WindowFactory& factory, int scale);

}  // namespace orvel
