// Scene data of the player's control panel and its two modal windows. BuildModals makes the mode
// settings window and the quality window (QUALITY_BUTTONS entries) under the player window's object,
// inactive, for the window's scene values; BuildPanel fills the window's "Panel": the hider's
// "Controls" group (centre controls with play, pause, seek bar and times; title; zoom, volume,
// quality, mode, HUD, promotion and bookmark buttons; the comments and vote controls and the emoji
// panel), the hider's toggle "HideButton", the volume controls and the administrator sub-panel.
// The panel's button components sit on the panel object itself, so the window finds them while the
// controls are hidden. Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "media/player/IAppCommentsPanel.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/reactions/ReactionSprites.h"

namespace corvalin {

class VideoPlayerPanelBuilder {
public:
    static constexpr int QUALITY_BUTTONS = 4;
    // The emoji panel's reactions.
    static constexpr const char* REACTIONS[] = {"love", "lol", "wow"};

    // Adds the mode settings and quality windows under `windowObject` to `values`.
    static void BuildModals(engine::GameObject* windowObject, VideoPlayerComponent::SceneValues& values);
    // Fills the window's panel. The comment strip may be null (not in the scene yet) and outlives
    // the panel; without reaction pictures a chosen reaction leaves the up-vote picture as it is.
    static void BuildPanel(VideoPlayerComponent* window, IAppCommentsPanel* commentsPanel = nullptr,
                           std::shared_ptr<const ReactionSprites> reactionSprites = nullptr);
};

}  // namespace corvalin
