/*
 * Builds a home window scene by hand and checks what opening it, clicking its bottom row, posting
 * messages and turning the device do. SetUp creates the child objects and views first and adds
 * MainWindow last, because the window takes all of them in one SceneValues argument. Each test
 * calls Open itself, then acts through the bottom panel, the event pipe or the device orientation,
 * and reads the result from object activity flags, counters and the simulated device. Orientation
 * and the container are reached through static calls, so their state is not tied to one fixture
 * object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/MainWindowOpened.h"
#include "engine/input/Input.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/MainWindow.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// The two remote switches the home window reads, set by the test.
class Switches : public Configuration {
public:
    // The base gets a null argument; both switches are answered from the fields below, so a test
    // changes one by plain assignment.
    Switches() : Configuration(nullptr) {}
    bool EnableZoltSearch() const override { return search; }
    bool EnableReactionFilter() const override { return reactions; }
    bool search = true;
    bool reactions = true;
};

// The pipe is given this handler's address, so a counter on the stack has to be unregistered
// before its scope ends.
class OpenedCounter : public IEventHandler<MainWindowOpened> {
public:
    void OnEvent(MainWindowOpened) override { ++count; }
    int count = 0;
};

class MainWindowTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // Landscape comes before the window is built: portrait is what accepts the companion
        // prompt, so a leftover portrait would answer a prompt before the test does.
        engine::Input::SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
        device.Applications().SetInstalled({{"com.corvalin.ovlo", "Ovlo", ""}});
        // The bottom row test compares English captions, hence "en" for both language arguments.
        GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        BottomButtons* bottomButtons = BuildBottomButtons();
        // The deleter does nothing, so the container hands out the buttons without owning them,
        // and dropping the entry does not delete the object.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
        // The container shares the test's own Switches object, so assignments made after SetUp are
        // seen by the window when it reads them.
        Container::RegisterInstance<IConfiguration>(switches);

        GameObject* root = GameObject::Create("MainWindow");
        root->SetActive(false);
        MainWindow::SceneValues values;
        values.searchButton = GameObject::Create("Search", root->transform());
        values.reactionFilter = GameObject::Create("ReactionFilter", root->transform());
        values.bottomPanelTransform = GameObject::Create("BottomPanel", root->transform())->transform();
        // Created with a RectTransform as its transform, which is what makes the static_cast on
        // the next line valid. The size of 200 by 100 is what the collider is later expected to
        // take over.
        GameObject* tab = GameObject::Create<engine::RectTransform>("DecksTab");
        static_cast<engine::RectTransform*>(tab->transform())->SetSizeDelta({200, 100});
        // The inner assignment keeps the collider for the test while the same pointer goes into
        // the window's list.
        values.tabsColliders = {tabCollider = tab->AddComponent<engine::BoxCollider>()};
        GameObject* settingsView = GameObject::Create("Settings", root->transform());
        settingsView->SetActive(false);
        // This modal view sits on the root but controls the separate settings object. The tutorial
        // and the prompt below carry their modal view on the very object it controls.
        values.settings = root->AddComponent<ModalView>(settingsView, std::vector<engine::Ref<CanvasGroupDisabler>>{});
        // The callback captures the fixture, so clicks on Profile must happen while the fixture is
        // alive.
        values.profileButton = std::make_shared<SimpleBottomButtonInfo>(BottomButtonType::Profile, [this] { ++profiles; });

        GameObject* tutorial = GameObject::Create("Tutorial", root->transform());
        tutorial->SetActive(false);
        tutorial->AddComponent<engine::CanvasGroup>();
        TutorialView::SceneValues tutorialValues;
        tutorialValues.tutorialModalView =
            tutorial->AddComponent<ModalView>(tutorial, std::vector<engine::Ref<CanvasGroupDisabler>>{});
        tutorialValues.nextButton = GameObject::Create("Next", tutorial->transform())->AddComponent<VRButton>();
        GameObject* page = GameObject::Create("Page", tutorial->transform());
        pages = {page->AddComponent<engine::CanvasGroup>()};
        values.tutorialView = tutorialView = tutorial->AddComponent<MainTutorialView>(tutorialValues, pages, pages);

        GameObject* prompt = GameObject::Create("OvloAskWindow", root->transform());
        prompt->SetActive(false);
        prompt->AddComponent<ModalView>(prompt, std::vector<engine::Ref<CanvasGroupDisabler>>{});
        promptPanel = GameObject::Create("PromptPanel", prompt->transform())->transform();
        // The local GameObject is also called prompt and hides the field, so this-> is needed to
        // store the component for the tests.
        values.ovloAskWindow = this->prompt = prompt->AddComponent<OvloAskWindow>(promptPanel);
        window = root->AddComponent<MainWindow>(values);
    }
    void TearDown() override {
        // A test may end in portrait; the static orientation is put back so that it does not carry
        // over to the next one.
        engine::Input::SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
        EngineTest::TearDown();
    }
    // Collects the texts in row order. The panel pointer is used unchecked, so the window must
    // have been opened and the panel tested for null first.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& item : window->bottomPanel()->items()) {
            captions.push_back(item->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->text());
        }
        return captions;
    }
    bool PromptOpen() const { return prompt->gameObject()->activeSelf(); }
    bool TutorialOpen() const { return tutorialView->gameObject()->activeSelf(); }
    // Posts the message that makes an opened home window show its prompt. Each call carries a new
    // wrapper object, so two calls give two distinct actions.
    void AskToOpenCompanion() {
        EventPipe::Post(ApplicationMenuOpenOvlo{std::make_shared<ApplicationManagerWrapperObject>()});
    }

    android_side::Device device;
    std::shared_ptr<Switches> switches = std::make_shared<Switches>();
    MainWindow* window = nullptr;
    MainTutorialView* tutorialView = nullptr;
    OvloAskWindow* prompt = nullptr;
    engine::Transform* promptPanel = nullptr;
    std::vector<engine::CanvasGroup*> pages;
    int profiles = 0;
    engine::BoxCollider* tabCollider = nullptr;
};

TEST_F(MainWindowTest, TheRemoteSwitchesInForceAtOpeningShowTheSearchButtonAndTheReactionFilter) {
    struct Case {
        bool search, reactions;
    };
    // The switches are set between SetUp and Open because Open is when they are read, so each case
    // needs a new window. For {true, false} the search switch is flipped to false after opening,
    // yet a frame later Search is still active and ReactionFilter is still inactive.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SetUp();
        switches->search = c.search;
        switches->reactions = c.reactions;
        window->Open();
        switches->search = !c.search;  // a later change is not followed
        Frames(1);
        EXPECT_EQ(window->transform()->Find("Search")->gameObject()->activeSelf(), c.search);
        EXPECT_EQ(window->transform()->Find("ReactionFilter")->gameObject()->activeSelf(), c.reactions);
        TearDown();
    }
}

TEST_F(MainWindowTest, TheBottomRowIsSettingsProfileTutorialWithoutBackAndShowPostsTheOpenedMessage) {
    window->Open();
    EXPECT_EQ(tabCollider->size(), engine::Vector3(200, 100, 1));  // fitted to the tab's rectangle
    ASSERT_NE(window->bottomPanel(), nullptr);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Settings", "Profile", "Tutorial"}));
    // The clicks leave both the settings and the tutorial open. The first close request then
    // answers true for the tutorial, and the second answers false although the settings are still
    // showing.
    window->bottomPanel()->items()[0]->Click();
    EXPECT_TRUE(window->transform()->Find("Settings")->gameObject()->activeSelf());
    window->bottomPanel()->items()[1]->Click();
    EXPECT_EQ(profiles, 1);
    window->bottomPanel()->items()[2]->Click();
    EXPECT_TRUE(TutorialOpen());
    // Back does not close the settings view.
    EXPECT_TRUE(window->TryCloseModalWindows());
    EXPECT_FALSE(TutorialOpen());
    EXPECT_FALSE(window->TryCloseModalWindows());
    EXPECT_TRUE(window->transform()->Find("Settings")->gameObject()->activeSelf());

    // Registered around Show alone, so a message posted by the earlier steps cannot enter the
    // count of 1.
    OpenedCounter counter;
    EventPipe::Register<MainWindowOpened>(&counter);
    window->Show();
    EventPipe::Unregister<MainWindowOpened>(&counter);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(MainWindowTest, BackClosesThePromptFirstThenTheTutorial) {
    window->Open();
    struct Case {
        bool prompt, tutorial;
        std::vector<bool> answers;  // TryCloseModalWindows until false
    };
    const std::vector<Case> cases = {
        {false, false, {false}},
        {true, false, {true, false}},
        {false, true, {true, false}},
        {true, true, {true, true, false}},
    };
    for (const Case& c : cases) {
        if (c.tutorial) tutorialView->Open();
        if (c.prompt) AskToOpenCompanion();
        std::vector<bool> answers;
        // Stays true for cases with at most one view open, where there is no order to check.
        bool promptClosedFirst = true;
        // Asks until the answer is false, so each list ends with false. With both views open, the
        // first call closes the prompt while the tutorial stays, the second closes the tutorial
        // and the third finds nothing, giving {true, true, false}.
        for (bool answer = true; answer;) {
            answer = window->TryCloseModalWindows();
            answers.push_back(answer);
            if (answers.size() == 1 && c.prompt && c.tutorial) promptClosedFirst = !PromptOpen() && TutorialOpen();
        }
        EXPECT_EQ(answers, c.answers) << c.prompt << c.tutorial;
        EXPECT_TRUE(promptClosedFirst);
        EXPECT_FALSE(PromptOpen());
        EXPECT_FALSE(TutorialOpen());
        Frames(60);
    }
    // Closing the prompt through back is a refusal: none of the cases may have launched the
    // companion.
    EXPECT_EQ(device.Applications().CompanionOpened(), 0);
}

TEST_F(MainWindowTest, PortraitAcceptsOnceThePromptsBackDoesNotAndASecondEventReplacesTheAction) {
    window->Open();
    AskToOpenCompanion();
    ASSERT_TRUE(PromptOpen());
    // Portrait lasts three frames, yet the count is 1, so the action is not repeated for each
    // frame.
    engine::Input::SetDeviceOrientation(engine::DeviceOrientation::Portrait);
    Frames(3);
    EXPECT_EQ(device.Applications().CompanionOpened(), 1);
    EXPECT_FALSE(PromptOpen());

    engine::Input::SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    AskToOpenCompanion();
    // This is the second time the prompt opens, so one child also shows that its Back button was
    // not added twice. The assertion stops the test before GetChild(0) could be called on an empty
    // panel.
    ASSERT_EQ(promptPanel->childCount(), 1u);  // the prompt's own Back
    promptPanel->GetChild(0)->GetComponent<BottomButtonComponent>()->Click();
    EXPECT_FALSE(PromptOpen());
    engine::Input::SetDeviceOrientation(engine::DeviceOrientation::PortraitUpsideDown);
    Frames(3);
    EXPECT_EQ(device.Applications().CompanionOpened(), 1);

    // The second message's action replaces the first one's: accepting runs one action.
    engine::Input::SetDeviceOrientation(engine::DeviceOrientation::LandscapeLeft);
    AskToOpenCompanion();
    AskToOpenCompanion();
    prompt->OnClickOk();
    prompt->OnClickOk();  // nothing kept after the first
    // One launch came from the portrait turn at the start and one from the first OnClickOk,
    // although two messages were posted and Ok was clicked twice.
    EXPECT_EQ(device.Applications().CompanionOpened(), 2);
    EXPECT_FALSE(PromptOpen());
}

}  // namespace
