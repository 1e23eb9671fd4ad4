/*
 * Turns reaction names into shared sprites. LoadResources fills one ReactionSprites object through
 * LoadSprite, one file per field, and GetReactionSprite later picks among those fields by
 * comparing strings. A picture that fails to load leaves only its own field null; the others still
 * load.
 */
#include "social/reactions/ReactionSprites.h"

#include <optional>
#include <vector>

#include "core/async/AppLog.h"
#include "engine/kernel/Object.h"
#include "engine/kernel/Resources.h"

namespace corvalin {
namespace {

constexpr const char* TAG = "ReactionSprites";

std::shared_ptr<engine::Sprite> LoadSprite(const std::string& name) {
    const std::string resource = "reactions/" + name + ".png";
    std::optional<std::vector<std::uint8_t>> bytes = engine::Resources::LoadBytes(resource);
    std::shared_ptr<engine::Texture2D> texture = engine::Texture2D::Create(2, 2);
    // The decode runs only when bytes were read. Either failure destroys the texture already
    // created above and ends in null.
    if (!bytes || !texture->LoadImage(*bytes, true)) {
        engine::Object::Destroy(texture.get());
        AppLog::e(TAG, "The reaction picture \"" + resource + "\" is missing or no picture");
        return nullptr;
    }
    // Measured after the decode, so the rectangle covers the loaded picture and not the 2 by 2
    // texture it started as.
    const engine::Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return engine::Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f));
}

}  // namespace

// The returned reference points into this object and must not outlive it. A known name whose
// picture failed to load gives null, not Empty: with "love.png" missing, "like" returns a null
// pointer.
const std::shared_ptr<engine::Sprite>& ReactionSprites::GetReactionSprite(const std::string& reaction) const {
    if (reaction == "love" || reaction == "like" || reaction == "favorite") return LoveSprite;
    if (reaction == "cute") return CuteSprite;
    if (reaction == "lol") return LolSprite;
    if (reaction == "scary") return ScarySprite;
    if (reaction == "win") return WinSprite;
    if (reaction == "wow") return WowSprite;
    if (reaction == "wtf" || reaction == "dislike") return WtfSprite;
    if (reaction == "follow") return FollowedSprite;
    return Empty;
}

std::shared_ptr<ReactionSprites> ReactionSprites::LoadResources() {
    auto sprites = std::make_shared<ReactionSprites>();
    sprites->CuteSprite = LoadSprite("cute");
    sprites->LolSprite = LoadSprite("lol");
    sprites->ScarySprite = LoadSprite("scary");
    sprites->LoveSprite = LoadSprite("love");
    sprites->WinSprite = LoadSprite("win");
    sprites->WowSprite = LoadSprite("wow");
    sprites->WtfSprite = LoadSprite("wtf");
    sprites->FollowedSprite = LoadSprite("followed");
    sprites->SadSprite = LoadSprite("sad");
    sprites->AngrySprite = LoadSprite("angry");
    sprites->UpvoteSprite = LoadSprite("upvote");
    sprites->DownvoteSprite = LoadSprite("downvote");
    sprites->Empty = LoadSprite("empty");
    return sprites;
}

}  // namespace corvalin
