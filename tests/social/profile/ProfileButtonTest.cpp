/*
 * Tests the avatar button that opens a user's profile: what a click does, and what remains of one
 * user when the button is given another. Init sets the name, shows a placeholder and requests the
 * avatar from the test server, so the texture changes some frames later. The second test relies on
 * that gap, replacing the user while a delayed reply is still under way.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/config/ServiceAddresses.h"
#include "engine/kernel/GameObject.h"
#include "engine/math/Quaternion.h"
#include "social/profile/ProfileButton.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileWindow.h"
#include "tests/social/SocialSceneTest.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class ProfileButtonTest : public corvalin::testing::SocialSceneTest {
protected:
    // The name label is optional: without it values.nameText keeps its default, and Init must cope
    // with that.
    ProfileButton* MakeButton(bool withName) {
        GameObject* object = GameObject::Create("ProfileButton");
        ProfileButton::SceneValues values;
        values.avatarRawImage = GameObject::Create("Avatar", object->transform())->AddComponent<engine::ui::RawImage>();
        if (withName) values.nameText = GameObject::Create("Name", object->transform())->AddComponent<engine::ui::Text>();
        return object->AddComponent<ProfileButton>(values);
    }
    static std::shared_ptr<ProfileItem> User(const std::string& uid, const std::string& name) {
        auto item = std::make_shared<ProfileItem>();
        item->uid = uid;
        item->userName = name;
        return item;
    }
};

TEST_F(ProfileButtonTest, ABareButtonOpensTheProfileOnClickAndRunsNoClickListener) {
    ProfileButton* button = MakeButton(false);
    int listened = 0;
    // The public click event exists on the button, yet InvokeClick opens the profile without
    // raising it, so the counter stays at 0.
    button->OnButtonClick.AddListener([&] { ++listened; });
    auto user = User("user-02", "viewer2");
    button->Init(user);
    EXPECT_EQ(button->avatarImageUrl(), ServiceAddresses::ApiBase + "users/user-02/avatar?type=normal");
    button->InvokeClick();
    EXPECT_EQ(listened, 0);
    EXPECT_EQ(navigation->ProfileWindowField->profileItem(), user);
    EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "ProfileWindow");
}

TEST_F(ProfileButtonTest, ReinitialisingShowsThePlaceholderAtOnceAndDropsTheEarlierAvatar) {
    ProfileButton* button = MakeButton(true);
    // A tilt of 40 degrees is set first so that the check after Init proves the rotation is reset
    // and was not simply never changed.
    button->transform()->SetLocalRotation(engine::Quaternion::Euler({0, 40, 0}));
    button->Init(User("user-01", "viewer1"));
    EXPECT_EQ(button->transform()->localRotation(), engine::Quaternion::identity());
    EXPECT_EQ(button->nameText()->text(), "viewer1");
    // A real avatar has to be in place before the next Init, or the placeholder seen afterwards
    // would prove nothing.
    ASSERT_TRUE(TickUntil([&] { return button->avatarRawImage()->texture() != avatarPlaceholder; }))
        << "the first avatar arrives";

    // The next user's avatar is slow: the placeholder shows at once, and once the button has moved
    // on to a user without uid (no address, nothing asked), the late avatar never lands.
    const std::string avatar = server().fixtures().Read("api/avatar.png").value_or("");
    // The reply is held back for 300 ms, long enough to give the button another user before it
    // arrives.
    server().ScriptReply("GET", "/api/users/user-03/avatar", {200, {}, avatar, "image/png", 300, false, 1});
    server().ClearRequests();
    button->Init(User("user-03", "viewer3"));
    EXPECT_EQ(button->avatarRawImage()->texture(), avatarPlaceholder);
    EXPECT_EQ(button->nameText()->text(), "viewer3");
    // Waiting until the server has the request makes sure the next Init interrupts a download in
    // progress and not one that never started.
    ASSERT_TRUE(TickUntil([&] { return server().requests().size() == 1; }));
    button->Init(std::make_shared<ProfileItem>());
    EXPECT_EQ(button->avatarImageUrl(), "");
    EXPECT_EQ(button->nameText()->text(), "");
    // The condition is never true, so this simply runs frames for 800 ms, well past the 300 ms
    // delay. A reply that was still being listened to would have replaced the placeholder by then.
    TickUntil([] { return false; }, 800);
    EXPECT_EQ(button->avatarRawImage()->texture(), avatarPlaceholder);
    // Still the one request for user-03: an item without a uid gives an empty address, and nothing
    // is fetched for it.
    EXPECT_EQ(server().requests().size(), 1u);
    button->Unbind();
    EXPECT_EQ(button->avatarRawImage()->texture(), avatarPlaceholder);
}

}  // namespace
