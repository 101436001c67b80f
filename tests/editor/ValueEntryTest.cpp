// Typed values in the editor: a double-click on a value box or a knob opens the
// field; keys reach it as a VST 2 host passes them (effEditKeyDown, answered 1
// only while the field or the size menu is open, else -1); Enter sends the value, a
// wrong text says why and sends nothing, Escape and a press elsewhere cancel.
#include <cmath>
#include <string>

#include "platform/gui/PopupMenu.h"
#include "platform/gui/TextField.h"
#include "platform/vst2/AEffEditor.h"
#include "tests/editor/EditorFixture.h"

namespace edtest {
namespace {

constexpr int Freq3 = 9;  // its knob: 150 .. 6000 Hz, exponential

class ValueEntryTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        open();
    }
    gui::TextField& field() { return *find<gui::TextField>("ValueEntry"); }
    // A double-click as the window reports it: the second press carries ModDouble.
    void doubleClick(const gui::Control& c) {
        const int x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
        for (unsigned mods : {0u, unsigned(os::ModDouble)}) {
            mouse(os::MouseAction::Down, os::MouseButton::Left, x, y, mods);
            mouse(os::MouseAction::Up, os::MouseButton::Left, x, y, mods);
        }
        pump();
    }
    // A key through the host's dispatcher; its answer.
    intptr_t key(int32_t character, uint8_t virt = 0) {
        vst2::AEffect* e = plugin->getAeffect();
        const intptr_t down = e->dispatcher(e, vst2::effEditKeyDown, character, virt, nullptr, 0);
        const intptr_t up = e->dispatcher(e, vst2::effEditKeyUp, character, virt, nullptr, 0);
        EXPECT_EQ(down, up);
        return down;
    }
    void type(const std::string& text) {
        for (char c : text) EXPECT_EQ(key(c), 1) << c;
    }
    // What the host heard for knob t's parameter (the left one in the dual build).
    std::vector<float> sentFor(int t) {
        std::vector<float> values;
        for (const Automation& a : AutomationLog)
            if (a.index == t) values.push_back(a.value);
        return values;
    }
};

TEST_F(ValueEntryTest, EnterSendsTheTypedValueFromTheValueBoxOrTheKnob) {
    const double want = std::log(3000.0 / 150) / std::log(6000.0 / 150);
    for (const gui::Control* opener :
         {static_cast<gui::Control*>(find("Label9")), static_cast<gui::Control*>(&dial(Freq3))}) {
        SCOPED_TRACE(opener->Name);
        hostKnob(Freq3, 0.25f);
        idle();
        AutomationLog.clear();
        HostCalls.clear();
        doubleClick(*opener);
        ASSERT_TRUE(field().IsOpen());
        // The value box's text (150 Hz x 40^0.25 = 377.2 Hz), selected: typing replaces it.
        EXPECT_EQ(field().Text(), "377.2");
        EXPECT_TRUE(field().AllSelected());
        type("3 kHz");
        EXPECT_EQ(key(0, vst2::VKEY_RETURN), 1);
        EXPECT_FALSE(field().IsOpen());
        ASSERT_EQ(sentFor(Freq3).size(), 1u);
        EXPECT_NEAR(sentFor(Freq3)[0], want, 1e-6);
        EXPECT_EQ(AutomationLog.size(), Dual ? 2u : 1u);  // linked: both channels
        // One gesture: each parameter begun before its value, then the ends in order.
        std::vector<std::string> gesture;
        for (const Automation& a : AutomationLog) {
            gesture.push_back(Begin(a.index));
            gesture.push_back(Set(a.index, a.value));
        }
        for (const Automation& a : AutomationLog) gesture.push_back(End(a.index));
        EXPECT_EQ(HostCalls, gesture);
        EXPECT_NEAR(effect(Freq3), want, 1e-6);
        EXPECT_EQ(box(Freq3), "3000 ");
        EXPECT_EQ(dial(Freq3).Position(), std::lround(want * dial(Freq3).Max()));
    }
}

TEST_F(ValueEntryTest, AWrongTextSaysWhyAndKeepsTheValue) {
    hostKnob(Freq3, 0.25f);
    idle();
    AutomationLog.clear();
    doubleClick(*find("Label9"));
    type("9k");
    EXPECT_EQ(key(0, vst2::VKEY_ENTER), 1);
    EXPECT_TRUE(field().IsOpen());
    EXPECT_EQ(field().Problem(), "outside 150 Hz .. 6000 Hz");
    EXPECT_TRUE(AutomationLog.empty());
    EXPECT_FLOAT_EQ(effect(Freq3), 0.25f);
    // The next edit brings the text back to mend it: "9k" -> "4k".
    EXPECT_EQ(key(0, vst2::VKEY_LEFT), 1);
    EXPECT_EQ(key(0, vst2::VKEY_BACK), 1);
    EXPECT_EQ(field().Problem(), "");
    EXPECT_EQ(field().Text(), "k");
    type("4");
    EXPECT_EQ(field().Text(), "4k");
    EXPECT_EQ(key(0, vst2::VKEY_RETURN), 1);
    EXPECT_FALSE(field().IsOpen());
    EXPECT_NEAR(effect(Freq3), std::log(4000.0 / 150) / std::log(6000.0 / 150), 1e-6);
}

TEST_F(ValueEntryTest, EscapeOrAPressElsewhereCancels) {
    hostKnob(Freq3, 0.25f);
    idle();
    AutomationLog.clear();
    doubleClick(*find("Label9"));
    type("1k");
    EXPECT_EQ(key(0, vst2::VKEY_ESCAPE), 1);
    EXPECT_FALSE(field().IsOpen());

    doubleClick(*find("Label9"));
    type("1k");
    click(dial(0));  // the press closes the field and goes nowhere else
    EXPECT_FALSE(field().IsOpen());
    EXPECT_TRUE(AutomationLog.empty());
    EXPECT_FLOAT_EQ(effect(Freq3), 0.25f);
    EXPECT_FLOAT_EQ(effect(0), 0.5f);
}

TEST_F(ValueEntryTest, KeysAreTakenOnlyWhileAFieldOrTheMenuIsOpen) {
    EXPECT_EQ(key('3'), -1);
    EXPECT_EQ(key(0, vst2::VKEY_ESCAPE), -1);
    EXPECT_FALSE(screen->keyFocus());
    doubleClick(*find("Label9"));
    EXPECT_TRUE(screen->keyFocus());
    EXPECT_EQ(key(0, vst2::VKEY_ESCAPE), 1);
    EXPECT_FALSE(screen->keyFocus());

    // The size menu: Escape closes it.
    mouse(os::MouseAction::Down, os::MouseButton::Right, 300, 30);
    mouse(os::MouseAction::Up, os::MouseButton::Right, 300, 30);
    pump();
    auto* menu = find<gui::PopupMenu>("SizeMenu");
    ASSERT_TRUE(menu->IsOpen());
    EXPECT_TRUE(screen->keyFocus());
    EXPECT_EQ(key('x'), 1);  // taken, unused, while the menu is open
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(key(0, vst2::VKEY_ESCAPE), 1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(key(0, vst2::VKEY_ESCAPE), -1);
}

}  // namespace
}  // namespace edtest
