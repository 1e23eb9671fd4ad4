/*
 * Loads one page of a user's reactions and shows it as pooled video tiles. RefreshEvents returns
 * the old tiles to the pool, numbers the request and asks the social API; the reply goes to
 * ShowReactions, which fills new tiles and remembers them for the next refresh. Replies carry
 * their request number, so pages asked for in quick succession cannot mix.
 */
#include "social/reactions/ReactionsPanel.h"

#include <string>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "social/profile/ProfileItem.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/home/VideoElementButton.h"

namespace corvalin {

ReactionsPanel::ReactionsPanel(const SceneValues& values)
    : contentPanel(values.contentPanel),
      videoItemTemplate(values.videoItemTemplate),
      perPage(values.perPage),
      vrPages(values.vrPages),
      noReacionsText(values.noReacionsText),
      loadingText(values.loadingText) {}

// The pool, the shown tiles, the user and the request count are left out, so the copy makes its
// own pool and never recycles tiles of the original.
ReactionsPanel::ReactionsPanel(const ReactionsPanel& other)
    : InjectedBehaviour(other),
      contentPanel(other.contentPanel),
      videoItemTemplate(other.videoItemTemplate),
      perPage(other.perPage),
      vrPages(other.vrPages),
      noReacionsText(other.noReacionsText),
      loadingText(other.loadingText) {}

ReactionsPanel::~ReactionsPanel() = default;

void ReactionsPanel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(contentPanel);
    map.Remap(videoItemTemplate);
    map.Remap(vrPages);
    map.Remap(noReacionsText);
    map.Remap(loadingText);
}

void ReactionsPanel::Awake() { MakePool(); }

// Does nothing once the pool exists. RefreshEvents calls it too, so a page asked for before Awake
// still finds a pool.
void ReactionsPanel::MakePool() {
    if (!videoButtonPool) {
        videoButtonPool =
            std::make_unique<TemplatePool<VideoElementButton>>(videoItemTemplate.get(), contentPanel.get(), POOL_SIZE, true);
    }
}

void ReactionsPanel::Show(std::shared_ptr<ProfileItem> profile) {
    // Stored before the activation, because becoming active can start a load that reads the uid.
    profileItem = std::move(profile);
    SetObjectActive(true);
}

void ReactionsPanel::Hide() { SetObjectActive(false); }

void ReactionsPanel::RefreshEvents(int page) {
    if (!_init) {
        CheckDependencies();
        _init = true;
    }
    MakePool();
    for (const engine::Ref<VideoElementButton>& tile : currentActiveItems) {
        // A tile destroyed since it was shown reads as null and is not given back.
        if (!tile) continue;
        tile->Unbind();
        videoButtonPool->RecycleInstance(tile);
    }
    currentActiveItems.clear();
    if (loadingText) loadingText->SetActive(true);
    if (noReacionsText) noReacionsText->SetActive(false);

    // Raised before sending, so a reply to page 1 that arrives after page 2 was asked for finds 2
    // where it holds 1 and is dropped. The same test covers failures and a destroyed panel.
    const int request = ++_request;
    engine::Ref<ReactionsPanel> self(this);
    auto current = [self, request] { return self && self->_request == request; };
    auto failed = [self, current](const std::string& failure) {
        if (!current()) return;
        if (self->loadingText) self->loadingText->SetActive(false);
        AppLog::e(TAG, "The reactions could not be loaded: " + engine::Clip(failure));
    };
    if (!_socialApi) return failed(engine::NullReferenceException().Message());
    _socialApi->RequestUserReactions(
        profileItem ? profileItem->uid : std::string(),
        [self, current](const std::vector<UserReactionItem>& reactions, int pageCount) {
            if (current()) self->ShowReactions(reactions, pageCount);
        },
        std::nullopt, FIELDS, SORT, page, perPage, failed);
}

void ReactionsPanel::ShowReactions(const std::vector<UserReactionItem>& reactions, int pageCount) {
    if (vrPages) vrPages->SetTotalPages(pageCount);
    if (loadingText) loadingText->SetActive(false);
    // An empty page of a user who does have pages does not bring up the text.
    if (noReacionsText) noReacionsText->SetActive(pageCount == 0 && reactions.empty());
    const bool ownProfile = profileItem && profileItem->isOwnProfile;
    std::shared_ptr<Navigation> navigation = _navigation.shared();
    // The index counts skipped entries too: with perPage 9 and one entry without a description
    // among the first nine, eight tiles appear.
    for (std::size_t i = 0; i < reactions.size() && static_cast<int>(i) < perPage; ++i) {
        std::shared_ptr<RemoteVideoItemDescription> description = reactions[i].VideoItemDescription;
        if (!description) continue;
        // Cleared before Init, on the same shared description the click handler hands to the
        // player, so tile and player agree.
        if (!ownProfile) description->myReaction.clear();
        VideoElementButton* tile = videoButtonPool->ObtainInstance();
        tile->Init(*description);
        // A pooled tile may have served another video; a handler left on it would open that one as
        // well.
        tile->OnButtonClick.RemoveAllListeners();
        tile->OnButtonClick.AddListener([navigation, description] {
            if (navigation) navigation->OpenVideoPlayerWindow(description);
        });
        currentActiveItems.emplace_back(tile);
    }
}

}  // namespace corvalin
