/*
 * Builds rows of bottom buttons on a live engine scene and checks their layout, captions, pictures
 * and actions. The fixture puts the navigation and the button assets into the Container, then
 * places a moved, turned and scaled anchor for the rows to hang from. A test hands descriptions to
 * a BottomPanel, calls CreateButtons, and reads the results through items(), where a Back button,
 * if there is one, comes first. Clicks are fired on the made components and their effect is read
 * from the navigation's list of opened windows or from a local log. The waiting Back button is
 * also stepped frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/SimpleBottomButtonInfo.h"
#include "ui/widgets/SwitchBottomButtonInfo.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// A description that shows or hides its button when the test says so.
class HidingInfo : public IBottomButtonInfo {
public:
    // Null until Init has fetched the asset, so the description has to be initialised before its
    // button is asked for.
    std::shared_ptr<corvalin::BottomButton> BottomButton() const override { return _button; }
    // An empty function, so this button carries no action of its own.
    std::function<void()> ButtonClick() const override { return nullptr; }
    engine::EventToken AddOnBottomButtonChanges(ChangeHandler handler) override { return _changes.Add(handler); }
    void RemoveOnBottomButtonChanges(engine::EventToken token) override { _changes.Remove(token); }
    void Init(BottomButtons& buttons) override { _button = buttons.Get(BottomButtonType::Hide); }
    engine::EventToken AddShowEvent(ShowHandler handler) override { return _show.Add(handler); }
    void RemoveShowEvent(engine::EventToken token) override { _show.Remove(token); }
    void OnFinishInit() override { ++finished; }
    // Only raises the event. The description keeps no visible flag, so the hiding seen in the test
    // is done by whoever subscribed through AddShowEvent.
    void Show(bool state) { _show.Invoke(state); }
    // Counts the calls, not just whether one came, so a panel that finished the same description
    // twice would be caught.
    int finished = 0;

private:
    std::shared_ptr<corvalin::BottomButton> _button;
    engine::Event<std::shared_ptr<corvalin::BottomButton>> _changes;
    engine::Event<bool> _show;
};

class BottomPanelTest : public corvalin::testing::EngineTest {
protected:
    // Everything a panel needs has to stand before a test makes one: the localisation for
    // captions, and the navigation and button assets in the Container. The test bodies run after
    // this, so they may build a panel at once.
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The language is fixed to English here because the tests compare captions with literal
        // words such as "Back" and "Settings".
        GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        navigation = std::make_shared<Navigation>();
        navigation->Init(BuildWindowRoot());
        Container::RegisterInstance<Navigation>(navigation);
        bottomButtons = BuildBottomButtons();
        // The deleter does nothing because the component was made in the scene and is not the
        // container's to free. With a normal shared_ptr, dropping the registration would delete an
        // object the engine still holds.
        Container::RegisterInstance<BottomButtons>(
            std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
        anchor = GameObject::Create("Anchor")->transform();
        // Position, rotation and scale all differ from the defaults, so a layout that ignores one
        // of them shows up. Offsets relies on the scale of 0.5 set here.
        anchor->SetPosition(Vector3(1, -2, 10));
        anchor->SetRotation(engine::Quaternion::Euler(0, 30, 0));
        anchor->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    }
    // Lets go of the fixture's own reference first, so that it does not keep the navigation alive
    // through the engine's teardown.
    void TearDown() override {
        navigation.reset();
        EngineTest::TearDown();
    }
    static std::shared_ptr<IBottomButtonInfo> Simple(BottomButtonType type, std::function<void()> click = nullptr) {
        return std::make_shared<SimpleBottomButtonInfo>(type, std::move(click));
    }
    // Reads the text from the scene object and not from the description, so it proves what is on
    // display. The button must have a Text below it, as the result is used unchecked.
    static std::string Caption(const BottomButtonComponent* button) {
        return button->gameObject()->GetComponentInChildren<engine::ui::Text>(true)->text();
    }
    static std::string Picture(const BottomButtonComponent* button) {
        return button->gameObject()->GetComponentInChildren<engine::ui::Image>(true)->sprite()->name();
    }
    std::vector<std::string> Captions(const BottomPanel& panel) const {
        std::vector<std::string> captions;
        for (const auto& item : panel.items()) captions.push_back(Caption(item.get()));
        return captions;
    }
    // Each button's offset from the anchor along world x, in button widths at the anchor's scale.
    std::vector<float> Offsets(const BottomPanel& panel) const {
        std::vector<float> offsets;
        // The 0.5 is the anchor's scale from SetUp. Change one without the other and every
        // expected offset is wrong.
        const float width = BOTTOM_BUTTON_SIZE * 0.5f;
        for (const auto& item : panel.items()) {
            Vector3 delta = item->transform()->position() - anchor->position();
            // The row runs along world x even though the anchor is turned 30 degrees about y. Laid
            // along the anchor's own x axis, a button would move in z by half its distance (sin 30
            // = 0.5) and fail here. These are EXPECTs because gtest's ASSERT macros cannot be used
            // in a function that returns a value.
            EXPECT_NEAR(delta.y, 0, 1e-5f);
            EXPECT_NEAR(delta.z, 0, 1e-5f);
            // Rounds to three decimals so that the tests can compare whole vectors exactly:
            // 2.99996 becomes 2999.96, then 3000, then 3.
            offsets.push_back(std::round(delta.x / width * 1000) / 1000);
        }
        return offsets;
    }
    // Needs at least one opened window, since back() on an empty list is undefined.
    std::string Top() const { return navigation->NameOf(navigation->OpenedWindows().back()); }

    std::shared_ptr<Navigation> navigation;
    BottomButtons* bottomButtons = nullptr;
    engine::Transform* anchor = nullptr;
};

TEST_F(BottomPanelTest, ABackButtonAndThreeMoreMakeFourButtonsCentredOnTheAnchorTwoWidthsApart) {
    BottomPanel panel(anchor,
                      {Simple(BottomButtonType::Home), Simple(BottomButtonType::Settings),
                       Simple(BottomButtonType::Recenter)},
                      true);
    panel.CreateButtons();
    // An ASSERT, because the body goes on to index items() and must not do so on an empty row.
    ASSERT_EQ(panel.items().size(), 4u);
    EXPECT_EQ(Captions(panel), (std::vector<std::string>{"Back", "Home", "Settings", "Recenter"}));
    // With n buttons, the one at index i stands at 2 * i - (n - 1) widths. For n = 4 that gives
    // -3, -1, 1 and 3, so the middle of the row is on the anchor.
    EXPECT_EQ(Offsets(panel), (std::vector<float>{-3, -1, 1, 3}));
    for (const auto& item : panel.items()) {
        EXPECT_EQ(item->transform()->parent(), anchor);
        EXPECT_NEAR(engine::Quaternion::Angle(item->transform()->rotation(), anchor->rotation()), 0, 1e-3f);
    }
    EXPECT_EQ(Picture(panel.items()[0].get()), "bottom_back_normal");
}

TEST_F(BottomPanelTest, TheButtonsActionsRunThroughTheNavigator) {
    navigation->OpenMainWindow();
    navigation->OpenProfileWindow();
    BottomPanel panel(anchor, {Simple(BottomButtonType::Home, [this] { navigation->OpenMainWindow(); })}, true);
    panel.CreateButtons();
    BottomButtonComponent* back = panel.items()[0].get();
    BottomButtonComponent* home = panel.items()[1].get();

    home->Click();
    EXPECT_EQ(Top(), "MainWindow");
    // Home opens the main window anew and does not unwind to the first one. The list is now main,
    // profile, main, which is why the first Back lands on the profile window.
    EXPECT_EQ(navigation->OpenedWindows().size(), 3u);
    back->Click();
    EXPECT_EQ(Top(), "ProfileWindow");
    back->Click();
    back->Click();  // on the root window Back stays there
    EXPECT_EQ(Top(), "MainWindow");
    EXPECT_EQ(navigation->OpenedWindows().size(), 1u);
}

// The template's scene wiring, and a listener a scene set on a copy, never run with the description's
// action.
TEST_F(BottomPanelTest, ACopiedButtonRunsOnlyItsDescriptionsAction) {
    std::vector<std::string> calls;
    // Must come before CreateButtons, so that the template already carries the listener when the
    // button is copied from it.
    bottomButtons->Template()->OnButtonClick.AddPersistentListener([&] { calls.push_back("template"); });
    BottomPanel panel(anchor, {Simple(BottomButtonType::Home, [&] { calls.push_back("home"); })}, false);
    panel.CreateButtons();
    panel.items()[0]->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"home"}));
}

TEST_F(BottomPanelTest, GazeShowsTheHoverPictureAndASwitchButtonAlternatesItsTwoTypesAndActions) {
    std::vector<std::string> ran;
    // The state starts as true. The first click runs the "desktop" action and turns it false, the
    // second runs "mobile" and turns it back to true, so a click runs the action of the type that
    // is not on display.
    auto toggle = std::make_shared<SwitchBottomButtonInfo>(
        BottomButtonType::Desktop, [&] { ran.push_back("desktop"); }, BottomButtonType::Mobile,
        [&] { ran.push_back("mobile"); }, true);
    BottomPanel panel(anchor, {toggle}, false);
    panel.CreateButtons();
    BottomButtonComponent* button = panel.items()[0].get();
    EXPECT_EQ(Caption(button), "Mobile");  // state true shows the second type

    button->FocusIn();
    EXPECT_EQ(Picture(button), "bottom_mobile_hover");
    button->Click();  // runs the first action and shows the first type
    EXPECT_EQ(Caption(button), "Desktop");
    // The click drops the hover picture although FocusOut has not come yet.
    EXPECT_EQ(Picture(button), "bottom_desktop_normal");
    button->FocusOut();
    button->Click();
    EXPECT_EQ(Caption(button), "Mobile");
    EXPECT_EQ(ran, (std::vector<std::string>{"desktop", "mobile"}));
    EXPECT_TRUE(toggle->state());
}

TEST_F(BottomPanelTest, TheWaitingBackButtonKeepsOneBackPendingAndGoesBackOnceTheCheckAnswersTrue) {
    // Three windows are opened so that a double Back can be told from a single one: one pop ends
    // on YoutubeApps2D, two would end on the main window.
    navigation->OpenMainWindow();
    navigation->OpenYoutubeApps2D();
    navigation->OpenVideoPlayerWindow(nullptr);
    bool streamsFetched = false;
    // The check captures the flag by reference, so the panel sees the later change to true when it
    // asks again. No descriptions are passed, yet the row still has its Back button at index 0.
    BottomPanel panel(anchor, [&] { return streamsFetched; });
    panel.CreateButtons();
    BottomButtonComponent* back = panel.items()[0].get();

    back->Click();
    back->Click();  // while the first waits: nothing more
    Frames(3);
    EXPECT_TRUE(panel.backPending());
    EXPECT_EQ(Top(), "VideoPlayerWindow");

    streamsFetched = true;
    Frames(2);
    EXPECT_FALSE(panel.backPending());
    EXPECT_EQ(Top(), "YoutubeApps2D");  // one window popped, not two

    back->Click();  // the check answers true: back at once
    EXPECT_EQ(Top(), "MainWindow");
}

TEST_F(BottomPanelTest, WithoutACheckTheSecondFormsBackButtonDoesNothing) {
    navigation->OpenMainWindow();
    navigation->OpenBrowserWindow();
    // The empty function is spelled out with its type to pick the constructor that takes a check.
    // Back is still made and captioned, but its click has no effect.
    BottomPanel panel(anchor, std::function<bool()>(), {Simple(BottomButtonType::Add)});
    panel.CreateButtons();
    EXPECT_EQ(Captions(panel), (std::vector<std::string>{"Back", "Add"}));
    panel.items()[0]->Click();
    // Gives a postponed Back time to happen, so the next check also rules out a late one.
    Frames(2);
    EXPECT_EQ(Top(), "BrowserWindow");
}

TEST_F(BottomPanelTest, APanelIsBuiltOnceAndASecondPanelOnTheSameAnchorAddsASecondRow) {
    BottomPanel empty(anchor, {}, false);
    empty.CreateButtons();
    EXPECT_TRUE(empty.items().empty());
    EXPECT_EQ(anchor->childCount(), 0u);

    BottomPanel first(anchor, {Simple(BottomButtonType::Home)}, true);
    first.CreateButtons();
    // Has no effect, as the row is already built. A rebuild would add Back and Home again and
    // leave five children below instead of three.
    first.CreateButtons();
    BottomPanel second(anchor, {Simple(BottomButtonType::Tutorial)}, false);
    second.CreateButtons();
    EXPECT_EQ(anchor->childCount(), 3u);
    // The second row is centred by its own count, so its single button sits right on the anchor
    // whatever the first row holds.
    EXPECT_EQ(Offsets(second), (std::vector<float>{0}));
}

TEST_F(BottomPanelTest, AHiddenButtonLeavesAGapAndTheOthersKeepTheirPlaces) {
    auto hiding = std::make_shared<HidingInfo>();
    BottomPanel panel(anchor, {hiding, Simple(BottomButtonType::Settings)}, true);
    panel.CreateButtons();
    EXPECT_EQ(hiding->finished, 1);
    hiding->Show(false);
    EXPECT_FALSE(panel.items()[1]->gameObject()->activeSelf());
    EXPECT_TRUE(panel.items()[2]->gameObject()->activeSelf());
    // The hidden button stays in items() and counts for the layout: three buttons give -2, 0 and
    // 2, with the gap at 0.
    EXPECT_EQ(Offsets(panel), (std::vector<float>{-2, 0, 2}));
    hiding->Show(true);
    EXPECT_TRUE(panel.items()[1]->gameObject()->activeSelf());
}

TEST_F(BottomPanelTest, ACaptionIsTheFixedTextWithoutAKeyAndTheLocalisedTextWithOne) {
    BottomButton fixed;
    fixed.Text = "3D";
    EXPECT_EQ(fixed.DisplayedText(), "3D");
    BottomButton keyed;
    keyed.TextKey = "bottom_settings";
    keyed.Text = "ignored";
    // A key wins over the fixed text, which is why "ignored" does not appear.
    EXPECT_EQ(keyed.DisplayedText(), "Settings");
    engine::FindObjectOfType<LocalisationProvider>()->InitWithLocaleTags("ru", "en");
    // The same object gives the new language without being touched, so the caption is looked up at
    // each call and not stored.
    EXPECT_EQ(keyed.DisplayedText(), "Настройки");
}

TEST_F(BottomPanelTest, ATypeWithoutAnAssetStopsTheRowWithTheButtonsMadeSoFar) {
    // Holds the Back asset alone, so the lookup of Home fails after Back has been made.
    auto* sparse = GameObject::Create("Sparse")->AddComponent<BottomButtons>(
        std::vector<std::shared_ptr<BottomButton>>{bottomButtons->Get(BottomButtonType::Back)},
        bottomButtons->Template());
    // Drops the fixture's registrations to make room for the sparse assets. The navigation goes
    // with them and has to be registered again.
    Container::ResetForTests();
    Container::RegisterInstance<Navigation>(navigation);
    Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(sparse, [](BottomButtons*) {}));

    BottomPanel panel(anchor, {Simple(BottomButtonType::Home)}, true);
    EXPECT_THROW(panel.CreateButtons(), engine::KeyNotFoundException);
    EXPECT_EQ(panel.items().size(), 1u);
    panel.CreateButtons();  // counts as built
    EXPECT_EQ(panel.items().size(), 1u);

    // Two assets of one type are accepted when the component is made. The lookup is what throws.
    auto* twice = GameObject::Create("Twice")->AddComponent<BottomButtons>(
        std::vector<std::shared_ptr<BottomButton>>{bottomButtons->Get(BottomButtonType::Back),
                                                   bottomButtons->Get(BottomButtonType::Back)},
        bottomButtons->Template());
    EXPECT_THROW(twice->Get(BottomButtonType::Back), engine::ArgumentException);
}

}  // namespace
