// A bottom button of one type with one fixed action. It raises neither of its events itself.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "ui/widgets/BottomButtonType.h"
#include "ui/widgets/BottomButtonInfoBase.h"

namespace corvalin {

class SimpleBottomButtonInfo : public BottomButtonInfoBase {
public:
    SimpleBottomButtonInfo(BottomButtonType type, std::function<void()> buttonClick)
        : BottomButtonInfoBase(std::move(buttonClick)), _type(type) {}

    // Takes the asset of its type; a type without one throws engine::KeyNotFoundException.
    void Init(BottomButtons& bottomButtons) override;

private:
    BottomButtonType _type;
};

}  // namespace corvalin
