// A bottom button that alternates between two types and two actions. With the state true it shows
// the second type; a click on it runs the first action and shows the first type, and the next
// click the reverse. An absent action is skipped. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui/widgets/BottomButtonType.h"
#include "ui/widgets/IBottomButtonInfo.h"

namespace corvalin {

class SwitchBottomButtonInfo : public IBottomButtonInfo {
public:
    SwitchBottomButtonInfo(BottomButtonType type0, std::function<void()> buttonClick0, BottomButtonType type1,
                           std::function<void()> buttonClick1, bool state);
    // The click action refers to this object.
    SwitchBottomButtonInfo(const SwitchBottomButtonInfo&) = delete;
    SwitchBottomButtonInfo& operator=(const SwitchBottomButtonInfo&) = delete;

    std::shared_ptr<corvalin::BottomButton> BottomButton() const override { return _bottomButton; }
    std::function<void()> ButtonClick() const override { return _buttonClick; }
    engine::EventToken AddOnBottomButtonChanges(ChangeHandler handler) override {
        return _onBottomButtonChanges.Add(std::move(handler));
    }
    void RemoveOnBottomButtonChanges(engine::EventToken token) override { _onBottomButtonChanges.Remove(token); }
    // Takes the assets of both types; a type without one throws engine::KeyNotFoundException.
    void Init(BottomButtons& bottomButtons) override;
    engine::EventToken AddShowEvent(ShowHandler handler) override { return _showEvent.Add(std::move(handler)); }
    void RemoveShowEvent(engine::EventToken token) override { _showEvent.Remove(token); }
    void OnFinishInit() override {}

    bool state() const { return _state; }

private:
    void Switch();

    std::function<void()> _buttonClick;
    engine::Event<std::shared_ptr<corvalin::BottomButton>> _onBottomButtonChanges;
    engine::Event<bool> _showEvent;
    std::shared_ptr<corvalin::BottomButton> _bottomButton;
    BottomButtonType _type0;
    BottomButtonType _type1;
    std::shared_ptr<corvalin::BottomButton> _bottomButton0;
    std::shared_ptr<corvalin::BottomButton> _bottomButton1;
    bool _state;
    std::function<void()> _buttonClick0;
    std::function<void()> _buttonClick1;
};

}  // namespace corvalin
