// Scene data of the player window: the object "VideoPlayerWindow" (inactive) with the window, its
// streaming back end "StreamingPlayer" (with the status label that shows the player's texts), the
// local-file back end "LocalPlayer", the engine back end "EditorPlayer" (never selected), the
// control panel "Panel", the bottom row's anchor, the recommendations window after a video and the
// advert card before a video
// (NativeAdViewBuilder, unless the values bring one); beside the window, the objects of the YouTube,
// Youku, Vimeo and Facebook bridges the values do not bring, each with its request component. The back ends start hidden: the
// player shows the one it uses. Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/reactions/ReactionSprites.h"

namespace corvalin {

class VideoPlayerWindowBuilder {
public:
    static constexpr const char* NAME = "VideoPlayerWindow";

    // `values`: scene data made elsewhere (source bridges, modal windows, the advert card); the
    // builder adds the back ends, the panel and the bottom row's anchor.
    // Without reaction pictures the app's set is loaded for the panel.
    static VideoPlayerComponent* Build(engine::Transform* parent, VideoPlayerComponent::SceneValues values = {},
                                       std::shared_ptr<const ReactionSprites> reactionSprites = nullptr);
};

}  // namespace corvalin
