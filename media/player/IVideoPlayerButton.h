// A button of the player's control panel as the player tells it about the open video. Errors a
// button throws stop the remaining buttons and reach the player's caller. Main thread only.
#pragma once

#include "media/player/VideoWatchType.h"

namespace corvalin {

class IVideoPlayer;

class IVideoPlayerButton {
public:
    virtual ~IVideoPlayerButton() = default;

    // Which items the button serves (All for both).
    virtual corvalin::VideoWatchType VideoWatchType() const = 0;
    // The first stream has started; `player` outlives the call.
    virtual void OnVideoStarted(IVideoPlayer& player) = 0;
    // The video has closed.
    virtual void OnVideoEnded() = 0;
    // A video is opened, before its streams are asked for.
    virtual void OnBeforeRequestStream() = 0;
};

}  // namespace corvalin
