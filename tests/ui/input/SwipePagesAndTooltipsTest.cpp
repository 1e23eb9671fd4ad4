/*
 * Checks how swipes turn pages, how a background blocks what lies behind it, and when focus events
 * and tooltips are raised. Swipes and clicks start as flags of a scripted origin and travel
 * through AppInput, which casts a ray at box colliders and notifies targets or outside observers.
 * SetUp puts AppInput in the Container before a test creates any component. The tests of
 * SwipablePage, FocusableElement2 and TooltipObserver call the objects directly, and the tooltip
 * one advances time by hand without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/input/FocusableElement2.h"
#include "ui/input/OutsideSwipable.h"
#include "ui/input/OutsideSwipablePage.h"
#include "ui/input/RectBackground.h"
#include "ui/input/SwipablePage.h"
#include "ui/input/TooltipComponent.h"
#include "ui/input/TooltipObserver.h"
#include "ui/menus/ContinuousMenu.h"
#include "ui/widgets/VRButton.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// One deck view of a carousel: its collider is the page the observer knows.
class DeckView : public engine::Component, public IOutsidePage {
public:
    // Declaring the copy constructor suppresses the implicit default one, so both are spelled out.
    DeckView() = default;
    DeckView(const DeckView& other) = default;
    // Looked up on the object the view sits on, so a copy of the template answers with its own
    // collider and not the template's.
    engine::Collider* Collider() override { return GetComponent<engine::BoxCollider>(); }
};

// Three items without content: the carousel gets enough views for the page test, and binding and
// animation do nothing.
class NoDecks : public IMenuAdapter<DeckView>, public IMenuAnimator<DeckView> {
public:
    int Count() const override { return 3; }
    void Bind(DeckView*, int) override {}
    void Unbind(DeckView*) override {}
    void Animate(DeckView*, float) override {}
    float ParameterChangeSpeed() const override { return 1.0f; }
};

class ScriptedSwipe : public IClickOrigin, public ISwipeOrigin {
public:
    bool down = false, up = false, touchDown = false, touchHold = false, touchUp = false;
    engine::Vector2 axis;
    bool CheckTriggerHold() override { return false; }
    bool CheckTriggerDown() override { return down; }
    bool CheckTriggerUp() override { return up; }
    bool CheckTouchpadHold() override { return touchHold; }
    bool CheckTouchpadDown() override { return touchDown; }
    bool CheckTouchpadUp() override { return touchUp; }
    engine::Vector2 TouchpadAxis() override { return axis; }
};

class SwipePagesTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        input = std::make_shared<AppInput>();
        Container::RegisterInstance<AppInput>(input);
        input->RegisterOrigin(&origin);
        ray = GameObject::Create("ray")->transform();
    }
    GameObject* Box(const std::string& name, float z, float x = 0.0f) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(Vector3(x, 0, z));
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        return object;
    }
    void Pass() { input->Interact(*ray, false); }
    // Two passes make one swipe: touch at (0, 0), then release at (-0.5, 0). The length of 0.5 is
    // above the 0.2 minimum, and with dy = 0 the direction is left. Hold and release are cleared
    // at the end so that the next pass doesn't repeat the swipe.
    void SwipeLeft() {
        origin.touchDown = true;
        origin.axis = {0, 0};
        Pass();
        origin.touchDown = false;
        origin.touchHold = origin.touchUp = true;
        origin.axis = {-0.5f, 0};
        Pass();
        origin.touchHold = origin.touchUp = false;
    }

    std::shared_ptr<AppInput> input;
    ScriptedSwipe origin;
    NoDecks adapter;  // outlives the carousel, which unbinds when the scene is torn down
    engine::Transform* ray = nullptr;
};

TEST_F(SwipePagesTest, ALeftSwipeOnADeckPageTurnsThePagesAndOnEmptySpaceReachesOnlyTheSwipeObserver) {
    VRPages* pages = GameObject::Create("dots")->AddComponent<VRPages>();
    pages->SetTotalPages(3);

    GameObject* deckTemplate = Box("deck", 5);
    deckTemplate->AddComponent<DeckView>();
    deckTemplate->SetActive(false);
    GameObject* carouselObject = GameObject::Create("decks");
    // The carousel stays inactive until it has its adapter and animator, which also allows the
    // check that a hidden carousel yields no pages.
    carouselObject->SetActive(false);
    ContinuousMenu<DeckView>::SceneValues values;
    values.viewTemplate = deckTemplate->GetComponent<DeckView>();
    values.holder = GameObject::Create("deckHolder");
    auto* decks = carouselObject->AddComponent<ContinuousMenu<DeckView>>(values);
    decks->SetAdapter(&adapter);
    decks->SetAnimator(&adapter);

    auto* pageObserver = GameObject::Create("pageSwipes")->AddComponent<OutsideSwipablePage>(pages);
    int outsideLefts = 0;
    auto* anywhere = GameObject::Create("swipes")->AddComponent<OutsideSwipable>();
    anywhere->OnLeft = [&] { ++outsideLefts; };

    EXPECT_TRUE(pageObserver->Pages().empty());  // no carousel yet
    pageObserver->SetDecksMenu(decks);
    EXPECT_TRUE(pageObserver->Pages().empty());  // carousel hidden: no views in use
    carouselObject->SetActive(true);
    // The copies start inactive like the template; the owner shows them.
    for (std::size_t i = 0; i < values.holder->transform()->childCount(); ++i) {
        values.holder->transform()->GetChild(i)->gameObject()->SetActive(true);
    }
    // One page for each of the three items the adapter reports.
    ASSERT_EQ(pageObserver->Pages().size(), 3u);

    SwipeLeft();  // ray on the deck views
    EXPECT_EQ(pages->ActivePageId(), 1);
    // DeckView is no swipe target, so a swipe over it still goes to the outside observers: both
    // hear it, and the page observer acts because the ray is on one of its pages.
    EXPECT_EQ(outsideLefts, 1);

    ray->SetPosition(Vector3(5, 0, 0));  // empty space
    SwipeLeft();
    EXPECT_EQ(pages->ActivePageId(), 1);
    EXPECT_EQ(outsideLefts, 2);

    // Disabled observers hear nothing.
    anywhere->SetEnabled(false);
    pageObserver->SetEnabled(false);
    // Back on the decks, where an enabled page observer would turn to page 2, so the unchanged
    // numbers are due to the disabling.
    ray->SetPosition(Vector3(0, 0, 0));
    SwipeLeft();
    EXPECT_EQ(pages->ActivePageId(), 1);
    EXPECT_EQ(outsideLefts, 2);
}

TEST_F(SwipePagesTest, ASwipablePageTurnsLeftAndRightAndIgnoresUpAndDown) {
    VRPages* pages = GameObject::Create("dots")->AddComponent<VRPages>();
    pages->SetTotalPages(3);
    auto* page = Box("list", 5)->AddComponent<SwipablePage>(pages);
    // Called directly, without the pipeline. Pages count from 0: two left swipes lead to 2, the
    // last of three, up and down leave it there, and right goes back to 1.
    page->Swipe(Swipe::Left);
    page->Swipe(Swipe::Left);
    page->Swipe(Swipe::Up);
    page->Swipe(Swipe::Down);
    EXPECT_EQ(pages->ActivePageId(), 2);
    page->Swipe(Swipe::Right);
    EXPECT_EQ(pages->ActivePageId(), 1);
}

// A button that counts what the pipeline gives it.
class CountingButton : public VRButton {
public:
    int focusIns = 0;
    int clicks = 0;

protected:
    void OnClick() override { ++clicks; }
    void InteractiveItem_OnOver() override { ++focusIns; }
};

TEST_F(SwipePagesTest, ARectBackgroundInFrontTakesTheClickAndTheFocus) {
    Box("background", 3)->AddComponent<RectBackground>();
    auto* button = Box("button", 5)->AddComponent<CountingButton>();
    origin.down = origin.up = true;
    Pass();
    // A second pass with the same flags would reveal a click or focus that arrives one pass late.
    Pass();
    EXPECT_EQ(button->clicks, 0);
    EXPECT_EQ(button->focusIns, 0);
}

TEST_F(SwipePagesTest, AFocusableElementRaisesItsFocusEventEveryFrameUntilFocusOut) {
    auto* element = GameObject::Create("point")->AddComponent<FocusableElement2>();
    int focusFrames = 0, ins = 0, outs = 0, hoverFrames = 0;
    element->_onFocus.AddListener([&] { ++focusFrames; });
    element->_onHover.AddListener([&] { ++hoverFrames; });
    element->OnFocusInEvent.AddListener([&] { ++ins; });
    element->OnFocusOutEvent.AddListener([&] { ++outs; });
    // Frames before FocusIn must not count. The expected four are the three after it and the one
    // after enabling again; the three after FocusOut add nothing.
    Frames(2);
    element->FocusIn();
    Frames(3);
    element->SetEnabled(false);  // disabling keeps the flag
    EXPECT_TRUE(element->IsFocus());
    element->SetEnabled(true);
    Frames(1);
    element->FocusOut();
    Frames(3);
    EXPECT_EQ(focusFrames, 4);
    // Enabling again resumes the per-frame event but doesn't raise the focus-in event a second
    // time.
    EXPECT_EQ(ins, 1);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(hoverFrames, 0);
}

TEST(TooltipObserverTest, ShownAfterTheDelayHiddenAfterTheShowingTimeAndAtOnceOnNoHit) {
    TooltipObserver observer;
    TooltipComponent target("tooltip.settings", nullptr);
    std::vector<std::string> events;
    observer.OnShowTooltip.Add([&](ITooltipTarget* t) { events.push_back("show " + t->GetLocalizationKey()); });
    observer.OnHideTooltip.Add([&] { events.push_back("hide"); });

    // Frames of 1/16 s: shown on the first frame that reaches 0.2 s, hidden on the first that
    // reaches 1.2 s after that.
    const float dt = 0.0625f;
    // 1/16 is exact in binary, so the sums are too: three updates give 0.1875 s, short of the
    // delay, and the fourth gives 0.25 s. From there 19 updates make 1.1875 s and the 20th 1.25 s,
    // which is update 24.
    observer.ObserveChangeTarget(&target);
    int frame = 0;
    std::vector<int> at;
    // Forty updates cover 2.5 s, long enough to show that the tooltip doesn't come back after
    // hiding although the target is unchanged.
    for (; frame < 40; ++frame) {
        const std::size_t before = events.size();
        observer.Update(dt);
        // Stored counting from one, so the value is the number of updates made so far.
        if (events.size() != before) at.push_back(frame + 1);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"show tooltip.settings", "hide"}));
    ASSERT_EQ(at.size(), 2u);
    EXPECT_EQ(at[0], 4);   // 0.25 s
    EXPECT_EQ(at[1], 24);  // 1.25 s after it was shown

    events.clear();
    observer.ObserveChangeTarget(&target);
    // Five steps make 0.25 s, clearly past the delay, so rounding of 0.05 can't matter.
    for (int i = 0; i < 5; ++i) observer.Update(0.05f);
    observer.ObserveNoHit();
    observer.ObserveNoHit();  // hidden once
    // Another 0.5 s, more than the delay: without a target nothing is shown again.
    for (int i = 0; i < 10; ++i) observer.Update(0.05f);
    EXPECT_EQ(events, (std::vector<std::string>{"show tooltip.settings", "hide"}));
}

}  // namespace
