// The editor's parts on their own: a part needs only the effect's link and the
// controls it finds by name, and a panel control is made from one table row.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "editor/CompareSets.h"
#include "editor/PanelControls.h"
#include "model/FactoryPrograms.h"
#include "platform/gui/ImageControl.h"

namespace {

using namespace orvel;

constexpr int N = Build::NumParams;

struct Sent {
    int index;
    float value;
};

// An effect that records what the editor sends.
class RecordingEffect final : public EffectLink {
public:
    float parameter(int) const override { return 0.0f; }
    void automate(int index, float value) override { sent.push_back({index, value}); }
    void beginEdit(int) override {}
    void endEdit(int) override {}
    float outputLevel(int) const override { return 0.0f; }
    int32_t currentProgram() const override { return 0; }
    bool reopenAtScale(int) override { return false; }
    std::vector<Sent> sent;
};

// A form holding only what A/B compare looks for: its switch, made from its row.
struct CompareFixture : ::testing::Test {
    CompareFixture() {
        AddControl(form, PanelScale{100}, {},
                   {"ABcompare",
                    ControlKind::Switch,
                    {0, 0, 13, 13},
                    {},
                    0,
                    Call(sets, &CompareSets::ABcompareClick)});
        sets.Attach(form);
        sets.FormCreate();
        sets.OnSetChanged = [this] { ++setChanges; };
    }
    void expectSent(const float* values) {
        ASSERT_EQ(effect.sent.size(), size_t(N));
        for (int i = 0; i < N; ++i) {
            EXPECT_EQ(effect.sent[i].index, i);
            EXPECT_EQ(effect.sent[i].value, values[i]) << i;
        }
        effect.sent.clear();
    }

    gui::Form form{100, 100};
    RecordingEffect effect;
    int32_t program = 0;
    CompareSets sets{effect, program};
    gui::ImageControl click;  // the sender, which the handlers do not read
    int setChanges = 0;
};

TEST_F(CompareFixture, ABSendsTheOtherSetAndCopyMakesBothAlike) {
    float factory0[N];
    for (int i = 0; i < N; ++i) factory0[i] = config::FactoryValue<Build>(0, i);

    sets.ABcompareClick(click);  // to B, the first factory program
    EXPECT_EQ(sets.ActiveSetIndex(), 1);
    EXPECT_EQ(FindControl<gui::ImageControl>(form, "ABcompare").Opacity(), 255);
    EXPECT_EQ(setChanges, 1);
    expectSent(factory0);

    sets.AisBClick(click);  // COPY: B into A, nothing sent
    EXPECT_TRUE(effect.sent.empty());
    sets.ABcompareClick(click);  // back to A, now B's values
    EXPECT_EQ(sets.ActiveSetIndex(), 0);
    EXPECT_EQ(FindControl<gui::ImageControl>(form, "ABcompare").Opacity(), 0);
    EXPECT_EQ(setChanges, 2);
    expectSent(factory0);
}

// RECALL takes the current program's factory values; a program number the build
// has not got is read as the first.
TEST_F(CompareFixture, RecallSendsTheCurrentProgramAndMarksTheActiveSetStale) {
    for (int32_t p : {Build::NumPrograms - 1, Build::NumPrograms, -1}) {
        program = p;
        const int row = p >= 0 && p < Build::NumPrograms ? p : 0;
        float factory[N];
        for (int i = 0; i < N; ++i) factory[i] = config::FactoryValue<Build>(row, i);
        sets.RecallSwitchClick(click);
        expectSent(factory);
        for (int i = 0; i < N; ++i) {
            EXPECT_EQ(sets.Snapshot()[i], factory[i]) << p << " " << i;
            EXPECT_GT(sets.Active()[i], 1.0f)
                << p << " " << i;  // outside 0..1: shown anew at the next update
        }
    }
}

// One row makes a control: placed at the editor's size (neighbours meet), Tag set,
// the handler on its click; a part asking for a control the panel lacks is told which.
TEST(PanelControlsTest, ARowMakesAPlacedControlWithItsHandler) {
    gui::Form form(200, 200);
    int clicks = 0;
    const ControlRow row{"Area",
                         ControlKind::ClickArea,
                         {10, 21, 30, 40},
                         {},
                         7,
                         [&](gui::Control& sender) { clicks += sender.Tag; }};
    AddControl(form, PanelScale{150}, {}, row);
    auto& area = FindControl<gui::ImageControl>(form, "Area");
    // 150 %: (x * 150 + 50) / 100; the size is the distance between the scaled ends.
    EXPECT_EQ(area.Left(), 15);
    EXPECT_EQ(area.Top(), 32);
    EXPECT_EQ(area.Width(), 60 - 15);
    EXPECT_EQ(area.Height(), 92 - 32);
    EXPECT_EQ(area.Tag, 7);
    EXPECT_EQ(area.Cursor, gui::Cursor::HandPoint);
    form.MouseDown(gui::MouseButton::Left, 0, 20, 40);
    form.MouseUp(gui::MouseButton::Left, 0, 20, 40);
    EXPECT_EQ(clicks, 7);
    EXPECT_THROW(FindControl<gui::ImageControl>(form, "Missing"), std::logic_error);
}

}  // namespace
