/*
 * Tests the text input panel as a screen uses it: a request hides the screen, opens the panel and
 * is answered later by submit, cancel or the close event. Each test first calls Build, which
 * assembles the panel with or without a microphone, and then Ask, which makes the request and
 * records its answer. Answers arrive during the click or the post, so no frames are run. Placement
 * under a parent, and its return to the default on closing, is covered too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "core/events/CloseTextInputEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/text/TextInputComponent.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// The panel as the main scene holds it: hidden, its canvas at (0, 2, 4) under the panel root with a
// half-transparent background, and a screen object the caller hides while the panel is open.
class TextInputPanelTest : public corvalin::testing::EngineTest {
protected:
    // Called by each test in place of SetUp, because the choice has to be made before the panel
    // exists: with a configuration registered the panel offers the microphone, without one it
    // falls back to the keyboard.
    void Build(bool withMicrophone) {
        if (withMicrophone) Container::RegisterInstance<IConfiguration>(std::make_shared<Configuration>(nullptr));
        root = GameObject::Create("TextInputRoot");
        panelObject = GameObject::Create("TextInput", root->transform());
        // Off before the component is added, so the panel first becomes active through a request.
        panelObject->SetActive(false);
        GameObject* canvasObject = GameObject::Create<engine::RectTransform>("Canvas", panelObject->transform());
        canvasObject->transform()->SetPosition(Vector3(0, 2, 4));
        TextInputComponent::Parts parts;
        parts.canvas = canvasObject->AddComponent<engine::Canvas>();
        parts.background = canvasObject->AddComponent<engine::ui::Image>();
        // The alpha of 0.5 differs from the opaque background of a placed panel, so both the
        // change and its undoing can be seen.
        parts.background->SetColor(engine::Color(0.2f, 0.3f, 0.4f, 0.5f));
        parts.blockCollider = canvasObject->AddComponent<engine::BoxCollider>();
        parts.blockCollider->SetEnabled(false);
        parts.layoutTransform = static_cast<engine::RectTransform*>(canvasObject->transform());
        auto child = [&](const char* name) { return GameObject::Create(name, canvasObject->transform()); };
        GameObject* fieldObject = GameObject::Create<engine::RectTransform>("Field", canvasObject->transform());
        auto* label = fieldObject->AddComponent<engine::ui::Text>();
        parts.textField = fieldObject->AddComponent<TextFieldComponent>(nullptr, label, fieldObject->transform(), nullptr);
        // An empty list of keys is enough, since these tests only look at whether the keyboard
        // shows.
        parts.keyboard = child("Keyboard")->AddComponent<KeyboardComponent>(parts.textField, std::vector<KeyboardKeyComponent*>{},
                                                                           engine::Color(), engine::Color());
        parts.microphone = child("Microphone")->AddComponent<MicrophoneComponent>(MicrophoneComponent::Pictures{}, nullptr,
                                                                                 parts.textField);
        GameObject* row = child("Reactions");
        // The object names double as the reactions' values: choosing the button named "like" gives
        // the reaction "like".
        for (const char* name : {"like", "wow"}) {
            reactions.push_back(GameObject::Create(name, row->transform())->AddComponent<ConditionalButton>());
        }
        parts.reactionField = row->AddComponent<ReactionFieldComponent>(nullptr, reactions);
        parts.switchButton = child("Switch")->AddComponent<ConditionalButton>();
        parts.submitButton = child("Submit")->AddComponent<VRButton>();
        parts.clearButton = child("Clear")->AddComponent<VRButton>();
        parts.cancelButton = child("Cancel")->AddComponent<VRButton>();
        // The local struct hides the member of the same name, hence this->. The copy gives the
        // tests the same pointers the panel holds.
        this->parts = parts;
        panel = panelObject->AddComponent<TextInputComponent>(parts);
        screen = GameObject::Create("Screen");
        holder = GameObject::Create("Holder");
        holder->transform()->SetPosition(Vector3(5, 0, 0));
    }
    // Asks as a screen would and records the result and whether the screen was back when it came.
    void Ask(const std::string& initialText, bool withReactions = false, engine::Transform* parent = nullptr) {
        panel->Presenter()
            .ShowTextInputPanel(initialText, withReactions, screen, parent)
            .Then([this](const TextInputResult& result) {
                results.push_back(result);
                // Read inside the handler, since a later look could not tell whether the screen
                // came back before or after the answer.
                screenActiveAtResult.push_back(screen->activeSelf());
            });
    }

    GameObject* root = nullptr;
    GameObject* panelObject = nullptr;
    GameObject* screen = nullptr;
    GameObject* holder = nullptr;
    TextInputComponent* panel = nullptr;
    TextInputComponent::Parts parts;
    std::vector<ConditionalButton*> reactions;
    // Runs in step with screenActiveAtResult: entry i of both belongs to the same answer.
    std::vector<TextInputResult> results;
    std::vector<bool> screenActiveAtResult;
};

TEST_F(TextInputPanelTest, SubmitOfAnEmptyFieldGivesAnEmptyTextAndTwoRequestsSettleTogether) {
    Build(true);
    Ask("");
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_FALSE(screen->activeSelf());
    Ask("second");  // while open: its handlers follow the panel's own
    // Empties the field whichever of the two requests supplied its text, so both answers are
    // expected to be empty.
    parts.clearButton->InvokeClick();
    parts.submitButton->InvokeClick();
    ASSERT_EQ(results.size(), 2u);
    for (const TextInputResult& result : results) {
        // Submitting an empty field gives a present but empty string, and so does having no
        // reaction chosen. A cancelled request has no value in either, which is how a caller tells
        // them apart.
        EXPECT_EQ(result.Text, std::optional<std::string>(""));
        EXPECT_FALSE(result.Canceled);
        EXPECT_EQ(result.Reaction, std::optional<std::string>(""));
    }
    EXPECT_EQ(screenActiveAtResult, (std::vector<bool>{true, true}));
    EXPECT_FALSE(panelObject->activeSelf());
}

TEST_F(TextInputPanelTest, CancelAndBackBothSettleAsCanceledWithTheScreenBack) {
    Build(true);
    // A parent moves the canvas under it at a fixed depth, makes the background opaque and
    // switches the blocking collider on. Closing has to undo all of this.
    Ask("draft", false, holder->transform());
    engine::Transform* canvas = parts.canvas->transform();
    EXPECT_FLOAT_EQ(canvas->position().z, TextInputComponent::PLACED_Z);
    EXPECT_EQ(canvas->parent(), holder->transform());
    EXPECT_FLOAT_EQ(parts.background->color().a, 1.0f);
    EXPECT_TRUE(parts.blockCollider->enabled());
    parts.cancelButton->InvokeClick();

    // Opened a second time without a parent, which also shows that a cancelled panel can be used
    // again.
    Ask("again");
    EventPipe::Post(CloseTextInputEvent{});  // Back
    // One answer from the cancel button and one from the event. The event is handled during the
    // post, so the count is right at once.
    ASSERT_EQ(results.size(), 2u);
    for (const TextInputResult& result : results) {
        EXPECT_TRUE(result.Canceled);
        EXPECT_FALSE(result.Text.has_value());
        EXPECT_FALSE(result.Reaction.has_value());
    }
    EXPECT_EQ(screenActiveAtResult, (std::vector<bool>{true, true}));
    EXPECT_FALSE(panelObject->activeSelf());
    // Back at its default placement.
    EXPECT_EQ(canvas->parent(), panelObject->transform());
    EXPECT_EQ(canvas->position(), Vector3(0, 2, 4));
    EXPECT_FLOAT_EQ(parts.background->color().a, 0.5f);
    EXPECT_FALSE(parts.blockCollider->enabled());
    EventPipe::Post(CloseTextInputEvent{});  // closed: nothing
    EXPECT_EQ(results.size(), 2u);
}

TEST_F(TextInputPanelTest, AReactionToggledOffAndReplaced) {
    Build(true);
    Ask("", true);
    EXPECT_TRUE(parts.reactionField->gameObject()->activeSelf());
    reactions[0]->InvokeClick();  // select "like"
    EXPECT_EQ(parts.reactionField->Reaction(), "like");
    reactions[0]->InvokeClick();  // again: off
    EXPECT_EQ(parts.reactionField->Reaction(), "");
    // Selected again first, so that the next click has a reaction to replace and not just an empty
    // choice to fill.
    reactions[0]->InvokeClick();
    reactions[1]->InvokeClick();  // replaces
    // At most one reaction stands at a time: choosing "wow" also clears the condition of the
    // "like" button.
    EXPECT_FALSE(reactions[0]->Condition());
    parts.submitButton->InvokeClick();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Reaction, std::optional<std::string>("wow"));
}

TEST_F(TextInputPanelTest, OpensOnTheMicrophoneWhereThereIsOneAndTheSwitchPicksTheKeyboard) {
    Build(true);
    Ask("");
    EXPECT_TRUE(parts.switchButton->gameObject()->activeSelf());
    EXPECT_TRUE(parts.microphone->gameObject()->activeSelf());
    parts.switchButton->InvokeClick();
    EXPECT_TRUE(parts.keyboard->gameObject()->activeSelf());
    EXPECT_FALSE(parts.microphone->gameObject()->activeSelf());
    // Closed while the keyboard is showing. The next request starts on the microphone again, so
    // the switch holds only for one opening.
    parts.cancelButton->InvokeClick();
    Ask("");
    EXPECT_TRUE(parts.microphone->gameObject()->activeSelf());
}

TEST_F(TextInputPanelTest, WithoutAMicrophoneTheSwitchIsHiddenAndTheKeyboardShows) {
    Build(false);
    Ask("");
    // With nothing to switch to, the button goes away and the keyboard is there from the start.
    EXPECT_FALSE(parts.switchButton->gameObject()->activeSelf());
    EXPECT_TRUE(parts.keyboard->gameObject()->activeSelf());
    EXPECT_FALSE(parts.microphone->gameObject()->activeSelf());
    EXPECT_FALSE(parts.blockCollider->enabled());  // no parent: default placement
}

}  // namespace
