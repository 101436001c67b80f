// The effect's saved state: a round trip restores every parameter, the program
// and its name exactly; a state the effect cannot take changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effect/Effect.h"

namespace orvel {
namespace {

template <class B>
class EffectState : public ::testing::Test {};
using Builds = ::testing::Types<DualBuild, StereoBuild, MonoBuild>;
TYPED_TEST_SUITE(EffectState, Builds);

// Little-endian 32-bit words, as the layout writes them.
uint32_t Word(const std::vector<uint8_t>& s, size_t at) {
    // Assembles four bytes low byte first: the bytes 01 00 00 00 give 1. The caller must leave
    // four bytes from `at` in range.
    return uint32_t{s[at]} | uint32_t{s[at + 1]} << 8 | uint32_t{s[at + 2]} << 16 | uint32_t{s[at + 3]} << 24;
}
void SetWord(std::vector<uint8_t>& s, size_t at, uint32_t v) {
    // The inverse of Word: the lowest byte goes to `at` and the highest to `at + 3`.
    for (int i = 0; i < 4; ++i) s[at + size_t(i)] = uint8_t(v >> (8 * i));
}

template <class B>
std::vector<float> Values(const Effect<B>& e) {
    std::vector<float> v;
    for (int i = 0; i < B::NumParams; ++i) v.push_back(e.parameter(i));
    return v;
}

TYPED_TEST(EffectState, RoundTripRestoresEveryValueTheProgramAndItsName) {
    using B = TypeParam;
    auto saved = std::make_unique<Effect<B>>();
    saved->selectProgram(B::NumPrograms - 1);
    saved->renameProgram("Live room, take 2");
    // Values that are no factory value, down to the last bit of a float.
    for (int i = 0; i < B::NumParams; ++i) saved->setParameter(i, 1.0f / float(i + 3) + 1e-7f * float(i));
    const std::vector<uint8_t> state = saved->saveState();

    // The layout: magic, version 1, the build's ID, the count, the program, the name, the values.
    const std::string name = "Live room, take 2";
    // The header is six 4-byte words: magic, version, ID, count, program and name length. The name
    // bytes follow with no terminator, then one float per parameter. With this 17-byte name that
    // is 41 + 4 x NumParams bytes.
    ASSERT_EQ(state.size(), 24 + name.size() + 4 * size_t(B::NumParams));
    EXPECT_EQ(std::string(state.begin(), state.begin() + 4), "OrvS");
    EXPECT_EQ(Word(state, 4), 1u);
    EXPECT_EQ(Word(state, 8), uint32_t(B::UniqueId));
    EXPECT_EQ(Word(state, 12), uint32_t(B::NumParams));
    EXPECT_EQ(Word(state, 16), uint32_t(B::NumPrograms - 1));
    EXPECT_EQ(Word(state, 20), name.size());
    EXPECT_EQ(std::string(state.begin() + 24, state.begin() + 24 + long(name.size())), name);

    auto restored = std::make_unique<Effect<B>>();
    ASSERT_TRUE(restored->restoreState(state.data(), state.size()));
    EXPECT_EQ(Values(*restored), Values(*saved));
    EXPECT_EQ(restored->currentProgram(), B::NumPrograms - 1);
    EXPECT_STREQ(restored->program(B::NumPrograms - 1).Name, "Live room, take 2");
    // The values edit the restored program, as a host's changes do.
    EXPECT_EQ(restored->program(B::NumPrograms - 1).Values[0], saved->parameter(0));
}

TYPED_TEST(EffectState, AStateItCannotTakeChangesNothing) {
    using B = TypeParam;
    auto source = std::make_unique<Effect<B>>();
    source->selectProgram(1);
    const std::vector<uint8_t> good = source->saveState();
    // Counted back from the end because the name's length moves where the values start.
    const size_t valuesAt = good.size() - 4 * size_t(B::NumParams);

    struct Case {
        const char* what;
        std::vector<uint8_t> state;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"truncated by one byte", {good.begin(), good.end() - 1}});
    cases.push_back({"header only", {good.begin(), good.begin() + 24}});
    // Each edited case is a copy of the valid state with one field changed, so a rejection points
    // to that field alone.
    auto changed = [&](const char* what, auto edit) {
        std::vector<uint8_t> s = good;
        edit(s);
        cases.push_back({what, s});
    };
    changed("another magic", [](auto& s) { s[0] = 'X'; });
    changed("a later version", [](auto& s) { SetWord(s, 4, 2); });
    changed("version 0", [](auto& s) { SetWord(s, 4, 0); });
    // XOR with 1 flips the lowest bit, so the ID differs whatever the build's own ID is.
    changed("another build", [](auto& s) { SetWord(s, 8, Word(s, 8) ^ 1u); });
    changed("another parameter count", [](auto& s) { SetWord(s, 12, B::NumParams + 20); });
    changed("a program out of range", [](auto& s) { SetWord(s, 16, B::NumPrograms); });
    changed("a name longer than 51 bytes", [](auto& s) { SetWord(s, 20, 52); });
    // 0x3f800001 is the float just above 1.0, 0x7fc00000 a quiet NaN and 0xbf800000 is -1.0, each
    // at a different value slot.
    changed("a value above 1", [&](auto& s) { SetWord(s, valuesAt, 0x3f800001u); });
    changed("a NaN value", [&](auto& s) { SetWord(s, valuesAt + 4, 0x7fc00000u); });
    changed("a negative value", [&](auto& s) { SetWord(s, valuesAt + 8, 0xbf800000u); });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = std::make_unique<Effect<B>>();
        // A program and value unlike the saved state's, so any partial restore would show in the
        // comparisons below.
        e->selectProgram(2);
        e->setParameter(3, 0.123f);
        const std::vector<float> before = Values(*e);
        const std::string name = e->program(2).Name;
        EXPECT_FALSE(e->restoreState(c.state.data(), c.state.size()));
        EXPECT_EQ(Values(*e), before);
        EXPECT_EQ(e->currentProgram(), 2);
        EXPECT_EQ(std::string(e->program(2).Name), name);
    }
    auto e = std::make_unique<Effect<B>>();
    // A null buffer with a nonzero size must be refused. The same instance then takes the valid
    // state, so the refusal left it usable.
    EXPECT_FALSE(e->restoreState(nullptr, good.size()));
    EXPECT_TRUE(e->restoreState(good.data(), good.size()));
}

}  // namespace
}  // namespace orvel
