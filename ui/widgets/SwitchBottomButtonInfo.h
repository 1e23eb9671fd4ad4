// A bottom button that alternates between two types and two actions. With the state true it shows
// the second type; a click on it runs the first action and shows the first type, and the next
// click the reverse. An absent action is skipped. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui/widgets/BottomButtonType.h"
#include "ui/widgets/BottomButtonInfoBase.h"

namespace corvalin {

class SwitchBottomButtonInfo : public BottomButtonInfoBase {
public:
    SwitchBottomButtonInfo(BottomButtonType type0, std::function<void()> buttonClick0, BottomButtonType type1,
                           std::function<void()> buttonClick1, bool state);
    // The click action refers to this object.
    SwitchBottomButtonInfo(const SwitchBottomButtonInfo&) = delete;
    SwitchBottomButtonInfo& operator=(const SwitchBottomButtonInfo&) = delete;

    // Takes the assets of both types; a type without one throws engine::KeyNotFoundException.
    void Init(BottomButtons& bottomButtons) override;

    bool state() const { return _state; }

private:
    void Switch();

    BottomButtonType _type0;
    BottomButtonType _type1;
    std::shared_ptr<corvalin::BottomButton> _bottomButton0;
    std::shared_ptr<corvalin::BottomButton> _bottomButton1;
    bool _state;
    std::function<void()> _buttonClick0;
    std::function<void()> _buttonClick1;
};

}  // namespace corvalin
