/*
 * Checks the description behind the bottom panel's login/profile button against a login state that
 * the test controls. Tests set the fake's account type and profile, then raise its events by hand;
 * the description answers through two listeners, which fill the shown list and the changes
 * counter. The type has to be set before the event is raised, because the event itself carries no
 * state. The avatar arrives asynchronously, so checks on the finished profile button first wait
 * for the counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/render/Sprite.h"
#include "social/profile/ProfileBottomButtonInfo.h"
#include "social/profile/ProfileItem.h"
#include "tests/social/SocialSceneTest.h"
#include "ui/widgets/BottomButton.h"
#include "ui/widgets/BottomButtons.h"

using namespace corvalin;

namespace {

// A login state the test sets, with the three events raised on demand.
class FakeLogin : public ILoginManager {
public:
    // The token is what ties a subscription to its removal; a subscriber must hand the same one
    // back, or its action stays in the event.
    engine::EventToken SubscribeOnLogout(Action action) override { return logout.Add(std::move(action)); }
    void UnsubscribeOnLogout(engine::EventToken token) override { logout.Remove(token); }
    engine::EventToken SubscribeOnLogin(Action action) override { return login.Add(std::move(action)); }
    void UnsubscribeOnLogin(engine::EventToken token) override { login.Remove(token); }
    engine::EventToken SubscribeOnLinkProvider(Action action) override { return link.Add(std::move(action)); }
    void UnsubscribeOnLinkProvider(engine::EventToken token) override { link.Remove(token); }
    // The result is qualified because the method has the same name as the type and hides it inside
    // the class.
    corvalin::AuthorizationType AuthorizationType() const override { return type; }
    std::shared_ptr<ProfileItem> Profile() const override { return profile; }
    std::string Token() const override { return "token"; }
    engine::Promise<> Login() override { return engine::Promise<>::Resolved(); }
    engine::Promise<> LinkProvider() override { return engine::Promise<>::Resolved(); }
    engine::Promise<> Logout() override { return engine::Promise<>::Resolved(); }

    engine::Event<> logout, login, link;
    corvalin::AuthorizationType type = corvalin::AuthorizationType::Anonimous;
    std::shared_ptr<ProfileItem> profile;
};

class ProfileBottomButtonTest : public corvalin::testing::SocialSceneTest {
protected:
    // The fake is registered before the main window opens and before a test calls Make, so a
    // lookup of the login manager from then on finds it.
    void SetUp() override {
        SocialSceneTest::SetUp();
        login = std::make_shared<FakeLogin>();
        login->profile = std::make_shared<ProfileItem>();
        login->profile->uid = "user-01";
        login->profile->userName = "viewer1";
        Container::RegisterInstance<ILoginManager>(login);
        navigation->OpenMainWindow();
    }
    // A description as the bottom panel sets it up: Init, then its listeners, then OnFinishInit.
    std::shared_ptr<ProfileBottomButtonInfo> Make() {
        auto info = std::make_shared<ProfileBottomButtonInfo>();
        info->Init(*Container::GetInstance<BottomButtons>());
        info->AddShowEvent([this](bool shown) { this->shown.push_back(shown); });
        info->AddOnBottomButtonChanges([this](std::shared_ptr<BottomButton>) { ++changes; });
        info->OnFinishInit();
        return info;
    }
    std::string Top() const { return navigation->NameOf(navigation->OpenedWindows().back()); }

    std::shared_ptr<FakeLogin> login;
    // Every show or hide report in order, so a test sees repeated or missing reports as well as
    // the last value.
    std::vector<bool> shown;
    int changes = 0;
};

TEST_F(ProfileBottomButtonTest, AnAnonymousAccountSeesNoButtonAndAClickDoesNothing) {
    auto info = Make();
    EXPECT_EQ(info->BottomButton()->Type, BottomButtonType::Login);
    EXPECT_EQ(shown, std::vector<bool>{false});
    // ButtonClick returns the action and the second pair of parentheses runs it. For an anonymous
    // account that must leave the main window on top.
    info->ButtonClick()();
    EXPECT_EQ(Top(), "MainWindow");
}

TEST_F(ProfileBottomButtonTest, ALinkedAccountKeepsItsButtonWithAvatarAndNameAndALogoutAndALaterLinkSwitchIt) {
    login->type = AuthorizationType::WithProvider;
    auto info = Make();
    EXPECT_TRUE(shown.empty()) << "linked at start: not hidden";
    // The first change is reported once the profile button is ready, so its sprite and text may be
    // read only after this wait.
    ASSERT_TRUE(TickUntil([&] { return changes == 1; }));
    const std::shared_ptr<BottomButton> profile = info->BottomButton();
    EXPECT_EQ(profile->Type, BottomButtonType::Profile);
    // The name is user data and no translation key, so the key is empty and DisplayedText gives
    // the name itself.
    EXPECT_EQ(profile->TextKey, "");
    EXPECT_EQ(profile->DisplayedText(), "viewer1");
    ASSERT_TRUE(profile->NormalSprite);
    EXPECT_EQ(profile->HoverSprite, profile->NormalSprite);
    const auto& texture = profile->NormalSprite->texture();
    // The sprite has to cover the whole downloaded texture, whatever its size, with its pivot in
    // the corner.
    EXPECT_EQ(profile->NormalSprite->rect().width, static_cast<float>(texture->width()));
    EXPECT_EQ(profile->NormalSprite->rect().height, static_cast<float>(texture->height()));
    EXPECT_EQ(profile->NormalSprite->pivot(), engine::Vector2(0, 0));
    EXPECT_NE(Container::GetInstance<BottomButtons>()->Get(BottomButtonType::Profile)->NormalSprite,
              profile->NormalSprite) << "the shared asset keeps its picture";
    info->ButtonClick()();
    EXPECT_EQ(Top(), "ProfileWindow");

    // Set before the event, since the handler finds out the new account type by asking the login
    // manager.
    login->type = AuthorizationType::Anonimous;
    login->logout.Invoke();
    EXPECT_EQ(shown, std::vector<bool>{false});
    login->type = AuthorizationType::WithProvider;
    // A new name tells a rebuilt button from the one kept from before the logout: changes goes
    // from 1 to 2 and the text from viewer1 to viewer1b.
    login->profile->userName = "viewer1b";
    login->link.Invoke();
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    ASSERT_TRUE(TickUntil([&] { return changes == 2; }));
    EXPECT_EQ(info->BottomButton()->DisplayedText(), "viewer1b");

    // Gone, it no longer listens.
    info.reset();
    // Both events still exist in the fake after the description is destroyed. The list keeps its
    // two entries, false from the logout and true from the link, only if the subscriptions were
    // dropped.
    login->link.Invoke();
    login->logout.Invoke();
    EXPECT_EQ(shown.size(), 2u);
}

}  // namespace
