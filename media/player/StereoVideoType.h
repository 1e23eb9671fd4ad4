// Stereo layout of a video picture: one picture, the eyes' pictures stacked top and bottom (each eye
// gets half the height), or side by side (each eye gets half the width).
#pragma once

namespace corvalin {

enum class StereoVideoType { Mono = 0, VerticalStereo = 1, HorizontalStereo = 2 };

}  // namespace corvalin
