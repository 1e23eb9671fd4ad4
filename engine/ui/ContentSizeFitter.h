// Sizes its own rectangle to the layout size of its content (the layout elements on its object,
// such as a label or a layout group), per axis: not at all, to the minimum or to the preferred
// size. Main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine::ui {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode);
    FitMode verticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void Fit(int axis);
    void SetDirty();

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

}  // namespace engine::ui
