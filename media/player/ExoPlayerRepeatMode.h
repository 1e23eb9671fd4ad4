// The streaming back end's repeat mode. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class ExoPlayerRepeatMode { Off = 0, One = 1, All = 2 };

}  // namespace corvalin
