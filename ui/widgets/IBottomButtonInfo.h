// The description of one bottom button: the asset it shows now, the action a click runs, and two
// events through which the description redraws or shows and hides its button. Init picks the
// assets, once, before the button is made; OnFinishInit follows once the button is bound to the
// description. Main thread only; descriptions live as long as the buttons that hold them.
#pragma once

#include <functional>
#include <memory>

#include "engine/kernel/Event.h"

namespace corvalin {

struct BottomButton;
class BottomButtons;

class IBottomButtonInfo {
public:
    using ChangeHandler = std::function<void(std::shared_ptr<corvalin::BottomButton>)>;
    using ShowHandler = std::function<void(bool)>;

    virtual ~IBottomButtonInfo() = default;

    virtual std::shared_ptr<corvalin::BottomButton> BottomButton() const = 0;
    // Read at each click; may be empty.
    virtual std::function<void()> ButtonClick() const = 0;
    // The button redraws with the asset raised.
    virtual engine::EventToken AddOnBottomButtonChanges(ChangeHandler handler) = 0;
    virtual void RemoveOnBottomButtonChanges(engine::EventToken token) = 0;
    virtual void Init(BottomButtons& bottomButtons) = 0;
    // The button's object is shown (true) or hidden (false).
    virtual engine::EventToken AddShowEvent(ShowHandler handler) = 0;
    virtual void RemoveShowEvent(engine::EventToken token) = 0;
    virtual void OnFinishInit() = 0;
};

}  // namespace corvalin
