#include "host/EffectRecord.h"

#include "host/TextMatch.h"

namespace vst2host {

std::string EffectRecord::text(int32_t opcode, int32_t index) {
    // Far larger than any limit: plug-ins that overrun the conventional sizes stay harmless.
    char buf[512] = {};
    Dispatch(e, opcode, index, 0, buf);
    buf[sizeof buf - 1] = 0;
    return AsUtf8(buf);
}

std::string EffectRecord::shownValue(int32_t index) {
    const std::string display = Trimmed(text(vst2::effGetParamDisplay, index));
    const std::string label = Trimmed(text(vst2::effGetParamLabel, index));
    if (label.empty() || (display.size() >= label.size() &&
                          display.compare(display.size() - label.size(), label.size(), label) == 0))
        return display;
    return display + " " + label;
}

std::string EffectRecord::programName(int32_t index) {
    char buf[512] = {};
    if (Dispatch(e, vst2::effGetProgramNameIndexed, index, 0, buf) != 0) {
        buf[sizeof buf - 1] = 0;
        return AsUtf8(buf);
    }
    // Without indexed names: select the program, read its name, select the old one again.
    const int32_t current = currentProgram();
    selectProgram(index);
    std::string name = text(vst2::effGetProgramName);
    selectProgram(current);
    return name;
}

int32_t EffectRecord::findParameter(const std::string& name) {
    int32_t folded = -1, foldedCount = 0;
    for (int32_t i = 0; i < e->numParams; ++i) {
        const std::string n = Trimmed(parameterName(i));
        if (n == name) return i;
        if (Folded(n) == Folded(name)) {
            if (foldedCount++ == 0) folded = i;
        }
    }
    return foldedCount == 1 ? folded : -1;
}

std::vector<std::string> EffectRecord::namesLike(const std::string& name) {
    std::vector<std::string> like;
    const std::string folded = Folded(name);
    for (int32_t i = 0; i < e->numParams && !folded.empty(); ++i) {
        const std::string n = Trimmed(parameterName(i));
        if (Folded(n).compare(0, folded.size(), folded) == 0) like.push_back(n);
    }
    return like;
}

}  // namespace vst2host
