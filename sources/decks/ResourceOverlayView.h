// A card's overlay strip: it slides open (its top edge up to the card's top) while the pointer
// hovers over it and closed (down by its authored top offset) otherwise, at its full distance per
// second of smoothed frame time, never past either end. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RectTransform.h"
#include "ui/input/InputTargets.h"

namespace corvalin {

class ResourceOverlayView : public engine::Component, public IFocusTarget, public IHoverTarget {
public:
    ResourceOverlayView() = default;
    ResourceOverlayView(const ResourceOverlayView& other) = default;

    void FocusIn() override {}
    void FocusOut() override {}
    void HoverIn() override { _hover = true; }
    void HoverOut() override { _hover = false; }

    float offset() const { return _offset; }
    float maxOffset() const { return _maxOffset; }

    void Awake() override;
    void Update() override;

private:
    void SetOffset(float offset);

    engine::Ref<engine::RectTransform> _rectTransform;
    bool _hover = false;
    float _offset = 0;
    float _maxOffset = 0;
};

}  // namespace corvalin
