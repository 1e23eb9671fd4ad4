/*
 * Finds the outermost enabled canvas by walking up the parents from a canvas's object.
 */
#include "engine/ui/Canvas.h"

#include "engine/kernel/GameObject.h"

namespace engine {

namespace {

Canvas* EnabledCanvasOn(const GameObject* object) {
    for (Canvas* canvas : object->GetComponents<Canvas>()) {
        if (canvas->enabled()) return canvas;
    }
    return nullptr;
}

}  // namespace

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    if (!gameObject()) return root;
    // The walk goes to the top and keeps the last match, so disabled canvases in between are
    // passed over.
    for (const GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        if (Canvas* outer = EnabledCanvasOn(o)) root = outer;
    }
    return root;
}

}  // namespace engine
