// Fills a row of the profile's reactions tab from one reaction: the resource's title and picture,
// the reaction's picture, and a click that plays the video or opens the article in the browser.
// The picture loads as a frame routine that Unbind stops, so a late picture never lands on a row
// reused for another reaction. Made by the list on its first enable; main thread only.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/async/RoutineHandle.h"
#include "net/records/UserReactionItem.h"
#include "social/lists/ISocialMenuAdapter.h"
#include "social/profile/UserReactionView.h"
#include "social/reactions/ReactionSprites.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class ProfileSectionReactionsAdapter : public Injected, public ISocialMenuAdapter<UserReactionView, UserReactionItem> {
public:
    static constexpr const char* TAG = "ProfileSectionReactionsAdapter";

    explicit ProfileSectionReactionsAdapter(std::shared_ptr<ReactionSprites> reactionSprites)
        : _reactionSprites(std::move(reactionSprites)) {}

    void Bind(UserReactionView* view, const UserReactionItem& element) override;
    void Unbind(UserReactionView* view) override;

    // The picture address a row shows now ("" when unbound).
    std::string IconUrlOf(UserReactionView* view) const;

private:
    Inject<Navigation> _navigation{this};
    std::shared_ptr<ReactionSprites> _reactionSprites;
    std::unordered_map<UserReactionView*, std::string> _iconUrls;
    std::unordered_map<UserReactionView*, engine::RoutineHandle> _iconRoutines;
};

}  // namespace corvalin
