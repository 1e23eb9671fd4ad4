// What an element tells the layout about its size, per axis: the minimum, the preferred size and the
// share of leftover space it takes (flexible; a negative value means "no opinion"). The layout
// calls CalculateLayoutInputHorizontal before reading widths and CalculateLayoutInputVertical
// before reading heights (children before parents). Of several elements on one object, the one with
// the highest layoutPriority that has an opinion wins. Main thread only.
#pragma once

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    virtual int layoutPriority() const = 0;
};

}  // namespace engine::ui
