// Builds the three paged tabs of the profile window (reactions, bookmarks, history) for the scene:
// each list inactive under `parent`, with its row template, a grid holder whose canvas group fades,
// page dots with arrows, a "loading" label and an error display. The profile window shows them
// through their Show and Hide. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Transform.h"
#include "social/profile/ProfileBookmarksListView.h"
#include "social/profile/ProfileHistoryListView.h"
#include "social/profile/ProfileReactionsListView.h"
#include "social/reactions/ReactionSprites.h"

namespace corvalin {

class ProfileSectionsBuilder {
public:
    static ProfileReactionsListView* BuildReactions(engine::Transform* parent, std::shared_ptr<ReactionSprites> sprites);
    static ProfileBookmarksListView* BuildBookmarks(engine::Transform* parent);
    static ProfileHistoryListView* BuildHistory(engine::Transform* parent);
};

}  // namespace corvalin
