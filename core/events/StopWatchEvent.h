// Bus message of the player's playback control: posted with false when a remote video is about to
// end, so that the player window sends its view-time report.
// Any thread: a plain value, copied for each handler.
#pragma once

namespace corvalin {

struct StopWatchEvent {
    bool IsPlaying = false;
};

}  // namespace corvalin
