// What the text input presenter needs of the panel. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/kernel/Event.h"
#include "engine/kernel/Transform.h"

namespace corvalin {

class ITextInputView {
public:
    virtual ~ITextInputView() = default;
    virtual void SetText(const std::string& initialText) = 0;
    // `parent` may be null: the panel stays at its default placement.
    virtual void Show(bool withReaction, engine::Transform* parent) = 0;
    virtual engine::EventToken AddOnSubmit(std::function<void(const std::string&)> handler) = 0;
    virtual void RemoveOnSubmit(engine::EventToken token) = 0;
    virtual engine::EventToken AddOnCancel(std::function<void()> handler) = 0;
    virtual void RemoveOnCancel(engine::EventToken token) = 0;
    virtual std::string Reaction() const = 0;
};

}  // namespace corvalin
