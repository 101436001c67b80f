// Saved state: a round trip restores every parameter exactly; a truncated, a
// later version's, another build's or a padded state is refused and changes nothing.
#include <cstring>

#include "tests/vst3/Vst3Rig.h"

namespace vst3test {
namespace {

// Adds nothing to PerBuild; it only names the suite for TEST_P and VST3_FOR_EACH_BUILD.
class State : public PerBuild {};

// Collects the values in list order, bypass and program included, so comparing two lists covers
// every parameter.
std::vector<double> Values(Instance& fx) {
    std::vector<double> v;
    for (int i = 0; i < fx.controller->getParameterCount(); ++i) {
        ParameterInfo info;
        fx.controller->getParameterInfo(i, info);
        v.push_back(fx.controller->getParamNormalized(info.id));
    }
    return v;
}

TEST_P(State, RoundTripRestoresEveryParameter) {
    Instance a(build()), b(build());
    a.controller->setParamNormalized(ProgramId, 3.0 / (build().programs - 1));
    for (int i = 0; i < build().params - 2; ++i)
        a.controller->setParamNormalized(static_cast<ParamID>(i), 0.1 + 0.8 * ((i * 37) % 100) / 100.0);
    a.controller->setParamNormalized(BypassId, 1.0);
    MemoryStream saved(a.state());
    // With this flag a read past the end fails, so a setState that reads more than getState wrote
    // is refused.
    saved.failAtEnd = true;
    ASSERT_EQ(std::memcmp(saved.data.data(), "OrvS", 4), 0);
    ASSERT_EQ(b.component->setState(&saved), kResultOk);
    EXPECT_EQ(Values(b), Values(a));
    EXPECT_EQ(b.state(), a.state());
    // The host also hands the state to the controller side; that is the same object.
    saved.cursor = 0;
    EXPECT_EQ(b.controller->setComponentState(&saved), kResultOk);
    EXPECT_EQ(b.state(), a.state());
}

TEST_P(State, RefusesBadStatesWithoutChange) {
    Instance a(build()), b(build());
    a.controller->setParamNormalized(1, 0.9);
    b.controller->setParamNormalized(2, 0.3);
    const std::vector<uint8_t> good = a.state(), before = b.state();
    ASSERT_GT(good.size(), 32u);
    std::vector<std::vector<uint8_t>> bad;
    // Every truncation is tried, from the empty state up to one byte short of the whole.
    for (size_t n = 0; n < good.size(); ++n)
        bad.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<uint8_t> later = good;
    later[4] = 2;  // version 2
    bad.push_back(later);
    std::vector<uint8_t> padded = good;
    padded.push_back(0);
    bad.push_back(padded);
    std::vector<uint8_t> bypass = good;
    // Changes the first of the last four bytes, the bytes that hold bypass.
    bypass.at(bypass.size() - 4) = 2;
    bad.push_back(bypass);
    std::vector<uint8_t> value = good;
    const float two = 2.0f;
    std::memcpy(&value.at(value.size() - 8), &two, 4);  // the last parameter at 2
    bad.push_back(value);
    for (const Build& other : kBuilds)
        if (std::strcmp(other.name, build().name) != 0) bad.push_back(Instance(other).state());
    for (const auto& bytes : bad) {
        MemoryStream s(bytes);
        EXPECT_NE(b.component->setState(&s), kResultOk) << bytes.size() << " bytes";
        // Every refused state must leave b's saved bytes exactly as they were before.
        ASSERT_EQ(b.state(), before) << bytes.size() << " bytes";
    }
    // Null streams are refused in both directions.
    EXPECT_NE(b.component->setState(nullptr), kResultOk);
    EXPECT_NE(b.component->getState(nullptr), kResultOk);
}

VST3_FOR_EACH_BUILD(State);

}  // namespace
}  // namespace vst3test
