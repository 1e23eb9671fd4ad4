// The pictures of the reaction names, shared by every reaction display (the profile's reactions
// tab, comments, the activity feed, the player's reaction button). A data asset: the pictures are
// the authors' (LoadResources reads the app's set under "reactions/"). The sad, angry, upvote and
// downvote pictures are held but no reaction name selects them. Main thread only (sprites are
// engine assets).
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace corvalin {

struct ReactionSprites {
    std::shared_ptr<engine::Sprite> CuteSprite;
    std::shared_ptr<engine::Sprite> LolSprite;
    std::shared_ptr<engine::Sprite> ScarySprite;
    std::shared_ptr<engine::Sprite> LoveSprite;
    std::shared_ptr<engine::Sprite> WinSprite;
    std::shared_ptr<engine::Sprite> WowSprite;
    std::shared_ptr<engine::Sprite> WtfSprite;
    std::shared_ptr<engine::Sprite> FollowedSprite;
    std::shared_ptr<engine::Sprite> SadSprite;
    std::shared_ptr<engine::Sprite> AngrySprite;
    std::shared_ptr<engine::Sprite> UpvoteSprite;
    std::shared_ptr<engine::Sprite> DownvoteSprite;
    std::shared_ptr<engine::Sprite> Empty;  // any other name

    // By exact, case-sensitive name: "love", "like" and "favorite" share a picture, as do "wtf"
    // and "dislike"; "follow" is the followed picture; anything else is Empty.
    const std::shared_ptr<engine::Sprite>& GetReactionSprite(const std::string& reaction) const;

    // The app's pictures from the resources folder ("reactions/love.png" and so on). A picture
    // that is missing is logged and left null.
    static std::shared_ptr<ReactionSprites> LoadResources();
};

}  // namespace corvalin
