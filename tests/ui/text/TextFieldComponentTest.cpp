/*
 * Tests editing at the caret from three sides: keys, pointing and speech. A key press passes
 * through the keyboard to the field, which inserts at the caret and raises its change event; a
 * raycast hit is turned into a caret position from the label's character corners. The microphone
 * tests build on the same field and carry results from the recogniser's thread into it. Most
 * checks compare the text with a bar drawn at the caret.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "android/Device.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/text/KeyboardComponent.h"
#include "ui/text/KeyboardKeyComponent.h"
#include "media/android/SpeechRecognition.h"
#include "ui/text/MicrophoneComponent.h"
#include "ui/text/TextFieldComponent.h"

using namespace corvalin;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

namespace {

// A field 20 wide at (0, 1, 5), its left-aligned label on the same object, a caret marker, a keyboard
// of 36 keys (the 36th an extra scene key) and the microphone button, as the panel holds them.
class TextFieldComponentTest : public corvalin::testing::EngineTest {
protected:
    // Keys and keyboard refer to each other, so the keys are made first, the keyboard is built
    // from them, and the keys are then told of it.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* fieldObject = GameObject::Create<RectTransform>("Field");
        auto* rect = static_cast<RectTransform*>(fieldObject->transform());
        rect->SetSizeDelta({20, 2});
        rect->SetPosition(Vector3(0, 1, 5));
        label = fieldObject->AddComponent<engine::ui::Text>();
        label->SetFontSize(1);
        label->SetAlignment(engine::TextAnchor::MiddleLeft);
        collider = fieldObject->AddComponent<engine::BoxCollider>();
        caret = GameObject::Create("Caret", fieldObject->transform());
        field = fieldObject->AddComponent<TextFieldComponent>(collider, label, fieldObject->transform(),
                                                             caret->transform());
        GameObject* board = GameObject::Create("Keyboard");
        std::vector<KeyboardKeyComponent*> keyViews;
        for (int i = 0; i < 36; ++i) {
            GameObject* key = GameObject::Create("Key" + std::to_string(i), board->transform());
            auto* image = key->AddComponent<engine::ui::Image>();
            auto* letter = GameObject::Create("Letter", key->transform())->AddComponent<engine::ui::Text>();
            // The table is read for indexes 0 to 34 only. Key 35 has its own text, which lets a
            // test see that switching layouts leaves it alone.
            letter->SetText(i < 35 ? LowerLettersLayout::AllLettersLowercase[i] : "extra");
            keyViews.push_back(key->AddComponent<KeyboardKeyComponent>(image, letter, nullptr));
        }
        keys = keyViews;
        // The board is off while keys and keyboard are joined and goes on again when both sides
        // are set, so whatever runs on enabling finds the links complete.
        board->SetActive(false);
        keyboard = board->AddComponent<KeyboardComponent>(field, keyViews, engine::Color(1, 1, 1, 1),
                                                          engine::Color(0, 0, 0, 1));
        for (KeyboardKeyComponent* key : keyViews) key->SetKeyboard(keyboard);
        board->SetActive(true);
    }
    // Finds a key by the text it shows now, so the order of presses matters: "H" can be found only
    // after "UP" has changed the letters. A missing key fails the test but ends only this helper.
    void Press(const std::string& text) {
        auto it = std::find_if(keys.begin(), keys.end(), [&](KeyboardKeyComponent* key) { return key->Text() == text; });
        ASSERT_NE(it, keys.end()) << text;
        (*it)->Click();
    }
    // A hit at local x on the label's line, in world space.
    engine::RaycastHit HitAtLocalX(float x) const {
        // Just the point is filled in, changed from the label's local space to world space.
        engine::RaycastHit hit;
        hit.point = field->transform()->TransformPoint(Vector3(x, 0, 0));
        return hit;
    }
    // The middle of character i along the label's local x axis, which can be passed to HitAtLocalX
    // as it is.
    float CharacterMiddle(int i) const {
        const auto corners = label->GetCharacterCorners(i);
        return (corners.bottomLeft.x + corners.bottomRight.x) / 2;
    }
    // Draws the caret into the text as "|". The caret counts characters while insert needs a byte
    // offset, so the byte length of the prefix is used: for "a你好" with the caret at 2 the prefix
    // is 1 + 3 = 4 bytes, giving "a你|好".
    std::string Shown() const {
        std::string shown = field->Text();
        shown.insert(engine::text::Utf8Prefix(shown, static_cast<std::size_t>(field->CaretPosition())).size(), "|");
        return shown;
    }

    engine::ui::Text* label = nullptr;
    engine::BoxCollider* collider = nullptr;
    GameObject* caret = nullptr;
    TextFieldComponent* field = nullptr;
    KeyboardComponent* keyboard = nullptr;
    std::vector<KeyboardKeyComponent*> keys;
};

TEST_F(TextFieldComponentTest, TypingOnTheKeysRaisesTextChangedAndMovesTheMarker) {
    int changes = 0;
    field->OnTextChanged().Add([&] { ++changes; });
    // Nine presses but five changes: "UP", "low", "#123" and "ABC" only switch the layout, while
    // "H", "i", the space, "2" and "!" add a character.
    for (const char* key : {"UP", "H", "low", "i", "space", "#123", "2", "ABC", "!"}) Press(key);
    EXPECT_EQ(Shown(), "Hi 2!|");
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(keys[35]->Text(), "extra");
    EXPECT_NEAR(caret->transform()->position().x, field->transform()->TransformPoint(field->TextRightBound()).x, 1e-4f);
    EXPECT_FLOAT_EQ(collider->size().x, 20.0f);  // fitted to the field's rect at creation
}

TEST_F(TextFieldComponentTest, PointingMovesTheCaretAndTypingInsertsThere) {
    field->Presenter().AddString("Hi!");
    // Pointing at the middle of "i", character 1, puts the caret in front of it.
    field->Focus(HitAtLocalX(CharacterMiddle(1)));
    EXPECT_EQ(Shown(), "H|i!");
    const auto corners = label->GetCharacterCorners(1);
    // The marker stands at the left edge of the character behind the caret. Both values are local
    // to the field, as the marker is its child and the label is on the same object.
    EXPECT_NEAR(caret->transform()->localPosition().x, corners.bottomLeft.x, 1e-4f);
    Press("o");
    EXPECT_EQ(Shown(), "Ho|i!");

    field->Focus(HitAtLocalX(-50));  // left of the text: stays
    EXPECT_EQ(Shown(), "Ho|i!");
    // Half a unit past the last character counts as pointing behind the text, so the caret goes to
    // the end.
    field->Focus(HitAtLocalX(field->TextRightBound().x + 0.5f));
    EXPECT_EQ(Shown(), "Hoi!|");

    field->SetCaretPosition(0);
    // With the caret at 0 there is nothing in front of it to delete, and the text stays as it was.
    Press("Back");
    EXPECT_EQ(Shown(), "|Hoi!");
    // Positions are clamped to the text: 99 becomes 4, the length of "Hoi!", and -2 becomes 0.
    field->SetCaretPosition(99);
    EXPECT_EQ(field->CaretPosition(), 4);
    field->SetCaretPosition(-2);
    EXPECT_EQ(field->CaretPosition(), 0);
}

TEST_F(TextFieldComponentTest, TextWrittenWhileInactiveHasTheCaretAtTheEndOnEnable) {
    field->gameObject()->SetActive(false);
    field->SetText("abc");
    // This position does not last: enabling the field moves the caret to the end, from 1 to 3.
    field->SetCaretPosition(1);
    field->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(), "abc|");
    // Keeps the first character and replaces all of "bc" behind it, leaving the caret after the
    // new word.
    field->ReplaceAfterPosWithAWord(1, "你好");
    EXPECT_EQ(Shown(), "a你好|");
}

TEST_F(TextFieldComponentTest, KeysTintWhileLookedAt) {
    // The keyboard was built with white for a key being looked at and black for the others, and
    // the key's image takes these colours.
    keys[0]->FocusIn();
    auto* image = keys[0]->gameObject()->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 1));
    keys[0]->FocusOut();
    EXPECT_EQ(image->color(), engine::Color(0, 0, 0, 1));
}

// Adds the microphone button and a device with a scripted recogniser. Results or errors are queued
// first, and the click that starts listening uses them.
class MicrophoneTest : public TextFieldComponentTest {
protected:
    void SetUp() override {
        TextFieldComponentTest::SetUp();
        GameObject* button = GameObject::Create("Microphone");
        auto make = [&](const char* name) { return GameObject::Create(name, button->transform()); };
        // The braces fill the pictures by position, so this order has to match the order of the
        // struct's members.
        pictures = {make("Arrows"), make("InactiveMic"), make("ActiveMic"), make("ActivePulse"), make("InactivePulse")};
        prompt = make("Prompt")->AddComponent<engine::ui::Text>();
        microphone = button->AddComponent<MicrophoneComponent>(pictures, prompt, field);
    }
    // Waiting lets the recogniser's thread finish; the frame after it lets the main thread act on
    // what that thread reported. Checks on the field or the pictures belong after both.
    void Settle() {
        device.Speech().WaitIdle();
        Frames(1);
    }

    android_side::Device device;
    MicrophoneComponent::Pictures pictures;
    engine::ui::Text* prompt = nullptr;
    MicrophoneComponent* microphone = nullptr;
};

TEST_F(MicrophoneTest, ASpokenResultFromTheRecognisersThreadIsInsertedAtTheCaret) {
    field->Presenter().AddString("Hi!");
    field->SetCaretPosition(2);
    device.Speech().QueueResult("there", {25.0f});
    std::vector<float> levels;
    SpeechRecognition::OnRmsChangedEvent().Add([&](float db) { levels.push_back(db); });
    microphone->Click();
    // Checked before Settle, while the button is still listening: the arrows give way to the
    // pulse.
    EXPECT_FALSE(pictures.arrows->activeSelf());
    EXPECT_TRUE(pictures.inactivePulse->activeSelf());
    Settle();
    // The word goes in at position 2 with no space added, and the caret ends up behind it.
    EXPECT_EQ(Shown(), "Hithere|!");
    EXPECT_EQ(levels, std::vector<float>{25.0f});
    // Level 5 gives a scale of 0.5, so 25 would give 2.5; the scale stops at 1.
    EXPECT_FLOAT_EQ(pictures.activePulse->transform()->localScale().x, 1.0f);  // clamped
    EXPECT_TRUE(pictures.arrows->activeSelf());
    EXPECT_FALSE(pictures.inactivePulse->activeSelf());
    // What was said must not appear in the log, so every collected line is searched for the spoken
    // word.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("there"), std::string::npos) << line;
}

TEST_F(MicrophoneTest, AnErrorReturnsTheButtonToIdleAndBusyKeepsItListening) {
    struct Case {
        int code;
        bool idle;
    };
    // The order of the cases counts: no match ends in idle, then busy leaves the button listening,
    // which is the state the last part of the test starts from.
    for (Case c : {Case{SpeechRecognition::ERROR_NO_MATCH, true}, Case{SpeechRecognition::ERROR_RECOGNIZER_BUSY, false}}) {
        device.Speech().QueueError(c.code);
        microphone->Click();
        Settle();
        EXPECT_EQ(pictures.arrows->activeSelf(), c.idle) << c.code;
        EXPECT_EQ(pictures.inactivePulse->activeSelf(), !c.idle) << c.code;
    }
    // The recognition still running when busy came answers the waiting key.
    device.Speech().QueueResult("late", {});
    microphone->Click();
    Settle();
    EXPECT_TRUE(pictures.arrows->activeSelf());
    // Exactly this text also shows that neither error wrote anything into the field.
    EXPECT_EQ(field->Text(), "late");
}

TEST_F(MicrophoneTest, LevelsScaleThePulseAndANegativeLevelHidesIt) {
    // Levels are passed in directly, without a recogniser. The scale is a tenth of the level but
    // not below 0.3: 5 gives 0.5, while 1 would give 0.1 and is raised to 0.3.
    microphone->OnRmsChanged(5);
    EXPECT_TRUE(pictures.activePulse->activeSelf());
    EXPECT_FLOAT_EQ(pictures.activePulse->transform()->localScale().x, 0.5f);
    microphone->OnRmsChanged(1);
    EXPECT_FLOAT_EQ(pictures.activePulse->transform()->localScale().y, 0.3f);
    microphone->OnRmsChanged(-2);
    EXPECT_FALSE(pictures.activePulse->activeSelf());
    EXPECT_TRUE(pictures.inactivePulse->activeSelf());
    microphone->gameObject()->SetActive(false);  // disabling empties the shared level event
    EXPECT_TRUE(SpeechRecognition::OnRmsChangedEvent().Empty());
}

}  // namespace
