// A bottom button of one type with one fixed action. It raises neither of its events itself.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui/widgets/BottomButtonType.h"
#include "ui/widgets/IBottomButtonInfo.h"

namespace corvalin {

class SimpleBottomButtonInfo : public IBottomButtonInfo {
public:
    SimpleBottomButtonInfo(BottomButtonType type, std::function<void()> buttonClick)
        : _buttonClick(std::move(buttonClick)), _type(type) {}

    std::shared_ptr<corvalin::BottomButton> BottomButton() const override { return _bottomButton; }
    std::function<void()> ButtonClick() const override { return _buttonClick; }
    engine::EventToken AddOnBottomButtonChanges(ChangeHandler handler) override {
        return _onBottomButtonChanges.Add(std::move(handler));
    }
    void RemoveOnBottomButtonChanges(engine::EventToken token) override { _onBottomButtonChanges.Remove(token); }
    // Takes the asset of its type; a type without one throws engine::KeyNotFoundException.
    void Init(BottomButtons& bottomButtons) override;
    engine::EventToken AddShowEvent(ShowHandler handler) override { return _showEvent.Add(std::move(handler)); }
    void RemoveShowEvent(engine::EventToken token) override { _showEvent.Remove(token); }
    void OnFinishInit() override {}

private:
    std::function<void()> _buttonClick;
    engine::Event<std::shared_ptr<corvalin::BottomButton>> _onBottomButtonChanges;
    std::shared_ptr<corvalin::BottomButton> _bottomButton;
    engine::Event<bool> _showEvent;
    BottomButtonType _type;
};

}  // namespace corvalin
