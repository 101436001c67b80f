// The text field: editing keys over UTF-8 text (a character at a time, never
// half of one), the selection the first edit replaces, Enter and Escape, a
// problem shown until the next edit, a press outside closing it, and the box
// widened to its text within the area it is given.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/Form.h"
#include "platform/gui/TextField.h"

using namespace gui;

namespace {

struct FieldForm {
    FieldForm() : form(200, 100), field(form.Add<TextField>()) {
        field.OnEnter = [this](TextField&, const std::string& text) { entered.push_back(text); };
        field.OnCancel = [this](TextField&) { ++cancelled; };
    }
    void open(const std::string& text) {
        field.Open(Rect::FromSize(150, 40, 40, 16), text, form.Canvas().Bounds());
    }
    Form form;
    TextField& field;
    std::vector<std::string> entered;
    int cancelled = 0;
};

TEST(TextField, EditsCharactersNotBytes) {
    FieldForm f;
    f.open("5 ms");
    EXPECT_TRUE(f.field.AllSelected());
    EXPECT_TRUE(f.field.KeyDown(Key::Character, "2"));  // replaces the selection
    EXPECT_EQ(f.field.Text(), "2");
    f.field.KeyDown(Key::Character, "\xC2\xB5");  // µ, two bytes
    f.field.KeyDown(Key::Character, "s");
    EXPECT_EQ(f.field.Text(), "2\xC2\xB5s");
    f.field.KeyDown(Key::Left, "");
    f.field.KeyDown(Key::Backspace, "");  // the whole µ
    EXPECT_EQ(f.field.Text(), "2s");
    EXPECT_EQ(f.field.Caret(), 1u);
    f.field.KeyDown(Key::Home, "");
    f.field.KeyDown(Key::Character, "-");
    f.field.KeyDown(Key::End, "");
    f.field.KeyDown(Key::Backspace, "");
    f.field.KeyDown(Key::Delete, "");  // nothing after the caret
    EXPECT_EQ(f.field.Text(), "-2");
    EXPECT_FALSE(f.field.KeyDown(Key::Other, ""));
    EXPECT_TRUE(f.field.KeyDown(Key::Enter, ""));
    EXPECT_EQ(f.entered, std::vector<std::string>{"-2"});
    EXPECT_TRUE(f.field.IsOpen());  // its owner closes it or sets a problem
}

TEST(TextField, AProblemShowsUntilTheNextEditAndStaysInsideTheArea) {
    FieldForm f;
    f.open("1");
    const Rect before = f.field.FieldRect();
    f.field.SetProblem("outside 150 Hz .. 6000 Hz");
    const Rect wide = f.field.FieldRect();
    EXPECT_GT(wide.Width(), before.Width());
    EXPECT_GE(wide.Left, 0);
    EXPECT_LE(wide.Right, 200);  // moved left, off the form's right edge
    f.field.KeyDown(Key::Right, "");
    EXPECT_EQ(f.field.Problem(), "outside 150 Hz .. 6000 Hz");  // a caret move is no edit
    f.field.KeyDown(Key::Backspace, "");
    EXPECT_EQ(f.field.Problem(), "");
    EXPECT_EQ(f.field.Text(), "");
}

TEST(TextField, EscapeAndAPressOutsideCancelAPressInsideDoesNot) {
    FieldForm f;
    f.open("1");
    const Rect r = f.field.FieldRect();
    f.form.MouseDown(MouseButton::Left, 0, r.Left + 2, r.Top + 2);
    f.form.MouseUp(MouseButton::Left, 0, r.Left + 2, r.Top + 2);
    EXPECT_TRUE(f.field.IsOpen());
    f.form.MouseDown(MouseButton::Left, 0, 5, 5);
    f.form.MouseUp(MouseButton::Left, 0, 5, 5);
    EXPECT_FALSE(f.field.IsOpen());
    EXPECT_EQ(f.cancelled, 1);
    EXPECT_FALSE(f.field.KeyDown(Key::Character, "1"));  // closed: no keys
    f.open("1");
    EXPECT_TRUE(f.field.KeyDown(Key::Escape, ""));
    EXPECT_FALSE(f.field.IsOpen());
    EXPECT_EQ(f.cancelled, 2);
    EXPECT_TRUE(f.entered.empty());
}

}  // namespace
