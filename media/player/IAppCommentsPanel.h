// What the comments button uses of the comment strip along the player's timeline: show it for the
// player's current item (it then asks for the comment timeline), hide it, and its loading state.
// Main thread only.
#pragma once

namespace corvalin {

class IVideoPlayer;

class IAppCommentsPanel {
public:
    virtual ~IAppCommentsPanel() = default;
    // `player` outlives the call.
    virtual void Show(IVideoPlayer& player) = 0;
    virtual void Hide() = 0;
    virtual void ShowLoadComments() = 0;
};

}  // namespace corvalin
