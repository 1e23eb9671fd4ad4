// Playback speed, pitch and silence skipping as the streaming back end reports them.
// Any thread: a plain value.
#pragma once

namespace corvalin {

struct ExoPlayerPlayBackParameters {
    float Speed = 1.0f;
    float Pitch = 1.0f;
    bool SkipSilence = false;
};

}  // namespace corvalin
