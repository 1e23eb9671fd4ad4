// Scene data of the player window's comment screens: the comments window and the compose window
// (inactive modal windows under the player window's object) and the comments strip on the player's
// control panel. The reaction pictures are the window's one shared set. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/GameObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/reactions/ReactionSprites.h"

namespace corvalin {

class AppCommentsPanel;

class CommentsScreensBuilder {
public:
    // Adds the two windows to `values`, each unless the values bring one.
    static void BuildModals(engine::GameObject* windowObject, VideoPlayerComponent::SceneValues& values,
                            const std::shared_ptr<const ReactionSprites>& reactionSprites);
    // The strip, hidden, under the window's panel, below its controls; null without a panel.
    static AppCommentsPanel* BuildStrip(VideoPlayerComponent* window,
                                        const std::shared_ptr<const ReactionSprites>& reactionSprites);
};

}  // namespace corvalin
