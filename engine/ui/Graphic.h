// Base of every visible UI element (images, raw images, labels): its colour and whether the gaze ray
// may hit it. Nothing is drawn; what a renderer would need is kept. Main thread only.
//
// Subclasses that override OnEnable, OnDisable or OnRectTransformDimensionsChange call the base.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace engine::ui {

class Graphic : public Component {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& value) { _color = value; }
    float alpha() const { return _color.a; }
    void SetAlpha(float value) { _color.a = value; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The object's transform as a RectTransform, or null when it is a plain transform.
    RectTransform* rectTransform() const;
    // The nearest canvas on this object or an ancestor, or null.
    Canvas* canvas() const;
    // The colour's alpha times that of the canvas groups over the object.
    float effectiveAlpha() const;

    void OnRectTransformDimensionsChange() override;

protected:
    // Asks the layout that holds this element to be rebuilt at the end of the frame.
    void SetLayoutDirty();

private:
    Color _color = Color::white();
    bool _raycastTarget = true;
};

}  // namespace engine::ui
