#include "engine/anim/Animator.h"

#include <string>
#include <vector>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Hears the animation events of its object and, for "Hide", clears the "Show" flag as a toast does.
class Receiver : public Component, public IAnimationEventReceiver {
public:
    bool OnAnimationEvent(const std::string& name) override {
        heard.push_back(name);
        if (name != "Hide") return false;
        GetComponent<Animator>()->SetBool("Show", false);
        return true;
    }
    std::vector<std::string> heard;
};

// A toast's controller: hidden until "Show", then a one-second show clip whose end calls "Hide";
// when the clip has run it returns to hidden, from where the next "Show" plays it again.
std::shared_ptr<AnimatorController> ToastController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Show", AnimatorParameterType::Bool);
    controller->AddState("Hidden", 1);
    controller->AddState("Shown", 1).events.push_back({1.0f, "Hide"});
    controller->AddTransition("Hidden", "Shown", {{AnimatorConditionMode::If, "Show"}});
    controller->AddTransition("Shown", "Hidden").hasExitTime = true;
    return controller;
}

class AnimatorTest : public corvalin::testing::EngineTest {
protected:
    Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        GameObject* object = GameObject::Create("toast");
        auto* animator = object->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        receiver = object->AddComponent<Receiver>();
        return animator;
    }
    Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, ShowClipCallsBackAtItsEndAtTheSetSpeed) {
    Animator* animator = MakeAnimator(ToastController());
    EXPECT_EQ(animator->currentStateName(), "Hidden");
    animator->SetSpeed(1.0f / 2.0f);  // a message of two seconds
    animator->SetBool("Show", true);

    Frames(1, 0.1f);
    EXPECT_TRUE(animator->IsInState("Shown"));
    Frames(18, 0.1f);  // 1.9 s
    EXPECT_TRUE(receiver->heard.empty());
    Frames(1, 0.1f);  // 2.0 s: the clip's end
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Hide"}));
    EXPECT_FALSE(animator->GetBool("Show"));

    // The next message: "Show" again; the clip has ended, so the animator passes through hidden
    // and plays it once more.
    animator->SetBool("Show", true);
    animator->SetSpeed(1);
    Frames(2, 0.1f);
    EXPECT_TRUE(animator->IsInState("Shown"));
    Frames(10, 0.1f);
    EXPECT_EQ(receiver->heard.size(), 2u);
}

TEST_F(AnimatorTest, TriggersAreUsedOnceAndLoopingClipsRaiseTheirEventsEachTurn) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("turnON", AnimatorParameterType::Trigger);
    controller->AddParameter("turnOFF", AnimatorParameterType::Trigger);
    controller->AddState("Off", 0.5f);
    AnimatorState& on = controller->AddState("On", 0.5f, true);
    on.events.push_back({0, "Pulse"});
    on.events.push_back({0.25f, "Half"});
    controller->AddTransition("", "On", {{AnimatorConditionMode::If, "turnON"}});
    controller->AddTransition("", "Off", {{AnimatorConditionMode::If, "turnOFF"}});
    Animator* animator = MakeAnimator(controller);

    animator->SetTrigger("turnON");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInState("On"));
    EXPECT_FALSE(animator->GetBool("turnON"));
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Pulse"}));
    animator->Update(0.6f);  // past 0.25, past the loop at 0.5 (Pulse again), to 0.2
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"Pulse", "Half", "Pulse"}));
    EXPECT_NEAR(animator->currentStateTime(), 0.2f, 1e-5f);

    // "turnON" again does not restart the state it leads to.
    animator->SetTrigger("turnON");
    animator->Update(0.01f);
    EXPECT_NEAR(animator->currentStateTime(), 0.21f, 1e-5f);
    EXPECT_TRUE(animator->GetBool("turnON"));  // still waiting for a transition to use it
    animator->ResetTrigger("turnON");
    animator->SetTrigger("turnOFF");
    animator->Update(0.01f);
    EXPECT_TRUE(animator->IsInState("Off"));

    // Events nobody handles and unknown parameters are reported, not fatal.
    animator->Play("On");
    animator->Update(0.3f);
    EXPECT_EQ(logLines.back(), "AnimationEvent 'Half' on state 'On' has no receiver.");
    animator->SetBool("missing", true);
    EXPECT_EQ(logLines.back(), "Parameter 'missing' does not exist.");
    animator->SetFloat("turnON", 1);
    EXPECT_EQ(logLines.back(), "Parameter 'turnON' is a Trigger, not a Float.");
}

TEST_F(AnimatorTest, DisablingReturnsToTheDefaultsAndPausedSpeedsHold) {
    Animator* animator = MakeAnimator(ToastController());
    animator->SetBool("Show", true);
    animator->Update(0.5f);
    EXPECT_TRUE(animator->IsInState("Shown"));

    animator->SetSpeed(0);
    animator->Update(5);
    EXPECT_NEAR(animator->currentStateTime(), 0.5f, 1e-6f);

    animator->gameObject()->SetActive(false);
    animator->gameObject()->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Hidden"));
    EXPECT_FALSE(animator->GetBool("Show"));

    animator->SetKeepStateOnDisable(true);
    animator->SetBool("Show", true);
    animator->SetEnabled(false);
    EXPECT_TRUE(animator->GetBool("Show"));
}

}  // namespace
}  // namespace engine
