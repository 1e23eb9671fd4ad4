// Components that set sizes and positions during a layout pass: SetLayoutHorizontal for every
// controller of the tree (parents before children), then SetLayoutVertical likewise. A self
// controller (content size fitter) sizes its own rectangle and runs before the other controllers of
// its object; a layout group places its children. Main thread only.
#pragma once

namespace engine::ui {

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

class ILayoutSelfController : public ILayoutController {};

class ILayoutGroup : public ILayoutController {};

}  // namespace engine::ui
