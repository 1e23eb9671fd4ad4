// Sizes given to the layout by hand, overriding the other layout elements of the object (priority
// 1); -1 leaves a size to them. ignoreLayout takes the object out of its parent's layout group.
// Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

// Holds plain numbers that LayoutUtility reads while the component is active and enabled. Negative
// sizes are skipped there, so setting one back to -1 hands that size to the object's other
// elements.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value) { Set(_ignoreLayout, value); }
    void SetMinWidth(float value) { Set(_minWidth, value); }
    void SetMinHeight(float value) { Set(_minHeight, value); }
    void SetPreferredWidth(float value) { Set(_preferredWidth, value); }
    void SetPreferredHeight(float value) { Set(_preferredHeight, value); }
    void SetFlexibleWidth(float value) { Set(_flexibleWidth, value); }
    void SetFlexibleHeight(float value) { Set(_flexibleHeight, value); }
    void SetLayoutPriority(int value) { Set(_layoutPriority, value); }

    // Nothing to calculate: the stored values are current as soon as a setter returns.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return _minWidth; }
    float preferredWidth() const override { return _preferredWidth; }
    float flexibleWidth() const override { return _flexibleWidth; }
    float minHeight() const override { return _minHeight; }
    float preferredHeight() const override { return _preferredHeight; }
    float flexibleHeight() const override { return _flexibleHeight; }
    int layoutPriority() const override { return _layoutPriority; }

    // The sizes and ignoreLayout count only while enabled, so switching either way changes the
    // layout around the object.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    // Setting an equal value marks nothing, so callers may repeat a setter every frame without
    // causing rebuilds.
    template <typename T>
    void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool _ignoreLayout = false;
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    float _flexibleWidth = -1, _flexibleHeight = -1;
    // Above the 0 that LayoutGroup reports, so a size set here wins over a group on the same
    // object.
    int _layoutPriority = 1;
};

}  // namespace engine::ui
