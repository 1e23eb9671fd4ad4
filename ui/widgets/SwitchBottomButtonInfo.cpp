/*
 * Init fetches both assets up front, so a click only has to flip the state, run an action, pick
 * the other asset and announce it through the change event.
 */
#include "ui/widgets/SwitchBottomButtonInfo.h"

#include "ui/widgets/BottomButtons.h"

namespace corvalin {

// The base receives its click action before the members exist; that is fine because the lambda
// only stores this until a click.
SwitchBottomButtonInfo::SwitchBottomButtonInfo(BottomButtonType type0, std::function<void()> buttonClick0,
                                               BottomButtonType type1, std::function<void()> buttonClick1, bool state)
    : BottomButtonInfoBase([this] { Switch(); }),
      _type0(type0),
      _type1(type1),
      _state(state),
      _buttonClick0(std::move(buttonClick0)),
      _buttonClick1(std::move(buttonClick1)) {}

void SwitchBottomButtonInfo::Init(BottomButtons& bottomButtons) {
    _bottomButton0 = bottomButtons.Get(_type0);
    _bottomButton1 = bottomButtons.Get(_type1);
    _bottomButton = _state ? _bottomButton1 : _bottomButton0;
}

void SwitchBottomButtonInfo::Switch() {
    const bool was = _state;
    _state = !was;
    // Chosen by the state before the flip, while an action that reads state() already sees the new
    // value.
    const std::function<void()>& action = was ? _buttonClick0 : _buttonClick1;
    if (action) action();
    _bottomButton = _state ? _bottomButton1 : _bottomButton0;
    _onBottomButtonChanges.Invoke(_bottomButton);
}

}  // namespace corvalin
