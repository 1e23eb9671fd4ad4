/*
 * Shows one user at a time with header, avatar, follow and logout buttons and a set of tab panels.
 * A user comes in as an item or as a uid that is first looked up; both ways end in the Init that
 * takes an item, which fills the header, asks for the relationships if they are still unknown,
 * opens the default panel and starts the avatar. Panels are switched through commands on a stack.
 * Replies can arrive late, so the callbacks compare the generation counter or the shown item
 * before they touch the window.
 */
#include "social/profile/ProfileWindow.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/CloneMap.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "net/login/ILoginManager.h"
#include "net/request/Constants.h"
#include "net/social/SocialApi.h"
#include "social/profile/ProfileBookmarksListView.h"
#include "social/profile/ProfileHistoryListView.h"
#include "social/profile/ProfileItem.h"
#include "social/profile/ProfileReactionsListView.h"
#include "social/rewards/BrimtokensInfo.h"
#include "social/rewards/ProfileBrimtokensView.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {
namespace {

void SetShown(const engine::Ref<VRButton>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

ProfileWindow::ProfileWindow(const SceneValues& values)
    : _connections(values.connections),
      _name(values.name),
      _image(values.image),
      _followButton(values.followButton),
      _unFollowButton(values.unFollowButton),
      _logoutButton(values.logoutButton),
      _myCirclePanel(values.myCirclePanel),
      _profileReactionsListView(values.reactions),
      _profileBookmarksListView(values.bookmarks),
      _profileHistoryListView(values.history),
      _profileBrimtokensView(values.brimtokensView),
      _bottomPanelTransform(values.bottomPanelTransform),
      _toggleToggler(values.toggleToggler),
      _canvasGroup(values.canvasGroup),
      _brimtokensInfo(values.brimtokensInfo) {
    for (const TabInfo& tab : values.tabs) _tabs.push_back({tab.Tab, tab.Type});
}

// A copy is a new window with the scene data: no commands, no user, not yet initialised.
ProfileWindow::ProfileWindow(const ProfileWindow& other)
    : InjectedBehaviour(other),
      IWindow(other),
      _connections(other._connections),
      _name(other._name),
      _image(other._image),
      _followButton(other._followButton),
      _unFollowButton(other._unFollowButton),
      _logoutButton(other._logoutButton),
      _myCirclePanel(other._myCirclePanel),
      _profileReactionsListView(other._profileReactionsListView),
      _profileBookmarksListView(other._profileBookmarksListView),
      _profileHistoryListView(other._profileHistoryListView),
      _profileBrimtokensView(other._profileBrimtokensView),
      _bottomPanelTransform(other._bottomPanelTransform),
      _toggleToggler(other._toggleToggler),
      _tabs(other._tabs),
      _canvasGroup(other._canvasGroup),
      _brimtokensInfo(other._brimtokensInfo) {}

ProfileWindow::~ProfileWindow() = default;

// The copied references still point at the original's objects until they are remapped here, so a
// scene reference added to the class needs a line in this method too.
void ProfileWindow::RemapReferences(const engine::CloneMap& map) {
    InjectedBehaviour::RemapReferences(map);
    map.Remap(_connections);
    map.Remap(_name);
    map.Remap(_image);
    map.Remap(_followButton);
    map.Remap(_unFollowButton);
    map.Remap(_logoutButton);
    map.Remap(_myCirclePanel);
    map.Remap(_profileReactionsListView);
    map.Remap(_profileBookmarksListView);
    map.Remap(_profileHistoryListView);
    map.Remap(_profileBrimtokensView);
    map.Remap(_bottomPanelTransform);
    map.Remap(_toggleToggler);
    for (Tab& tab : _tabs) map.Remap(tab.button);
    map.Remap(_canvasGroup);
    map.Remap(_brimtokensInfo);
}

std::vector<ProfileWindow::TabInfo> ProfileWindow::tabs() const {
    std::vector<TabInfo> infos;
    for (const Tab& tab : _tabs) infos.push_back({tab.button.get(), tab.type});
    return infos;
}

bool ProfileWindow::HasToken() const { return _networkingManager && !_networkingManager->Token().empty(); }

bool ProfileWindow::IsOwn() const { return _profileItem && _profileItem->isOwnProfile; }

ProfileWindow::Types ProfileWindow::DefaultPanel() const {
    return IsOwn() && FireBaseConfiguration::IsMoneyEnabled() ? Types::Brimtokens : Types::Reaction;
}

// Init runs even without a profile: it then clears the shown user and returns after setting the
// placeholder picture.
void ProfileWindow::OpenOwnProfile() {
    SetObjectActive(true);
    std::shared_ptr<corvalin::ProfileItem> own = _networkingManager ? _networkingManager->Profile() : nullptr;
    if (!own) AppLog::w(TAG, "no own profile to show: not logged in");
    Init(std::move(own));
}

// Clears the header and hides the tabs, then looks the user up. Until the reply comes _profileItem
// still holds the previous user, and _lookupPending keeps Show from setting up tabs for that one.
void ProfileWindow::Init(const std::string& uid) {
    SetObjectActive(true);
    _requestedUid = uid;
    _lookupPending = true;
    // Both Init methods raise the counter, so a reply is used only if its number is still the
    // current one: when lookup 5 is followed by lookup 6, the reply to 5 is ignored, whichever
    // comes first.
    const std::uint64_t generation = ++_initGeneration;
    StopAvatar();
    if (_image) _image->SetTexture(LoadingImages::AvatarSprite());
    for (const Tab& tab : _tabs) {
        if (tab.button) tab.button->gameObject()->SetActive(false);
    }
    // The previous user's header must not stand over a lookup of someone else.
    if (_name) _name->SetText("");
    if (_connections) _connections->SetText("");
    if (!_socialApi) {
        AppLog::e(TAG, "no social facade: the profile of " + engine::Clip(uid) + " is not asked for");
        return;
    }
    engine::Ref<ProfileWindow> self(this);
    _socialApi->RequestProfile(
        [self, generation](const std::shared_ptr<corvalin::ProfileItem>& item) {
            if (!self || self->_initGeneration != generation || !item) return;
            std::shared_ptr<corvalin::ProfileItem> own =
                self->_networkingManager ? self->_networkingManager->Profile() : nullptr;
            // Must be set before Init, which reads the flag to choose the default panel and to
            // skip the relationships request.
            if (self->HasToken() && own && item->uid == own->uid) item->isOwnProfile = true;
            self->Init(item);
            // Init clears _requestedUid, so it is written after the call.
            self->_requestedUid = item->uid;
        },
        uid, PROFILE_FIELDS,
        [self, generation, uid](const std::string& failure) {
            AppLog::e(TAG, "the profile of " + engine::Clip(uid) + " failed: " + engine::Clip(failure));
            // The failure of an outdated lookup is logged but must not end the wait of a newer
            // one.
            if (self && self->_initGeneration == generation) self->_lookupPending = false;
        });
}

// Runs once, from the first Init that takes an item, and builds one command per panel from a show
// and a hide action. Each action tests its own link, so a scene that lacks a panel still works.
void ProfileWindow::FirstInit() {
    PanelLinks links;
    links.ProfileWindowLink = this;
    links.MyCirclePanelLink = _myCirclePanel;
    links.ReactionsLink = _profileReactionsListView;
    links.BookmarksLink = _profileBookmarksListView;
    links.HistoryLink = _profileHistoryListView;
    links.BrimtokensLink = _profileBrimtokensView;
    // The reactions tab reads the user shown when it runs, not when it was made.
    _reactionCommand = std::make_shared<TabCommand>(
        links,
        [](PanelLinks l) {
            if (l.ReactionsLink && l.ProfileWindowLink) l.ReactionsLink->Show(l.ProfileWindowLink->_profileItem);
        },
        [](PanelLinks l) {
            if (l.ReactionsLink) l.ReactionsLink->Hide();
        });
    _circlesCommand = std::make_shared<TabCommand>(
        links,
        [](PanelLinks l) {
            if (l.MyCirclePanelLink) l.MyCirclePanelLink->SetActive(true);
        },
        [](PanelLinks l) {
            if (l.MyCirclePanelLink) l.MyCirclePanelLink->SetActive(false);
        });
    _bookmarksCommand = std::make_shared<TabCommand>(
        links,
        [](PanelLinks l) {
            if (l.BookmarksLink) l.BookmarksLink->Show();
        },
        [](PanelLinks l) {
            if (l.BookmarksLink) l.BookmarksLink->Hide();
        });
    _historyCommand = std::make_shared<TabCommand>(
        links,
        [](PanelLinks l) {
            if (l.HistoryLink) l.HistoryLink->Show();
        },
        [](PanelLinks l) {
            if (l.HistoryLink) l.HistoryLink->Hide();
        });
    _brimtokensCommand = std::make_shared<TabCommand>(
        links,
        [](PanelLinks l) {
            if (l.BrimtokensLink) l.BrimtokensLink->Show();
        },
        [](PanelLinks l) {
            if (l.BrimtokensLink) l.BrimtokensLink->Hide();
        });
    if (_bottomPanelTransform) _bottomPanel = BottomPanel::BackRow(_bottomPanelTransform.get());
    if (_logoutButton) {
        engine::Ref<ProfileWindow> self(this);
        _logoutButton->OnButtonClick.AddListener([self] {
            if (!self) return;
            // Back at once: the logout finishes (or fails, logged) on its own.
            if (self->_networkingManager) IPromiseExtentions::LogCatch(self->_networkingManager->Logout());
            if (self->_navigation) self->_navigation->Back();
        });
    }
    // Set last: ShowPanel and its deferred wait take this flag to mean that the commands exist.
    _isFirstInit = true;
}

// Order matters here: the commands must exist before ShowPanel near the end, and _profileItem must
// be in place before OnInterface compares against it and the reactions panel reads it. A null item
// still replaces the shown user, then the method returns early.
void ProfileWindow::Init(std::shared_ptr<corvalin::ProfileItem> profileItem) {
    if (!_isFirstInit) FirstInit();
    SetObjectActive(true);
    // Makes a uid lookup still under way outdated, so its reply cannot replace this user.
    ++_initGeneration;
    _lookupPending = false;
    _requestedUid.clear();
    _profileItem = std::move(profileItem);
    StopAvatar();
    if (_image) _image->SetTexture(LoadingImages::AvatarSprite());
    std::shared_ptr<corvalin::ProfileItem> item = _profileItem;
    if (!item) {
        AppLog::w(TAG, "no user to show");
        return;
    }
    // There is nothing to ask for without a login, for the own profile, or when an earlier reply
    // already filled this item; the buttons can then be set at once.
    if (!HasToken() || item->isRelationshipsReceived || item->isOwnProfile || !_socialApi) {
        OnInterface(item);
    } else {
        engine::Ref<ProfileWindow> self(this);
        _socialApi->RequestUserRelationships(
            item->uid,
            [self, item](const RelationsipInfo& info) {
                // Remembered on the shared item, so another Init with the same object skips the
                // request.
                item->isRelationshipsReceived = true;
                item->isFollower = info.IsFollower;
                item->isFollowing = info.IsFollowed;
                item->isTopFriend = info.IsTopFriend;
                item->isOwnProfile = false;
                if (self) self->OnInterface(item);
            },
            [self, item](const std::string& failure) {
                AppLog::w(TAG, "relationships failed: " + engine::Clip(failure));
                // The received flag stays false after a failure, so the next Init asks again; the
                // buttons follow what the item held before.
                if (self) self->OnInterface(item);
            });
    }
    // Filled without waiting for the relationships, which only OnInterface needs.
    if (_name) _name->SetText(item->userName);
    if (_connections) {
        _connections->SetText(std::to_string(item->connectionCount) + " " +
                              LocalisationProvider::GetResourceString("profile_connections"));
    }
    ShowPanel(DefaultPanel());
    ShowAvatar(Networking::Constants::GetAvatarUrl(item->uid));
}

void ProfileWindow::OnInterface(const std::shared_ptr<corvalin::ProfileItem>& item) {
    // A late relationships reply for a user no longer shown changes only that user's item.
    if (!item || item != _profileItem) return;
    const bool own = item->isOwnProfile;
    SetShown(_logoutButton, own);
    // Follow needs a login, unfollow only the item's flag. isFollowing starts as false, so after a
    // failed first request a logged-in user still gets the follow button.
    SetShown(_followButton, HasToken() && !own && !item->isFollowing);
    SetShown(_unFollowButton, item->isFollowing);
    if (_brimtokensInfo) _brimtokensInfo->gameObject()->SetActive(own && FireBaseConfiguration::IsMoneyEnabled());
    SetUpTabs();
}

// Other users' profiles keep only the reactions button, and without a listener, since there is no
// second panel to switch to. The own profile gets all tabs, less the Brimtokens one when money is
// off.
void ProfileWindow::SetUpTabs() {
    const bool own = IsOwn();
    const bool money = FireBaseConfiguration::IsMoneyEnabled();
    engine::Ref<ProfileWindow> self(this);
    for (const Tab& tab : _tabs) {
        if (!tab.button) continue;
        // One listener a tab, whoever was shown before.
        tab.button->OnButtonClick.RemoveAllListeners();
        if (!own) {
            tab.button->gameObject()->SetActive(tab.type == Types::Reaction);
            continue;
        }
        if (tab.type == Types::Brimtokens && !money) {
            tab.button->gameObject()->SetActive(false);
            continue;
        }
        tab.button->gameObject()->SetActive(true);
        const Types type = tab.type;
        tab.button->OnButtonClick.AddListener([self, type] {
            if (self) self->ShowPanel(type);
        });
    }
    _tabsAreInit = true;
}

// The commands are made in FirstInit; before that the answer is null, which RunPanelCommand
// ignores.
std::shared_ptr<ProfileWindow::TabCommand> ProfileWindow::CommandOf(Types type) const {
    switch (type) {
        case Types::Reaction: return _reactionCommand;
        case Types::Bookmarks: return _bookmarksCommand;
        case Types::Circles: return _circlesCommand;
        case Types::History: return _historyCommand;
        case Types::Brimtokens: return _brimtokensCommand;
    }
    return nullptr;
}

void ProfileWindow::ShowPanel(int type) {
    if (type < 0 || type > static_cast<int>(Types::Brimtokens)) {
        throw engine::ArgumentOutOfRangeException(
            "Specified argument was out of the range of valid values. (Parameter 'type')\nActual value was " +
            std::to_string(type) + ".");
    }
    ShowPanel(static_cast<Types>(type));
}

void ProfileWindow::ShowPanel(Types type) {
    const int value = static_cast<int>(type);
    // An enum cast from a bad number is sent to the int overload just for its exception; that one
    // throws before it casts back, so the two cannot call each other endlessly.
    if (value < 0 || value > static_cast<int>(Types::Brimtokens)) return ShowPanel(value);
    // The toggler is given the tab's position in _tabs, not its enum value: a type held by the
    // third tab gives id 2. Without such a tab the toggler is left alone and the panel still
    // opens.
    auto found = std::find_if(_tabs.begin(), _tabs.end(), [type](const Tab& tab) { return tab.type == type; });
    if (found != _tabs.end() && _toggleToggler) {
        _toggleToggler->SetActiveObjectId(static_cast<int>(found - _tabs.begin()));
    }
    if (_isFirstInit) {
        RunPanelCommand(type);
        return;
    }
    engine::Ref<ProfileWindow> self(this);
    // Before the first Init there are no commands, so the switch waits for them. The wait also
    // ends when the window is gone; otherwise it would go on for nothing.
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([self] { return !self || self->_isFirstInit; })
                                     .Then([self, type] {
                                         if (self) self->RunPanelCommand(type);
                                     }));
}

void ProfileWindow::RunPanelCommand(Types type) {
    std::shared_ptr<TabCommand> command = CommandOf(type);
    // A panel that is already open is left as it is, so a second click on its tab does not reload
    // it.
    if (!command || _commandManager.Contains(command)) return;
    if (_commandManager.Count() > 0) _commandManager.Pop();
    _commandManager.Push(command);
}

int ProfileWindow::shownPanel() const {
    if (_commandManager.Count() == 0) return -1;
    for (Types type : {Types::Reaction, Types::Bookmarks, Types::Circles, Types::History, Types::Brimtokens}) {
        if (_commandManager.Peek() == CommandOf(type)) return static_cast<int>(type);
    }
    return -1;
}

void ProfileWindow::FollowUser() { RequestFollow(true); }

void ProfileWindow::UnFollowUser() { RequestFollow(false); }

void ProfileWindow::RequestFollow(bool follow) {
    std::shared_ptr<corvalin::ProfileItem> item = _profileItem;
    if (!item || !_socialApi) return;
    engine::Ref<ProfileWindow> self(this);
    _socialApi->RequestFollow(
        [self, item, follow] {
            // Changed only once the request has succeeded, and on the item it was made for, even
            // if the window has moved on to someone else.
            item->isFollowing = follow;
            // The buttons belong to whoever is shown now.
            if (!self || self->_profileItem != item) return;
            SetShown(self->_unFollowButton, follow);
            SetShown(self->_followButton, !follow);
        },
        item->uid, follow ? FollowRequestKind::Follow : FollowRequestKind::Unfollow,
        [follow](const std::string& failure) {
            AppLog::w(TAG, std::string(follow ? "follow" : "unfollow") + " failed: " + engine::Clip(failure));
        });
}

void ProfileWindow::Show() {
    // The first Show after a Close only marks the window and leaves the filling to Init; a further
    // Show without a Close restores the tabs and the default panel, for example after OnDisable
    // has cleared them.
    if (!_shown) {
        _shown = true;
        return;
    }
    // While a user is looked up its tabs stay hidden: they are set up when it arrives.
    if (_lookupPending) return;
    if (!_tabsAreInit) SetUpTabs();
    ShowPanel(DefaultPanel());
}

void ProfileWindow::Hide() {
    if (_profileReactionsListView) _profileReactionsListView->Hide();
    if (_myCirclePanel) _myCirclePanel->SetActive(false);
    if (_brimtokensInfo) _brimtokensInfo->gameObject()->SetActive(false);
}

void ProfileWindow::Close() { _shown = false; }

// Undoes what the tabs set up while active. The stack has to be emptied, since a command left on
// it would make RunPanelCommand skip that panel the next time; clearing _tabsAreInit makes a later
// Show add the listeners again.
void ProfileWindow::OnDisable() {
    while (_commandManager.Count() > 0) _commandManager.Pop();
    for (const Tab& tab : _tabs) {
        if (tab.button) tab.button->OnButtonClick.RemoveAllListeners();
    }
    _tabsAreInit = false;
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
}

// StopAvatar has to come first: the handle is overwritten here, and a load still running could no
// longer be cancelled.
void ProfileWindow::ShowAvatar(const std::string& url) {
    _avatarImageUrl = url;
    if (_image) _avatarLoading = TextureExtensions::GoodOldLoadTexture(_image.get(), _avatarImageUrl);
}

void ProfileWindow::StopAvatar() {
    if (!_avatarLoading.isDone()) AsyncManager::CancelRoutine(_avatarLoading);
    _avatarLoading = {};
}

}  // namespace corvalin
