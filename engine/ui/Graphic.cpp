/*
 * Ties a visible element to its surroundings: the canvas above it, the alpha of the groups over
 * it, and the layout to be rebuilt when its rectangle changes.
 */
#include "engine/ui/Graphic.h"

#include "engine/kernel/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

float Graphic::effectiveAlpha() const { return _color.a * CanvasGroup::GetGroupAlpha(gameObject()); }

void Graphic::OnRectTransformDimensionsChange() {
    // Size changes made by a running rebuild are its own result; marking them would request yet
    // another rebuild.
    if (!LayoutRebuilder::isRebuilding()) SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rect);
}

}  // namespace engine::ui
