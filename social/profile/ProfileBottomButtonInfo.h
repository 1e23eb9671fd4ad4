// The user button of the main window's bottom row: the Login button until the device account is
// linked with a login provider, then the Profile button with the user's avatar as its picture and the
// user's name as its caption; a click by a linked user opens the own profile, any other click does
// nothing. A logout hides it; a later provider link shows it again and, once the avatar has arrived,
// redraws it with avatar and name (a failed avatar download keeps the description shown).
//
// An account already linked when the row is built keeps its button: OnFinishInit hides only an
// account without a provider. The Profile description is this object's own copy of the shared asset,
// so the avatar never lands on another row's button. Listens to the login manager from construction
// to destruction. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/kernel/Event.h"
#include "net/login/ILoginManager.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomButtonInfoBase.h"

namespace corvalin {

class ProfileBottomButtonInfo : public BottomButtonInfoBase,
                                public Injected,
                                public std::enable_shared_from_this<ProfileBottomButtonInfo> {
public:
    static constexpr const char* TAG = "ProfileBottomButtonInfo";

    ProfileBottomButtonInfo();
    ~ProfileBottomButtonInfo() override;
    ProfileBottomButtonInfo(const ProfileBottomButtonInfo&) = delete;
    ProfileBottomButtonInfo& operator=(const ProfileBottomButtonInfo&) = delete;

    void Init(BottomButtons& bottomButtons) override;
    void OnFinishInit() override;

    const std::string& avatarImageUrl() const { return _avatarImageUrl; }

private:
    void Hide();
    void ShowProfile();

    Inject<ILoginManager> _networkingManager{this};
    Inject<Navigation> _navigation{this};
    std::string _avatarImageUrl;
    std::shared_ptr<corvalin::BottomButton> _profileBottomButton;
    std::shared_ptr<corvalin::BottomButton> _loginBottomButton;
    engine::EventToken _logoutToken = 0;
    engine::EventToken _linkToken = 0;
};

}  // namespace corvalin
