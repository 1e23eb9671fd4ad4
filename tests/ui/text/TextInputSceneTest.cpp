/*
 * Follows a form field through the real panel: a click dims the form, then the panel opens with
 * the field's text, and after submit or cancel the form brightens. Submitted text is taken over
 * only at the end of that. The fades move with the stepped frames, 60 to a second, so the frame
 * counts in the tests are times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/scenes/TextInputBuilder.h"
#include "ui/text/VRInputField.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// The main scene's panel as the builder makes it, registered as start-up does, and a form field
// (an e-mail form's) that opens it under a holder.
class TextInputSceneTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        built = BuildTextInputPanel();
        // The container wants shared ownership, but the presenter belongs to the panel component.
        // The empty deleter keeps the container from destroying it a second time.
        Container::RegisterInstance<TextInput>(
            std::shared_ptr<TextInput>(&built.panel->Presenter(), [](TextInput*) {}));
        GameObject* form = GameObject::Create("Form");
        group = form->AddComponent<engine::CanvasGroup>();
        VRInputField::SceneValues values;
        values.textElement = GameObject::Create("Value", form->transform())->AddComponent<engine::ui::Text>();
        values.textElement->SetText("me@example.org");
        values.button = GameObject::Create("Edit", form->transform())->AddComponent<VRButton>();
        holder = GameObject::Create("Holder");
        values.textInputHolder = holder->transform();
        values.deactivatedCanvasGroup = group;
        button = values.button;
        input = form->AddComponent<VRInputField>(values);
    }
    // Looks for the text the keys show at that moment, so layout keys have to be pressed before
    // the characters they bring up.
    void Press(const std::string& keyText) {
        for (KeyboardKeyComponent* key : built.keys) {
            if (key->Text() == keyText) return key->Click();
        }
        FAIL() << "no key " << keyText;
    }
    bool PanelOpen() const { return built.panel->gameObject()->activeSelf(); }

    TextInputPanel built;
    engine::CanvasGroup* group = nullptr;
    GameObject* holder = nullptr;
    VRButton* button = nullptr;
    VRInputField* input = nullptr;
};

TEST_F(TextInputSceneTest, TheFieldDimsOpensThePanelWithItsTextAndTakesTheSubmittedText) {
    ASSERT_EQ(built.keys.size(), Layout::KEY_COUNT);
    EXPECT_FALSE(PanelOpen());
    button->InvokeClick();
    Frames(15);  // half of the 0.5 s fade-out
    // Half way from 1 to 0.2: 1 - 0.8 / 2 = 0.6.
    EXPECT_NEAR(group->alpha(), 0.6f, 0.02f);
    EXPECT_FALSE(PanelOpen());
    // 15 + 16 = 31 frames: the 30 of the whole fade and one more. The panel opens only once the
    // dimming is over.
    Frames(16);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
    ASSERT_TRUE(PanelOpen());
    EXPECT_EQ(built.parts.textField->Text(), "me@example.org");
    EXPECT_EQ(built.parts.canvas->transform()->parent(), holder->transform());
    // Without a microphone the keyboard shows, its keys on the lower-case letters.
    EXPECT_TRUE(built.parts.keyboard->gameObject()->activeInHierarchy());
    EXPECT_EQ(built.keys[0]->Text(), "q");

    built.parts.clearButton->InvokeClick();
    for (const char* key : {"UP", "H", "low", "i", "#123", "!"}) Press(key);
    EXPECT_EQ(built.parts.textField->Text(), "Hi!");
    built.parts.submitButton->InvokeClick();
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(input->Text(), "me@example.org");  // until the form has brightened again
    // 19 frames are about 0.32 s, so brightening takes less time than the 0.5 s of dimming.
    Frames(19);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(input->Text(), "Hi!");
}

TEST_F(TextInputSceneTest, CancelBrightensTheFieldAndKeepsItsText) {
    button->InvokeClick();
    Frames(31);
    ASSERT_TRUE(PanelOpen());
    // Gives the cancel something to discard; without a changed text, keeping the old one would
    // prove nothing.
    Press("x");
    built.parts.cancelButton->InvokeClick();
    Frames(19);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(input->Text(), "me@example.org");
    // Back at its default placement.
    EXPECT_EQ(built.parts.canvas->transform()->parent(), built.panel->transform());
    EXPECT_FLOAT_EQ(built.parts.canvas->transform()->position().z, PANEL_DISTANCE);
}

}  // namespace
