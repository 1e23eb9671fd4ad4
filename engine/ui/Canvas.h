// The root of a tree of UI elements. The app's canvases float in the world (world space); a nested
// canvas may take its own sorting. Nothing is drawn: the values are kept for a renderer and tests.
// Main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int value) { _sortingOrder = value; }

    // No enabled canvas on an ancestor.
    bool isRootCanvas() const;
    // The outermost enabled canvas of this one's tree (this one when it is the root).
    Canvas* rootCanvas() const;

private:
    RenderMode _renderMode = RenderMode::WorldSpace;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
};

}  // namespace engine
