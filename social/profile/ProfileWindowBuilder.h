// The profile window's scene: under the window root, the inactive object "ProfileWindow" with the
// header (avatar, name, connection count), the follow, unfollow and logout buttons (hidden until a
// user is shown), the tab row of reactions, bookmarks, circles, history and rewards with one highlight
// each, the three paged section lists, the circles tab "MyCirclePanel" (the users the account
// follows and, beside them, what they did: the friends' feed), the rewards tab and block, and the
// anchor of the window's bottom row. The reaction pictures are the app's one shared set. Main thread
// only.
#pragma once

#include <memory>

#include "engine/kernel/Transform.h"
#include "social/reactions/ReactionSprites.h"

namespace corvalin {

class EventsPanel2;
class MyCirclesPanel2;
class ProfileWindow;
class SocialEventButton;
class ProfileButton;

class ProfileWindowBuilder {
public:
    static ProfileWindow* Build(engine::Transform* windowRoot, std::shared_ptr<ReactionSprites> reactionSprites);

    // The circles grid and the feed of the circles tab, each with its template, page dots and error
    // display, under `parent`.
    static MyCirclesPanel2* BuildCircles(engine::Transform* parent);
    static EventsPanel2* BuildFeed(engine::Transform* parent, std::shared_ptr<const ReactionSprites> reactionSprites);
    // One feed row (inactive, a template).
    static SocialEventButton* BuildEventRow(engine::Transform* parent,
                                            std::shared_ptr<const ReactionSprites> reactionSprites);
    // One user button (inactive, a template).
    static ProfileButton* BuildProfileButton(engine::Transform* parent);
};

}  // namespace corvalin
