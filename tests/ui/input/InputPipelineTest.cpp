/*
 * Runs AppInput passes against box colliders and scripted controller states and checks which
 * widgets and observers are notified, and in what order. Widgets and observers append to one
 * shared log, g_events; a test places objects along +z, sets the flags of the scripted origin,
 * calls Pass and compares the log. One Pass stands for one input frame, so a gesture that spans
 * frames is played as several passes with the flags changed in between. The back key test at the
 * end uses GooglevrSpecificOrigin instead and feeds it a posted key, so it has to run engine
 * frames before each pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/AppInput.h"
#include "ui/input/GooglevrSpecificOrigin.h"
#include "ui/input/HitsInfo.h"
#include "engine/input/Input.h"

using namespace corvalin;
using engine::GameObject;
using engine::Vector3;

namespace {

// Widgets and observers share this log so that the order between the two kinds can be compared. It
// is global and outlives a test, hence the clear in SetUp.
std::vector<std::string> g_events;

// A stand-in widget: a box at a distance in front of the origin, with the target kinds asked for.
class Widget : public engine::Component,
               public ISimpleClickTarget,
               public IFocusTarget,
               public IHoverTarget,
               public ISwipeTarget {
public:
    explicit Widget(bool autoClickable = true) : autoClickable(autoClickable) {}
    bool AutoClickable() override { return autoClickable; }
    void Click() override { g_events.push_back(gameObject()->name() + ".Click"); }
    void FocusIn() override { g_events.push_back(gameObject()->name() + ".FocusIn"); }
    void FocusOut() override { g_events.push_back(gameObject()->name() + ".FocusOut"); }
    void HoverIn() override { g_events.push_back(gameObject()->name() + ".HoverIn"); }
    void HoverOut() override { g_events.push_back(gameObject()->name() + ".HoverOut"); }
    void Swipe(corvalin::Swipe s) override {
        // The direction is logged as its enumerator number, so an expected string such as
        // "pad.Swipe2" depends on the order of the Swipe enumerators.
        g_events.push_back(gameObject()->name() + ".Swipe" + std::to_string(static_cast<int>(s)));
    }
    bool autoClickable;
};

// Logs nothing itself: its effect shows in the observer's InactiveHit and in the entries that stay
// absent.
class Blocker : public engine::Component, public IInactiveClickTarget {
public:
    float GetDistance(const Vector3&) override { return 1.0f; }
};

// A scripted origin: tests set what it answers this frame.
class FakeOrigin : public IClickOrigin, public ISwipeOrigin, public IBackButtonOrigin {
public:
    // Plain levels that no pass resets: a flag left true is reported again on the next Pass.
    bool down = false, up = false, touchDown = false, touchHold = false, touchUp = false, backUp = false;
    engine::Vector2 axis;
    bool CheckTriggerHold() override { return false; }
    bool CheckTriggerDown() override { return down; }
    bool CheckTriggerUp() override { return up; }
    bool CheckTouchpadHold() override { return touchHold; }
    bool CheckTouchpadDown() override { return touchDown; }
    bool CheckTouchpadUp() override { return touchUp; }
    engine::Vector2 TouchpadAxis() override { return axis; }
    bool CheckBackDown() override { return false; }
    bool CheckBackUp() override { return backUp; }
};

// The simple and point hit callbacks are silent, so tests that compare the whole log don't see
// those notifications.
class RecordingObserver : public IHitObserver, public IOutsideClickObserver, public IOutsideSwipeObserver,
                          public IButtonsObserver {
public:
    explicit RecordingObserver(std::string name) : name(std::move(name)) {}
    void ObserveChangeTarget(IAutoClickTarget* t) override { g_events.push_back(name + ".Change" + (t ? "" : "(none)")); }
    void ObserveSimpleHit(const Vector3&) override {}
    void ObservePointHit(const Vector3&, IPointClickTarget*) override {}
    void ObserveInactiveHit(const Vector3&, float) override { g_events.push_back(name + ".InactiveHit"); }
    void ObserveNoHit() override { g_events.push_back(name + ".NoHit"); }
    void Click() override {
        // Logged before the callback runs, so the entry is there even when onClick unregisters
        // this observer.
        g_events.push_back(name + ".OutsideClick");
        if (onClick) onClick();
    }
    void Swipe(corvalin::Swipe) override { g_events.push_back(name + ".OutsideSwipe"); }
    void Back() override { g_events.push_back(name + ".Back"); }
    void CloseApplication() override {}
    std::string name;
    std::function<void()> onClick;
};

class InputPipelineTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
        ray = GameObject::Create("ray")->transform();
        input.RegisterOrigin(&origin);
    }
    // A 1x1x0.1 box centred `z` units along +z, at `x` sideways.
    template <typename T, typename... Args>
    T* Place(const std::string& name, float z, float x, Args&&... args) {
        // The collider is in place before T is added. With the ray at z = 0, a box at z = 5 is met
        // at 4.95, half its 0.1 depth earlier, and it covers x from -0.5 to 0.5 around its centre.
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(Vector3(x, 0, z));
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1, 1, 0.1f));
        return object->AddComponent<T>(std::forward<Args>(args)...);
    }
    // Shifts the ray sideways without turning it, so it stays parallel to +z and x alone decides
    // which boxes it meets.
    void LookAtX(float x) { ray->SetPosition(Vector3(x, 0, 0)); }
    void Pass() { input.Interact(*ray, false); }

    AppInput input;
    FakeOrigin origin;
    engine::Transform* ray = nullptr;
};

TEST_F(InputPipelineTest, TheNearestClickTargetUnderTheRayIsClicked) {
    Place<Widget>("far", 10, 0);
    Place<Widget>("near", 5, 0);
    // Press and release in the same pass make a complete click on one target. The far widget was
    // placed first, so creation order can't explain a click on the near one.
    origin.down = origin.up = true;
    Pass();
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "near.Click"), g_events.end());
    EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "far.Click"), g_events.end());
}

TEST_F(InputPipelineTest, ABlockerInFrontTakesTheClickAndHidesFocusAndSwipeBehindIt) {
    // The blocker stops click, focus and swipe but not hover: the expected log still begins with
    // the button's HoverIn.
    Place<Blocker>("glass", 3, 0);
    Place<Widget>("button", 5, 0);
    RecordingObserver observer("obs");
    input.RegisterObserver(&observer);
    origin.down = origin.up = true;
    origin.touchDown = origin.touchHold = origin.touchUp = true;  // a zero-length swipe: nothing
    Pass();
    // Neither the button nor the outside-click observers hear the click; focus stays away.
    EXPECT_EQ(g_events, (std::vector<std::string>{"button.HoverIn", "obs.InactiveHit", "obs.Change(none)"}));
}

TEST_F(InputPipelineTest, FocusAndHoverFollowTheGazeAcrossOverlappingTargets) {
    // Left covers x from -0.8 to 0.2 and right from -0.2 to 0.8, so they overlap around 0 and a
    // ray at -0.6 or 0.6 meets just one of them.
    Place<Widget>("left", 5, -0.3f);
    Place<Widget>("right", 6, 0.3f);
    LookAtX(-0.6f);  // only left
    Pass();
    LookAtX(0.0f);  // both: left nearer
    Pass();
    LookAtX(0.6f);  // only right
    Pass();
    LookAtX(5.0f);  // nothing
    Pass();
    // Focus belongs to the nearest target, hover to both under the ray. Pass 1 gives left focus
    // and hover; pass 2 adds right's hover while the nearer left keeps the focus; pass 3 moves the
    // focus, then ends left's hover; pass 4 takes both from right. Within a pass, focus changes
    // come before hover changes, and the old target's FocusOut before the new one's FocusIn.
    EXPECT_EQ(g_events, (std::vector<std::string>{"left.FocusIn", "left.HoverIn", "right.HoverIn", "left.FocusOut",
                                                   "right.FocusIn", "left.HoverOut", "right.FocusOut",
                                                   "right.HoverOut"}));
}

TEST_F(InputPipelineTest, SwipesNeedALengthOfAtLeastPointTwoAndReachOutsideObserversWithoutATarget) {
    RecordingObserver observer("obs");
    input.RegisterObserver(&observer);
    struct Case {
        engine::Vector2 from, to;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, {0.2f, 0}, "obs.OutsideSwipe"},  // squared length 0.04 counts
        {{0, 0}, {0.1997f, 0}, nullptr},           // 0.0399 does not
        {{0, 0}, {0.3f, -0.3f}, "obs.OutsideSwipe"},
    };
    for (const auto& c : cases) {
        g_events.clear();
        // The first pass fixes the start point of the swipe, the second reports hold and release
        // together at the end point. Hold and release are cleared after each case, so the next one
        // starts with a plain touch.
        origin.touchDown = true;
        origin.axis = c.from;
        Pass();
        origin.touchDown = false;
        origin.touchHold = true;
        origin.axis = c.to;
        origin.touchUp = true;
        Pass();
        origin.touchHold = origin.touchUp = false;
        if (c.expected) {
            // Searched for rather than compared whole, because a pass over empty space also logs
            // NoHit.
            EXPECT_NE(std::find(g_events.begin(), g_events.end(), c.expected), g_events.end());
        } else {
            EXPECT_EQ(std::find(g_events.begin(), g_events.end(), "obs.OutsideSwipe"), g_events.end());
        }
    }
    // A tie of |dx| and |dy| swipes vertically; the target under the ray receives it.
    Place<Widget>("pad", 5, 0);
    g_events.clear();
    origin.touchDown = true;
    origin.axis = {0, 0};
    Pass();
    origin.touchDown = false;
    origin.touchHold = origin.touchUp = true;
    // dx and dy are both -0.3, and the squared length of 0.18 is well above the 0.04 limit, so
    // only the tie rule decides the direction.
    origin.axis = {-0.3f, -0.3f};
    Pass();
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "pad.Swipe2"), g_events.end());
}

TEST_F(InputPipelineTest, ClicksOnEmptySpaceGoToOutsideObserversLastRegisteredFirst) {
    RecordingObserver first("first");
    RecordingObserver second("second");
    input.RegisterObserver(&first);
    input.RegisterObserver(&second);
    // The last observer unregisters itself while being called: the first is still called, and only
    // the first hears the rest of the pass.
    second.onClick = [&] { input.UnregisterObserver(&second); };
    // The release alone is enough for an outside click; no press is scripted.
    origin.up = true;
    Pass();
    EXPECT_EQ(g_events, (std::vector<std::string>{"second.OutsideClick", "first.OutsideClick", "first.NoHit"}));
}

TEST_F(InputPipelineTest, OnlyTwentyHitsTakePartInDistanceOrder) {
    // Placed from z = 30 down to z = 6, farthest first, so ascending distances can't come from
    // creation order. The nearest, w24, must survive the cut from 25 hits to 20.
    for (int i = 0; i < 25; ++i) Place<Widget>("w" + std::to_string(i), 30.0f - static_cast<float>(i), 0);
    Pass();
    // An assertion, since the checks below read entries of HitsInfo, which keeps the result of the
    // last pass.
    ASSERT_EQ(HitsInfo::count(), 20);
    for (int i = 1; i < HitsInfo::count(); ++i) EXPECT_LE(HitsInfo::hit(i - 1).distance, HitsInfo::hit(i).distance);
    EXPECT_EQ(HitsInfo::hit(0).collider->gameObject()->name(), "w24");
}

TEST_F(InputPipelineTest, BackButtonReachesButtonsObserversInOrder) {
    RecordingObserver a("a"), b("b");
    input.RegisterObserver(&a);
    input.RegisterObserver(&b);
    origin.backUp = true;
    Pass();
    std::vector<std::string> backs;
    // Only the Back entries are kept, as the empty scene logs NoHit too. They come in registration
    // order, the reverse of outside clicks.
    for (const auto& e : g_events) {
        if (e.find(".Back") != std::string::npos) backs.push_back(e);
    }
    EXPECT_EQ(backs, (std::vector<std::string>{"a.Back", "b.Back"}));
}

}  // namespace

namespace {

// Counts close requests only; a Back call would leave the count at zero and fail the test.
class Closer : public corvalin::IButtonsObserver {
public:
    void Back() override {}
    void CloseApplication() override { ++closes; }
    int closes = 0;
};

class PlatformBackKeyTest : public corvalin::testing::EngineTest {};

TEST_F(PlatformBackKeyTest, TheBackKeyClosesTheAppOnTheFrameItGoesDownEvenWhenHeld) {
    corvalin::AppInput input;
    corvalin::GooglevrSpecificOrigin origin;
    Closer closer;
    input.RegisterOrigin(&origin);
    input.RegisterObserver(&closer);
    engine::Transform* ray = engine::GameObject::Create("ray")->transform();
    engine::Input::PostKey(engine::KeyCode::Escape, true);  // pressed and held
    // The posted key reaches the input state with a frame, so the pass has to come after it.
    Frames(1);
    input.Interact(*ray, false);
    EXPECT_EQ(closer.closes, 1);
    // No release was posted, so the key is still down in this frame but no longer newly pressed.
    Frames(1);
    input.Interact(*ray, false);
    EXPECT_EQ(closer.closes, 1) << "a held key does not close again";
}

}  // namespace
