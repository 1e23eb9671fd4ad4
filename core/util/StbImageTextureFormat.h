// The channel layout a caller asks of an image load. Any thread: a plain value.
#pragma once

namespace corvalin {

enum class StbImageTextureFormat { grey = 1, grey_alpha = 2, rgb = 3, rgb_alpha = 4 };

}  // namespace corvalin
