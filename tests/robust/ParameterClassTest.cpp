// Every parameter index with every class of value a host may send: values are
// clamped to 0..1 (NaN to 0), invalid indices change nothing, and every text
// the plug-in writes stays inside the length the interface allows.
#include <cfloat>
#include <climits>
#include <cstring>

#include "tests/robust/Rig.h"

using namespace robust;

namespace {

const float kValues[] = {0.0f,   1.0f,    0.5f,  -1.0f,   2.0f,     NAN,        INFINITY, -INFINITY,
                         1e-40f, -1e-40f, -0.0f, FLT_MAX, -FLT_MAX, 1.0000001f, 0.33f};

// What a stored value must be: above 1 becomes 1, below 0 and NaN become 0.
float Clamped(float v) {
    if (std::isnan(v) || v < 0.0f) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// Calls a text request into a buffer with guard bytes on both sides. Checks
// that nothing outside the first `allowed` bytes changed, and that a written
// text ends within them.
constexpr size_t Guard = 64, Room = 512;
void CheckText(Instance& fx, int32_t opcode, int32_t index, intptr_t value, size_t allowed) {
    SCOPED_TRACE(::testing::Message() << "opcode " << opcode << " index " << index);
    for (unsigned char fill : {0xA5, 0x00}) {
        std::vector<unsigned char> buf(Guard + Room + Guard, 0x5A);
        std::memset(buf.data() + Guard, fill, Room);
        const std::vector<unsigned char> before = buf;
        fx.dispatch(opcode, index, value, buf.data() + Guard);
        for (size_t i = 0; i < buf.size(); ++i) {
            if (i < Guard || i >= Guard + allowed) {
                ASSERT_EQ(buf[i], before[i]) << "byte " << long(i) - long(Guard);
            }
        }
        if (fill == 0x00) {
            EXPECT_LT(strnlen(reinterpret_cast<char*>(buf.data() + Guard), Room), allowed);
        }
    }
}

// Texts of one parameter: display and label at most 8 characters, names 9.
void CheckParameterTexts(Instance& fx, int32_t index) {
    CheckText(fx, vst2::effGetParamDisplay, index, 0, vst2::kVstMaxParamStrLen + 1);
    CheckText(fx, vst2::effGetParamLabel, index, 0, vst2::kVstMaxParamStrLen + 1);
    CheckText(fx, vst2::effGetParamName, index, 0, 10);
}

class Parameters : public orveltest::PerBuild {};

TEST_P(Parameters, EveryIndexEveryValueClass) {
    Instance fx(build());
    const int32_t P = build().params;
    for (int32_t i = 0; i < P; ++i)
        for (float v : kValues) {
            SCOPED_TRACE(::testing::Message() << "index " << i << " value " << v);
            std::vector<float> others(static_cast<size_t>(P));
            for (int32_t j = 0; j < P; ++j) others[size_t(j)] = fx.get(j);
            fx.set(i, v);
            const float got = fx.get(i);
            ASSERT_EQ(got, Clamped(v));
            ASSERT_FALSE(std::signbit(got) && got != 0.0f);
            for (int32_t j = 0; j < P; ++j) {
                if (j != i) {
                    ASSERT_EQ(fx.get(j), others[size_t(j)]) << "parameter " << j << " changed";
                }
            }
            CheckParameterTexts(fx, i);
            // The value set again from what was read back is stored unchanged.
            fx.set(i, got);
            ASSERT_EQ(fx.get(i), got);
        }
}

TEST_P(Parameters, InvalidIndicesChangeNothing) {
    Instance fx(build());
    const int32_t P = build().params;
    std::vector<float> before(static_cast<size_t>(P));
    for (int32_t j = 0; j < P; ++j) before[size_t(j)] = fx.get(j);
    for (int32_t index : {-1, P, P + 1, 99, INT_MAX, INT_MIN}) {
        for (float v : kValues) fx.set(index, v);
        for (int32_t j = 0; j < P; ++j) ASSERT_EQ(fx.get(j), before[size_t(j)]) << "after index " << index;
        const float got = fx.get(index);
        EXPECT_TRUE(got >= 0.0f && got <= 1.0f) << "index " << index;
        if (index >= P) {
            EXPECT_EQ(got, fx.get(P - 1));
        }
        CheckParameterTexts(fx, index);
    }
}

TEST_P(Parameters, ProgramAndInstanceTextsStayInTheirBuffers) {
    Instance fx(build());
    const std::string longName(300, 'x');
    fx.dispatch(vst2::effSetProgramName, 0, 0, const_cast<char*>(longName.c_str()));
    CheckText(fx, vst2::effGetProgramName, 0, 0, vst2::kVstMaxProgNameLen + 1);
    for (int32_t index : {0, build().programs - 1, build().programs, -1, INT_MAX})
        for (intptr_t category : {-1, 0, 1})
            CheckText(fx, vst2::effGetProgramNameIndexed, index, category, vst2::kVstMaxProgNameLen + 1);
    CheckText(fx, vst2::effGetEffectName, 0, 0, vst2::kVstMaxEffectNameLen + 1);
    CheckText(fx, vst2::effGetVendorString, 0, 0, vst2::kVstMaxVendorStrLen + 1);
    CheckText(fx, vst2::effGetProductString, 0, 0, vst2::kVstMaxProductStrLen + 1);
    for (int32_t pin : {-1, 0, 1, 2, INT_MAX})
        CheckText(fx, vst2::effGetOutputProperties, pin, 0, sizeof(vst2::VstPinProperties));
}

ORVEL_FOR_EACH_BUILD(Parameters);

}  // namespace
