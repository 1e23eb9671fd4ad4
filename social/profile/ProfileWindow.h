// The profile window, scene object "ProfileWindow": one user's header (avatar, name, connection
// count), follow and unfollow for another user, logout and the rewards block for the own profile, and
// a row of tabs of which exactly one panel shows. Switching tabs runs do/undo commands on the window's
// own stack, which holds at most one command: the panel shown.
//
// The navigator opens it on the own profile, a user id or a profile item, then shows it. Opened again
// while on top (a user picked from the circles tab), it re-initialises on the new user without a
// push. Pushing another window over it deactivates it: the stack empties (each panel hidden) and the
// tab listeners go; coming back shows the default panel again.
//
// Failures of the profile, follow and unfollow requests are logged and never shown. Scene component,
// main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "core/util/BasicCommand.h"
#include "core/util/CommandManager.h"
#include "engine/async/RoutineHandle.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "net/login/ILoginManager.h"
#include "net/social/SocialApi.h"
#include "ui/navigation/Navigation.h"
#include "ui/navigation/IWindow.h"
#include "ui/widgets/ObjectToggler.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class BottomPanel;
class BrimtokensInfo;
class ProfileBookmarksListView;
class ProfileBrimtokensView;
class ProfileHistoryListView;
class ProfileItem;
class ProfileReactionsListView;

class ProfileWindow : public InjectedBehaviour, public IWindow {
public:
    static constexpr const char* TAG = "ProfileWindow";
    // The user model's fields that the window and the circles ask for.
    static constexpr const char* PROFILE_FIELDS = "email,username,firstName,lastName";

    enum class Types : std::int32_t { Reaction = 0, Bookmarks = 1, Circles = 2, History = 3, Brimtokens = 4 };

    struct TabInfo {
        VRButton* Tab = nullptr;
        Types Type = Types::Reaction;
    };

    // What every tab command works on; copied into each command when it is made.
    struct PanelLinks {
        engine::Ref<ProfileWindow> ProfileWindowLink;
        engine::Ref<engine::GameObject> MyCirclePanelLink;
        engine::Ref<ProfileReactionsListView> ReactionsLink;
        engine::Ref<ProfileBookmarksListView> BookmarksLink;
        engine::Ref<ProfileHistoryListView> HistoryLink;
        engine::Ref<ProfileBrimtokensView> BrimtokensLink;
    };

    struct SceneValues {
        engine::ui::Text* connections = nullptr;
        engine::ui::Text* name = nullptr;
        engine::ui::RawImage* image = nullptr;
        VRButton* followButton = nullptr;
        VRButton* unFollowButton = nullptr;
        VRButton* logoutButton = nullptr;
        engine::GameObject* myCirclePanel = nullptr;
        ProfileReactionsListView* reactions = nullptr;
        ProfileBookmarksListView* bookmarks = nullptr;
        ProfileHistoryListView* history = nullptr;
        ProfileBrimtokensView* brimtokensView = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
        ObjectToggler* toggleToggler = nullptr;  // one highlight per entry of `tabs`
        std::vector<TabInfo> tabs;                // in the order of the tab row
        engine::CanvasGroup* canvasGroup = nullptr;
        BrimtokensInfo* brimtokensInfo = nullptr;
    };

    ProfileWindow() = default;
    explicit ProfileWindow(const SceneValues& values);
    ProfileWindow(const ProfileWindow& other);
    ~ProfileWindow() override;

    // The own profile of the login manager (nothing to show without one: logged, tabs stay hidden).
    void OpenOwnProfile();
    // Asks for the user's profile; the header is cleared and every tab hidden until it arrives.
    void Init(const std::string& uid);
    // Shows the item (a null item is logged and shows nothing).
    void Init(std::shared_ptr<corvalin::ProfileItem> profileItem);

    void FollowUser();
    void UnFollowUser();
    // Selects the tab of `type` (throws engine::ArgumentOutOfRangeException outside the five); before
    // the first Init it waits for it.
    void ShowPanel(Types type);
    void ShowPanel(int type);

    void Show() override;
    void Hide() override;
    void Close() override;
    EnvironmentType Environment() override { return EnvironmentType::Skybox; }

    const std::shared_ptr<corvalin::ProfileItem>& ProfileItem() const { return _profileItem; }
    // The uid last asked for by Init(uid) ("" after the other forms).
    const std::string& profileUid() const { return _requestedUid; }
    const std::shared_ptr<corvalin::ProfileItem>& profileItem() const { return _profileItem; }
    const std::string& avatarImageUrl() const { return _avatarImageUrl; }
    // The tab whose command is on the stack, or -1.
    int shownPanel() const;
    const CommandManager& commandManager() const { return _commandManager; }
    std::vector<TabInfo> tabs() const;
    engine::ui::Text* nameLabel() const { return _name.get(); }
    engine::ui::Text* connectionsLabel() const { return _connections.get(); }
    VRButton* followButton() const { return _followButton.get(); }
    VRButton* unFollowButton() const { return _unFollowButton.get(); }
    VRButton* logoutButton() const { return _logoutButton.get(); }
    BrimtokensInfo* brimtokensInfo() const { return _brimtokensInfo.get(); }
    engine::GameObject* myCirclePanel() const { return _myCirclePanel.get(); }
    // The Back row, made by the first Init; null before.
    const BottomPanel* bottomPanel() const { return _bottomPanel.get(); }

    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    using TabCommand = BasicCommand<PanelLinks>;

    void FirstInit();
    void OnInterface(const std::shared_ptr<corvalin::ProfileItem>& item);
    void SetUpTabs();
    void RunPanelCommand(Types type);
    void RequestFollow(bool follow);
    Types DefaultPanel() const;
    bool IsOwn() const;
    bool HasToken() const;
    void ShowAvatar(const std::string& url);
    void StopAvatar();
    std::shared_ptr<TabCommand> CommandOf(Types type) const;

    Inject<ILoginManager> _networkingManager{this};
    Inject<Navigation> _navigation{this};
    Inject<SocialApi> _socialApi{this};

    std::string _avatarImageUrl;
    engine::Ref<engine::ui::Text> _connections;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::ui::RawImage> _image;
    engine::Ref<VRButton> _followButton;
    engine::Ref<VRButton> _unFollowButton;
    engine::Ref<VRButton> _logoutButton;
    engine::Ref<engine::GameObject> _myCirclePanel;
    engine::Ref<ProfileReactionsListView> _profileReactionsListView;
    engine::Ref<ProfileBookmarksListView> _profileBookmarksListView;
    engine::Ref<ProfileHistoryListView> _profileHistoryListView;
    engine::Ref<ProfileBrimtokensView> _profileBrimtokensView;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    engine::Ref<ObjectToggler> _toggleToggler;
    bool _shown = false;
    std::shared_ptr<corvalin::ProfileItem> _profileItem;
    CommandManager _commandManager;
    struct Tab {
        engine::Ref<VRButton> button;
        Types type;
    };
    std::vector<Tab> _tabs;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<BrimtokensInfo> _brimtokensInfo;
    std::shared_ptr<TabCommand> _reactionCommand, _circlesCommand, _bookmarksCommand, _historyCommand,
        _brimtokensCommand;
    bool _isFirstInit = false;
    bool _tabsAreInit = false;

    std::string _requestedUid;
    std::unique_ptr<BottomPanel> _bottomPanel;
    engine::RoutineHandle _avatarLoading;
    // Counts Init calls: a profile reply for an earlier one is dropped.
    std::uint64_t _initGeneration = 0;
    // Init(uid) is waiting for its reply (none or failed: false).
    bool _lookupPending = false;
};

}  // namespace corvalin
