/*
 * Guards each call into a plug-in's effect record. Faults that the host's callback finds during a
 * plug-in call are stored by NoteFault, and RaiseNotedFault throws them once that call has
 * returned; Dispatch, get and set raise right after the plug-in answers. RecordFault checks a
 * newly returned record in order: memory first, then the magic, then the functions, then the
 * counts. Texts pass through a large cleared buffer and are checked for an ending and a length
 * before they become UTF-8.
 */
#include "host/EffectRecord.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/Failure.h"
#include "host/Memory.h"
#include "host/TextMatch.h"

namespace vst2host {
namespace {

// faultLock guards noted against NoteFault and RaiseNotedFault running at the same time.
std::mutex faultLock;
std::string noted;

std::string Address(const void* p) {
    char text[40];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

// What a text is, for messages.
std::string TextName(int32_t opcode, int32_t index) {
    const std::string i = std::to_string(index);
    switch (opcode) {
    case vst2::effGetParamName: return "the name of parameter " + i;
    case vst2::effGetParamDisplay: return "the display of parameter " + i;
    case vst2::effGetParamLabel: return "the label of parameter " + i;
    case vst2::effGetProgramName: return "the program's name";
    case vst2::effGetProgramNameIndexed: return "the name of program " + i;
    case vst2::effGetEffectName: return "its name";
    case vst2::effGetVendorString: return "its vendor";
    case vst2::effGetProductString: return "its product";
    default: return "the answer to request " + std::to_string(opcode);
    }
}

// The text in a buffer the plug-in wrote into, checked.
std::string TakeText(std::vector<char>& buf, int32_t opcode, int32_t index) {
    // The buffer starts zeroed, so finding no zero byte means the plug-in wrote over all of it.
    const void* end = std::memchr(buf.data(), 0, buf.size());
    if (end == nullptr)
        throw Failure(ExitPluginFault, "the plug-in filled the whole " + std::to_string(buf.size()) +
                                           "-byte text buffer for " + TextName(opcode, index) +
                                           " without ending the text");
    const size_t length = static_cast<size_t>(static_cast<const char*>(end) - buf.data());
    // A text that ends but is longer than 255 bytes is still a fault, even though it fit in the
    // buffer.
    if (length > kLongestText)
        throw Failure(ExitPluginFault, "the plug-in wrote a " + std::to_string(length) + "-byte text for " +
                                           TextName(opcode, index) + " (a text is at most " +
                                           std::to_string(kLongestText) + " bytes)");
    return AsUtf8(std::string(buf.data(), length));
}

}  // namespace

void NoteFault(const std::string& message) {
    const std::lock_guard<std::mutex> hold(faultLock);
    // Only the first fault is kept until it is raised; later ones are dropped.
    if (noted.empty()) noted = message;
}

void RaiseNotedFault() {
    std::string message;
    {
        const std::lock_guard<std::mutex> hold(faultLock);
        // The swap takes the message and clears noted in one step, and the throw comes after the
        // lock is released.
        message.swap(noted);
    }
    if (!message.empty()) throw Failure(ExitPluginFault, message);
}

std::string RecordFault(const vst2::AEffect* e) {
    // Readable is checked before any field is read, so no field is read from memory that Readable
    // rejects.
    if (!Readable(e, sizeof *e))
        return "the plug-in's entry returned " + Address(e) + ", which points at no effect record";
    if (e->magic != vst2::kEffectMagic)
        return "the plug-in's entry returned a record without the effect magic";
    struct Function {
        const void* address;
        const char* name;
        bool needed;
    };
    const Function functions[] = {
        {reinterpret_cast<const void*>(e->dispatcher), "dispatcher", true},
        {reinterpret_cast<const void*>(e->setParameter), "setParameter", true},
        {reinterpret_cast<const void*>(e->getParameter), "getParameter", true},
        {reinterpret_cast<const void*>(e->process), "process", false},
        {reinterpret_cast<const void*>(e->processReplacing), "processReplacing", false},
    };
    for (const Function& f : functions) {
        // dispatcher, setParameter and getParameter must be present; process or processReplacing
        // may be NULL, but any pointer that is not NULL must pass Executable.
        if (f.address == nullptr && !f.needed) continue;
        if (f.address == nullptr) return std::string("the plug-in's ") + f.name + " is NULL";
        if (!Executable(f.address))
            return std::string("the plug-in's ") + f.name + " (" + Address(f.address) +
                   ") does not point at code";
    }
    if (e->process == nullptr && e->processReplacing == nullptr)
        return "the plug-in has neither process nor processReplacing";
    try {
        // The count accessors throw Failure through Checked when a count is out of range; here
        // that message is returned instead of thrown.
        const EffectRecord record(const_cast<vst2::AEffect*>(e));
        record.inputs();
        record.outputs();
        record.parameters();
        record.programs();
        record.latency();
    } catch (const Failure& f) {
        return f.what();
    }
    return {};
}

intptr_t Dispatch(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    const intptr_t answer = e->dispatcher(e, opcode, index, value, ptr, opt);
    RaiseNotedFault();
    return answer;
}

int32_t EffectRecord::Checked(int32_t count, int32_t most, const char* what) {
    // Accepts 0 to most inclusive: with kMostChannels at 1024, 1024 inputs pass, while 1025 or -1
    // is a fault.
    if (count < 0 || count > most)
        throw Failure(ExitPluginFault, "the plug-in publishes " + std::to_string(count) + " " + what +
                                           " (a host takes 0 to " + std::to_string(most) + ")");
    return count;
}

float EffectRecord::get(int32_t index) {
    const float value = e->getParameter(e, index);
    RaiseNotedFault();
    return value;
}

void EffectRecord::set(int32_t index, float value) {
    e->setParameter(e, index, value);
    RaiseNotedFault();
}

std::string EffectRecord::text(int32_t opcode, int32_t index) {
    // Far larger than any text: plug-ins that overrun the conventional sizes stay harmless.
    std::vector<char> buf(kTextBuffer, 0);
    Dispatch(e, opcode, index, 0, buf.data());
    return TakeText(buf, opcode, index);
}

std::string EffectRecord::shownValue(int32_t index) {
    const std::string display = Trimmed(text(vst2::effGetParamDisplay, index));
    const std::string label = Trimmed(text(vst2::effGetParamLabel, index));
    // The label is added unless the display already ends with it: "-6 dB" with label "dB" stays
    // "-6 dB", while "-6" with "dB" becomes "-6 dB".
    if (label.empty() || (display.size() >= label.size() &&
                          display.compare(display.size() - label.size(), label.size(), label) == 0))
        return display;
    return display + " " + label;
}

std::string EffectRecord::programName(int32_t index) {
    std::vector<char> buf(kTextBuffer, 0);
    // A nonzero answer means the plug-in gave an indexed name.
    if (Dispatch(e, vst2::effGetProgramNameIndexed, index, 0, buf.data()) != 0)
        return TakeText(buf, vst2::effGetProgramNameIndexed, index);
    // Without indexed names: select the program, read its name, select the old one again.
    const int32_t current = currentProgram();
    selectProgram(index);
    std::string name = text(vst2::effGetProgramName);
    selectProgram(current);
    return name;
}

int32_t EffectRecord::findParameter(const std::string& name) {
    int32_t folded = -1, foldedCount = 0;
    for (int32_t i = 0; i < parameters(); ++i) {
        const std::string n = Trimmed(parameterName(i));
        // An exact match wins at once, even after earlier matches that differ only in case.
        if (n == name) return i;
        if (Folded(n) == Folded(name)) {
            if (foldedCount++ == 0) folded = i;
        }
    }
    // Case-only matches count only when there is one: with "Mix" and "MIX", "mix" gives -1, while
    // "MIX" finds index 1 exactly.
    return foldedCount == 1 ? folded : -1;
}

std::vector<std::string> EffectRecord::namesLike(const std::string& name) {
    std::vector<std::string> like;
    const std::string folded = Folded(name);
    // A name whose folded form is empty matches nothing, instead of every parameter.
    for (int32_t i = 0; i < parameters() && !folded.empty(); ++i) {
        const std::string n = Trimmed(parameterName(i));
        if (Folded(n).compare(0, folded.size(), folded) == 0) like.push_back(n);
    }
    return like;
}

}  // namespace vst2host
