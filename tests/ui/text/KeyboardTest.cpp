/*
 * Types on the on-screen keyboard through fake views and checks the resulting text, caret and
 * layout. The fixture puts a TextField over a fake field view and hands the Keyboard a list of
 * fake key views, to which it attaches its key models. Press finds a key by the text it shows at
 * that moment and clicks its model, which edits the field at the caret or switches the layout and
 * so relabels the keys. A key sequence therefore works only if each layout really shows the next
 * key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "ui/text/Keyboard.h"
#include "ui/text/TextField.h"

using namespace corvalin;

namespace {

// A field view that clamps its caret as the scene's does and counts text writes.
class FakeFieldView : public ITextFieldView {
public:
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override {
        text = value;
        ++writes;
    }
    int CaretPosition() const override { return caret; }
    // The limit is the number of characters, not bytes: "你好" allows positions 0 to 2. Tests can
    // still assign caret directly and so leave it out of range.
    void SetCaretPosition(int position) override {
        const int length = static_cast<int>(engine::text::Utf8Length(text));
        caret = position < 0 ? 0 : (position > length ? length : position);
    }
    std::string text;
    int caret = 0;
    int writes = 0;
};

class FakeKeyView : public IKeyboardKeyView {
public:
    explicit FakeKeyView(std::string sceneText) : text(std::move(sceneText)) {}
    std::string Text() const override { return text; }
    void SetText(const std::string& value) override { text = value; }
    void SetModel(KeyboardKey* value) override { model = value; }
    std::string text;
    // Set by the keyboard and not owned here. Press dereferences it, so it has to be set for any
    // key a test presses.
    KeyboardKey* model = nullptr;
};

// 36 keys showing the lower-case texts, plus one extra key past the 35th.
class KeyboardTest : public ::testing::Test {
protected:
    KeyboardTest() {
        for (const std::string& text : LowerLettersLayout::AllLettersLowercase) views.push_back(std::make_unique<FakeKeyView>(text));
        views.push_back(std::make_unique<FakeKeyView>("extra"));
        std::vector<IKeyboardKeyView*> raw;
        for (auto& view : views) raw.push_back(view.get());
        field = std::make_shared<TextField>(&fieldView);
        keyboard = std::make_unique<Keyboard>(field, raw);
    }
    // Clicks the key that shows `text` now, as the user would.
    void Press(const std::string& text) {
        for (auto& view : views) {
            if (view->text == text) {
                view->model->Click();
                return;
            }
        }
        // FAIL leaves only this function; the calling test records the failure and carries on with
        // its next step.
        FAIL() << "no key shows " << text;
    }
    // Marks the caret with "|". The caret counts characters while insert needs a byte offset, so
    // the byte size of the prefix is used: caret 2 in "你们好" becomes offset 6. The caret must not
    // be negative here because of the unsigned cast.
    std::string Shown() const {
        std::string shown = fieldView.text;
        shown.insert(engine::text::Utf8Prefix(shown, static_cast<std::size_t>(fieldView.caret)).size(), "|");
        return shown;
    }

    // Members are destroyed in reverse order, so the keyboard goes before the field and the views
    // it was given pointers to.
    FakeFieldView fieldView;
    std::vector<std::unique_ptr<FakeKeyView>> views;
    std::shared_ptr<TextField> field;
    std::unique_ptr<Keyboard> keyboard;
};

TEST_F(KeyboardTest, TypesHiTwoThroughTheThreeLayouts) {
    EXPECT_EQ(keyboard->CurrentLayout(), nullptr);
    // UP leads to the capitals and H drops back to lower case; #123 opens the special layout,
    // where typing 2 does not leave it, so ABC is needed before "!" is typed from the lower-case
    // one.
    for (const char* key : {"UP", "H", "low", "i", "space", "#123", "2", "ABC", "!"}) Press(key);
    EXPECT_EQ(Shown(), "Hi 2!|");
    EXPECT_EQ(keyboard->CurrentLayout(), &keyboard->LowerLayout());
    EXPECT_EQ(views[0]->text, "q");
}

TEST_F(KeyboardTest, LayoutKeysSwitchAsTheirTablesSay) {
    struct Case {
        std::vector<std::string> presses;
        const Layout* expected;
    };
    const std::vector<Case> cases = {
        {{"#123", "ABC"}, &keyboard->LowerLayout()},
        {{"UP", "#123", "ABC"}, &keyboard->LowerLayout()},
        {{"UP", "H"}, &keyboard->UpperLayout()},  // a capital leaves the layout
        {{"UP", "low"}, &keyboard->LowerLayout()},
        {{"#123"}, &keyboard->SpecialLayout()},
    };
    for (const Case& c : cases) {
        // The keyboard is shared by all cases, so each one starts again from lower case.
        keyboard->SetCurrentLayout(&keyboard->LowerLayout());
        for (const std::string& press : c.presses) Press(press);
        EXPECT_EQ(keyboard->CurrentLayout(), c.expected) << c.presses.front() << " x" << c.presses.size();
        EXPECT_EQ(views[35]->text, "extra");  // past the 35th key the scene text stays
    }
}

TEST_F(KeyboardTest, SpecialLayoutCarriesTheDoubleQuoteAndUpperOnlyCapitals) {
    Press("#123");
    EXPECT_EQ(views[20]->text, "\"");
    // Position 28 holds the switch key in both layouts, but with another label and target in each.
    EXPECT_EQ(views[28]->text, "ABC");
    Press("\"");
    EXPECT_EQ(Shown(), "\"|");
    keyboard->SetCurrentLayout(&keyboard->UpperLayout());
    EXPECT_EQ(views[19]->text, "low");
    EXPECT_EQ(views[28]->text, "#123");
}

TEST_F(KeyboardTest, EditsAtTheCaretAndBackAtZeroDoesNothing) {
    fieldView.text = "Hi!";
    fieldView.caret = 2;
    Press("o");
    EXPECT_EQ(Shown(), "Hio|!");
    Press("Back");
    Press("Back");
    EXPECT_EQ(Shown(), "H|!");
    fieldView.caret = 0;
    const int writes = fieldView.writes;
    Press("Back");
    EXPECT_EQ(Shown(), "|H!");
    // An unchanged write count shows that the view was not written at all, not merely given the
    // same text.
    EXPECT_EQ(fieldView.writes, writes);
}

// A caret the view left out of range is clamped before it splits the text; inserted strings move
// the caret by their length in characters, not bytes.
TEST_F(KeyboardTest, StaleCaretsAreClampedAndStringsCountCharacters) {
    struct Case {
        std::string text;
        int caret;
        std::string added;
        std::string shown;
    };
    // Caret 9 in "ab" is taken as 2 and -3 as 0. In the last case "你好" adds 6 bytes but moves the
    // caret from 1 to 3.
    const std::vector<Case> cases = {
        {"ab", 9, "c", "abc|"},  {"ab", -3, "c", "c|ab"},        {"", 4, "xy", "xy|"},
        {"你好", 1, "们", "你们|好"}, {"ab", 1, "你好", "a你好|b"},
    };
    for (const Case& c : cases) {
        fieldView.text = c.text;
        fieldView.caret = c.caret;
        field->AddString(c.added);
        EXPECT_EQ(Shown(), c.shown) << c.text << " at " << c.caret;
    }
    fieldView.text = "ab";
    fieldView.caret = 7;
    // Caret 7 is first brought to 2, so the character removed is the "b" at the end.
    field->RemoveCharacter();
    EXPECT_EQ(Shown(), "a|");
    field->Clear();
    EXPECT_EQ(Shown(), "|");
}

}  // namespace
