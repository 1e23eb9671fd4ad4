// Layout passes over trees of rectangles. Main thread only.
//
// A change that affects layout (a label's text, a group's spacing, a child added, a rectangle
// resized) marks the layout root above it: the outermost ancestor reached through an unbroken chain
// of parents that carry an enabled layout group. Marked roots are rebuilt once, at the end of the
// frame (CanvasUpdate), or at once by ForceRebuildLayoutImmediate. A rebuild runs four passes over
// the root's tree: horizontal input (children before parents), horizontal placement (parents before
// children, self controllers first), vertical input, vertical placement. Marks made during a rebuild
// are kept for the next frame's update, so a layout that keeps changing itself settles over frames
// instead of looping.
#pragma once

#include <cstddef>

namespace engine {
class RectTransform;
}

namespace engine::ui {

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);

    // Rebuilds every marked root (CanvasUpdate calls it once a frame).
    static void RebuildPending();
    static bool isRebuilding();
    static std::size_t pendingCount();
    // Drops every mark (engine reset).
    static void Clear();
};

}  // namespace engine::ui
