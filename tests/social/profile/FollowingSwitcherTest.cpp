/*
 * Takes a FollowingSwitcher through one full round trip, off and then on again, with a hand-built
 * animator graph and an image. After each switch the switcher's own state, the animator's state,
 * the shown sprite and the values sent to the listener must agree. The event is reached through
 * the class and not the object, so the listener outlives the switcher unless its token is removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "social/profile/FollowingSwitcher.h"
#include "tests/support/EngineFixture.h"

using namespace corvalin;

namespace {

class FollowingSwitcherTest : public corvalin::testing::EngineTest {};

TEST_F(FollowingSwitcherTest, EachSwitchFiresTheTriggerAwayFromTheStateShowsItsPictureAndTellsEveryone) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(FollowingSwitcher::TURN_OFF, engine::AnimatorParameterType::Trigger);
    controller->AddParameter(FollowingSwitcher::TURN_ON, engine::AnimatorParameterType::Trigger);
    controller->AddState("On", 0.2f);
    controller->AddState("Off", 0.2f);
    // Each trigger can only leave one state, so firing the wrong one would leave the animator
    // where it is and the name check below would fail.
    controller->AddTransition("On", "Off", {{engine::AnimatorConditionMode::If, FollowingSwitcher::TURN_OFF}});
    controller->AddTransition("Off", "On", {{engine::AnimatorConditionMode::If, FollowingSwitcher::TURN_ON}});
    auto texture = engine::Texture2D::Create(4, 4);
    // Both sprites share a texture but are separate objects, so comparing pointers tells which one
    // the image shows.
    auto active = engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f});
    auto inactive = engine::Sprite::Create(texture, {0, 0, 2, 2}, {0.5f, 0.5f});

    engine::GameObject* object = engine::GameObject::Create("FollowSwitch");
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    FollowingSwitcher::SceneValues values;
    values.switchAnimation = animator;
    values.image = object->AddComponent<engine::ui::Image>();
    values.ActiveState = active;
    values.InactiveState = inactive;
    auto* switcher = object->AddComponent<FollowingSwitcher>(values);
    EXPECT_TRUE(switcher->currentState());
    EXPECT_EQ(values.image->sprite(), active);

    std::vector<bool> heard;
    engine::EventToken token = FollowingSwitcher::OnCurrentStateChanged().Add([&](bool state) { heard.push_back(state); });
    struct Step {
        bool state;
        const char* animatorState;
        std::shared_ptr<engine::Sprite> picture;
    };
    for (const Step& step : {Step{false, "Off", inactive}, Step{true, "On", active}}) {
        switcher->SwitchState();
        // The animator takes up a fired trigger when a frame runs, so its state name is read only
        // after one.
        Frames(1);
        EXPECT_EQ(switcher->currentState(), step.state);
        EXPECT_EQ(animator->currentStateName(), step.animatorState);
        EXPECT_EQ(values.image->sprite(), step.picture);
    }
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    FollowingSwitcher::OnCurrentStateChanged().Remove(token);
}

}  // namespace
