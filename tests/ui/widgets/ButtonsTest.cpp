/*
 * Checks single buttons and tab groups by clicking or gazing at them and reading back what is
 * displayed and which handlers ran. ButtonsTest covers plain, conditional, image-switching and
 * text buttons: handlers write to a shared log, and each sprite carries a name by which the
 * picture on an Image is recognised. TabsTest builds tabs from a button, a mark and a content
 * object each, then checks that one selection moves all of them and the scrollbar together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/ArgumentOutOfRangeError.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "social/profile/ProfileBookmarksListView.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/widgets/BookmarkListViewTabs.h"
#include "ui/widgets/ConditionalButton.h"
#include "ui/widgets/Tabs.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/VRButton.h"
#include "ui/widgets/VRButtonImageSwitch.h"
#include "ui/widgets/VRButtonSwitchActivate.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// The name is what the tests compare. The tiny blank texture is there just because a sprite needs
// one.
std::shared_ptr<engine::Sprite> MakeSprite(const char* name) {
    auto sprite = engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
    sprite->SetName(name);
    return sprite;
}

// Gives "none" for an image without a sprite, so a test can check that no picture has been set
// yet.
std::string Shown(const engine::ui::Image* image) { return image->sprite() ? image->sprite()->name() : "none"; }

class ButtonsTest : public corvalin::testing::EngineTest {
protected:
    engine::ui::Image* MakeImage(const char* name = "image") {
        return GameObject::Create(name)->AddComponent<engine::ui::Image>();
    }
    // One log for all handlers of a test, so their order can be checked as well as their number.
    std::vector<std::string> calls;
};

TEST_F(ButtonsTest, AClickFromThePipelineOrFromCodeRunsTheSceneListenersThenTheCodeOnes) {
    auto* button = GameObject::Create("button")->AddComponent<VRButton>();
    // Added before the scene's listener yet expected after it: the kind of listener decides the
    // order, not the time it was added.
    button->OnButtonClick.AddListener([this] { calls.push_back("code"); });
    button->OnButtonClick.AddPersistentListener([this] { calls.push_back("scene"); });
    button->Click();
    // Takes the same path as Click, so the scene-then-code pair simply appears a second time in
    // the log.
    button->InvokeClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"scene", "code", "scene", "code"}));
    EXPECT_TRUE(button->AutoClickable());
    button->SetDisableAutoclickability(true);
    EXPECT_FALSE(button->AutoClickable());
}

TEST_F(ButtonsTest, AConditionalButtonInvokesOnlyTheHandlerOfItsConditionAndTheClickLeavesTheConditionAlone) {
    // The first sprite stands for a false condition and the second for a true one.
    auto sprites = std::make_shared<ConditionalSprite>(ConditionalSprite{MakeSprite("off"), MakeSprite("on")});
    engine::ui::Image* image = MakeImage();
    GameObject* object = GameObject::Create("toggle");
    object->AddComponent<engine::BoxCollider>();
    auto* toggle = object->AddComponent<ConditionalButton>(image, sprites);
    toggle->SetTrueClick.AddListener([this] { calls.push_back("true"); });
    toggle->SetFalseClick.AddListener([&] {
        calls.push_back("false");
        toggle->SetCondition(true);  // a toggle's handler sets the opposite value
    });

    toggle->SetCondition(false);
    EXPECT_EQ(Shown(image), "off");
    toggle->Click();
    EXPECT_TRUE(toggle->Condition());
    EXPECT_EQ(Shown(image), "on");
    // The true handler leaves the condition as it is, so both of these clicks log "true". If a
    // click flipped the condition by itself, the last entry would be "false".
    toggle->Click();
    toggle->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"false", "true", "true"}));
    EXPECT_TRUE(toggle->Condition());
}

TEST_F(ButtonsTest, AnInactiveConditionalButtonLetsTheRayPassToWhatLiesBehind) {
    // Both colliders lie on the line of sight from the head, at 3 and 6 units, so the nearer one
    // is hit first.
    GameObject* front = GameObject::Create("front");
    front->transform()->SetPosition(Vector3(0, 0, 3));
    front->AddComponent<engine::BoxCollider>();
    auto* toggle = front->AddComponent<ConditionalButton>();

    engine::ui::Image* behindImage = MakeImage();
    GameObject* behind = GameObject::Create("behind");
    behind->transform()->SetPosition(Vector3(0, 0, 6));
    behind->AddComponent<engine::BoxCollider>();
    behind->AddComponent<VRButtonImageSwitch>()->SetImages(behindImage, MakeSprite("out"), MakeSprite("over"));

    AppInput input;
    GameObject* head = GameObject::Create("head");
    input.Interact(*head->transform(), false);
    // Not even "out" is set, so the button behind has had no gaze event at all.
    EXPECT_EQ(Shown(behindImage), "none");  // the front button takes the focus

    // Switches off the button component's own state. The game object stays active, so it is the
    // button that has to let the ray through.
    toggle->SetActive(false);
    EXPECT_FALSE(toggle->Active());
    // The head has not moved. The button in front is the one thing that changed between the two
    // passes.
    input.Interact(*head->transform(), false);
    EXPECT_EQ(Shown(behindImage), "over");
}

// The switch-activate button's picture after each step, from a fresh enabled button.
TEST_F(ButtonsTest, TheSwitchActivateButtonShowsItsLookForEachStateAndGaze) {
    // One action and the picture expected right after it. The label is used in the failure
    // message, to tell which step of a story broke.
    struct Step {
        const char* what;
        std::function<void(VRButtonSwitchActivate&)> act;
        const char* shown;
    };
    const std::vector<std::vector<Step>> stories = {
        {{"gaze in", [](auto& b) { b.FocusIn(); }, "hover"},
         {"click", [](auto& b) { b.Click(); }, "normal"}},  // the click un-focuses it
        {{"deactivate", [](auto& b) { b.Deactivate(); }, "inactive"},
         {"gaze in", [](auto& b) { b.FocusIn(); }, "inactive"},
         {"gaze out", [](auto& b) { b.FocusOut(); }, "inactive"},
         {"gaze in", [](auto& b) { b.FocusIn(); }, "inactive"},
         {"activate", [](auto& b) { b.Activate(); }, "hover"}},
        {{"deactivate", [](auto& b) { b.SetActive(false); }, "inactive"},
         {"disable", [](auto& b) { b.gameObject()->SetActive(false); }, "inactive"},
         {"enable", [](auto& b) { b.gameObject()->SetActive(true); }, "normal"},  // though still inactive
         {"deactivate again", [](auto& b) { b.SetActive(false); }, "inactive"}},
    };
    for (std::size_t s = 0; s < stories.size(); ++s) {
        // Each story gets its own image and button, so no focus or active state leaks from one
        // into the next.
        engine::ui::Image* image = MakeImage();
        VRButtonSwitchActivate::SceneValues values{image, MakeSprite("normal"), MakeSprite("hover"),
                                                   MakeSprite("inactive")};
        auto* button = GameObject::Create("switch")->AddComponent<VRButtonSwitchActivate>(values);
        int clicks = 0;
        button->OnButtonClick.AddListener([&] { ++clicks; });
        for (const Step& step : stories[s]) {
            step.act(*button);
            EXPECT_EQ(Shown(image), step.shown) << "story " << s << ", " << step.what;
        }
        button->Deactivate();
        button->Click();  // the inactive look does not stop clicks
        // A lower bound, because the first story has a click of its own and ends with two, while
        // the others end with one.
        EXPECT_GE(clicks, 1);
    }
}

TEST_F(ButtonsTest, TheSwitchActivateButtonListensToItsClicksOnlyOnceWhileEnabled) {
    engine::ui::Image* image = MakeImage();
    VRButtonSwitchActivate::SceneValues values{image, MakeSprite("normal"), MakeSprite("hover"), MakeSprite("x")};
    auto* button = GameObject::Create("switch")->AddComponent<VRButtonSwitchActivate>(values);
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    // The button subscribes to its own clicks when enabled and unsubscribes when disabled. If the
    // disabling left its listener behind, this round trip would give two, and each click would be
    // handled twice.
    EXPECT_EQ(button->OnButtonClick.listenerCount(), 1u);
    button->gameObject()->SetActive(false);
    EXPECT_EQ(button->OnButtonClick.listenerCount(), 0u);
}

class TabsTest : public corvalin::testing::EngineTest {
protected:
    // `count` tabs, each with a button, an activated image and a content object.
    std::vector<TabInfo> MakeTabs(std::size_t count) {
        // The marks and contents are left switched on, which is why a fresh Tabs shows all of them
        // as selected.
        std::vector<TabInfo> tabs;
        for (std::size_t i = 0; i < count; ++i) {
            TabInfo tab;
            tab.TabButton = GameObject::Create("tab" + std::to_string(i))->AddComponent<VRButton>();
            tab.ActivatedImage = GameObject::Create("mark" + std::to_string(i))->AddComponent<engine::ui::Image>();
            tab.ContentToControl = GameObject::Create("content" + std::to_string(i));
            tabs.push_back(tab);
        }
        return tabs;
    }
    engine::ui::Scrollbar* MakeScrollbar() {
        GameObject* bar = GameObject::Create<engine::RectTransform>("scrollbar");
        return bar->AddComponent<engine::ui::Scrollbar>();
    }
    // Reads the selection from the content objects and checks on the way that each tab's mark
    // agrees with its content.
    static std::vector<bool> Selected(const Tabs& tabs) {
        std::vector<bool> selected;
        for (const TabInfo& tab : tabs.tabs()) {
            EXPECT_EQ(tab.ActivatedImage->enabled(), tab.ContentToControl->activeSelf());
            selected.push_back(tab.ContentToControl->activeSelf());
        }
        return selected;
    }
};

TEST_F(TabsTest, ClickingATabShowsItsContentOnlyAndMovesTheScrollbarToItsStep) {
    engine::ui::Scrollbar* scrollbar = MakeScrollbar();
    std::vector<TabInfo> infos = MakeTabs(5);
    int oldListener = 0;
    // Both listeners have to be there before Tabs is made, since the test is about Tabs replacing
    // what it finds.
    infos[3].TabButton->OnButtonClick.AddListener([&] { ++oldListener; });
    infos[3].TabButton->OnButtonClick.AddPersistentListener([&] { ++oldListener; });  // the scene's
    auto* tabs = GameObject::Create("tabs")->AddComponent<Tabs>(infos, scrollbar);
    EXPECT_EQ(Selected(*tabs), (std::vector<bool>{true, true, true, true, true}));  // as the scene left them
    EXPECT_EQ(scrollbar->numberOfSteps(), 5);

    infos[3].TabButton->Click();
    EXPECT_EQ(oldListener, 0);  // the tab's own listeners, the scene's too, were replaced
    // The value is index / (count - 1), here 3 / 4.
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.75f);
    EXPECT_EQ(Selected(*tabs), (std::vector<bool>{false, false, false, true, false}));
    tabs->Reset();
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.0f);
    EXPECT_EQ(Selected(*tabs), (std::vector<bool>{true, false, false, false, false}));

    // Valid indices are 0 to 4. The error must come before anything is switched, so the selection
    // checked next is still the one from Reset.
    EXPECT_THROW(tabs->SwitchActiveTab(5), ArgumentOutOfRangeError);
    EXPECT_EQ(Selected(*tabs), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(TabsTest, WithOneTabTheScrollbarStaysAtZero) {
    engine::ui::Scrollbar* scrollbar = MakeScrollbar();
    // Starts away from zero, so the zero below can only come from the switch. With one tab, index
    // / (count - 1) would be 0 / 0, so this case needs its own answer.
    scrollbar->SetValue(0.5f);
    auto* tabs = GameObject::Create("tabs")->AddComponent<Tabs>(MakeTabs(1), scrollbar);
    tabs->SwitchActiveTab(0);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.0f);
}

TEST_F(TabsTest, TheBookmarkTabsListVideoBookmarksOnTheFirstTabAndTextOnTheOther) {
    // A list without its scene parts, kept inactive: only its filter is looked at.
    GameObject* listObject = GameObject::Create("bookmarks");
    // Switched off before the component is added, so the list does not come to life without its
    // scene parts.
    listObject->SetActive(false);
    auto* list = listObject->AddComponent<ProfileBookmarksListView>();
    std::vector<TabInfo> infos = MakeTabs(2);
    GameObject::Create("tabs")->AddComponent<BookmarkListViewTabs>(infos, list);
    // The second tab is clicked first, so that the later "type:video" is the result of a click and
    // not of a starting value.
    infos[1].TabButton->Click();
    EXPECT_EQ(list->filters(), "type:text");
    infos[0].TabButton->Click();
    EXPECT_EQ(list->filters(), "type:video");
}

// Keeps every label it is told, so a click reported twice would show up as an extra entry.
class Candidates : public ITextButtonListener {
public:
    void OnTextButtonClicked(const std::string& text) override { heard.push_back(text); }
    std::vector<std::string> heard;
};

TEST_F(ButtonsTest, ATextButtonTellsItsListenerTheLabelWhileActive) {
    GameObject* object = GameObject::Create<engine::RectTransform>("candidate");
    // The label is a child of the button's object and is in place before the TextButton is added.
    GameObject::Create<engine::RectTransform>("label", object->transform())->AddComponent<engine::ui::Text>();
    auto* button = object->AddComponent<TextButton>();
    Candidates candidates;
    // The listener is passed by address, so it has to live as long as clicks can arrive.
    button->SetListenerAndText(&candidates, "ni hao");
    button->Click();
    object->SetActive(false);
    button->InvokeClick();  // inactive: no longer listening to its clicks
    object->SetActive(true);
    button->Click();
    // Three clicks, two heard: the one while inactive is lost and not delivered later, and
    // switching the object back on does not subscribe twice.
    EXPECT_EQ(candidates.heard, (std::vector<std::string>{"ni hao", "ni hao"}));
}

}  // namespace
