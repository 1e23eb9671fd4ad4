// The profile's reactions tab: the videos and articles the shown user reacted to, newest first, nine
// a page. An empty reply shows an empty page; a user without id fails at once with the request
// layer's text. Scene component, main thread only.
#pragma once

#include <memory>

#include "net/records/UserReactionItem.h"
#include "social/profile/ProfileSectionList.h"
#include "social/profile/UserReactionView.h"
#include "social/reactions/ReactionSprites.h"

namespace corvalin {

class ProfileItem;

class ProfileReactionsListView : public ProfileSectionList<UserReactionView, UserReactionItem> {
public:
    static constexpr const char* FIELDS = "_id,resourceId,type,payload,created,created_ts";
    static constexpr const char* SORT = "-created";

    explicit ProfileReactionsListView(const SceneValues& values, std::shared_ptr<ReactionSprites> reactionSprites = nullptr)
        : ProfileSectionList(values), _reactionSprites(std::move(reactionSprites)) {}
    ProfileReactionsListView(const ProfileReactionsListView& other)
        : ProfileSectionList(other), _reactionSprites(other._reactionSprites) {}

    // Keeps the user, goes back to page 0 and activates the list, which loads it.
    void Show(std::shared_ptr<ProfileItem> profile);

    const std::shared_ptr<ProfileItem>& profileItem() const { return _profileItem; }

protected:
    std::unique_ptr<Adapter> CreateAdapter() override;
    engine::Promise<Page> LoadFromSocial(SocialApi* socialApi, int page, int perPage) override;
    int PerPage() const override { return 9; }

private:
    std::shared_ptr<ReactionSprites> _reactionSprites;
    std::shared_ptr<ProfileItem> _profileItem;
};

}  // namespace corvalin
