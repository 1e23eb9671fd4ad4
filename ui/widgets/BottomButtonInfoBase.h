// What every bottom-button description shares: its current asset, its click action, and the two
// events (asset changed, shown or hidden). Subclasses set the asset and the action; they raise the
// events when they need to. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui/widgets/IBottomButtonInfo.h"

namespace corvalin {

class BottomButtonInfoBase : public IBottomButtonInfo {
public:
    std::shared_ptr<corvalin::BottomButton> BottomButton() const override { return _bottomButton; }
    std::function<void()> ButtonClick() const override { return _buttonClick; }
    engine::EventToken AddOnBottomButtonChanges(ChangeHandler handler) override {
        return _onBottomButtonChanges.Add(std::move(handler));
    }
    void RemoveOnBottomButtonChanges(engine::EventToken token) override { _onBottomButtonChanges.Remove(token); }
    engine::EventToken AddShowEvent(ShowHandler handler) override { return _showEvent.Add(std::move(handler)); }
    void RemoveShowEvent(engine::EventToken token) override { _showEvent.Remove(token); }
    void OnFinishInit() override {}

protected:
    explicit BottomButtonInfoBase(std::function<void()> buttonClick) : _buttonClick(std::move(buttonClick)) {}

    std::function<void()> _buttonClick;
    engine::Event<std::shared_ptr<corvalin::BottomButton>> _onBottomButtonChanges;
    engine::Event<bool> _showEvent;
    std::shared_ptr<corvalin::BottomButton> _bottomButton;
};

}  // namespace corvalin
