// Where a video item plays from: an online source or a local file. All is never an item's own value;
// player buttons use it to show themselves for both. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class VideoWatchType { Remote = 1, Local = 2, All = 3 };

}  // namespace corvalin
