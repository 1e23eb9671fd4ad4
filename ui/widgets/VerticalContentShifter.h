// Scrolls the one tall child (the content) of its rectangle (the viewport) in fixed steps: each
// ShiftUp or ShiftDown queues a step of _stepSize (up or down), and queued steps run one after
// another, each animated over _slideSpeed seconds on the component's own promise timer and each
// starting on a frame after the previous one ended. A step that would pull an edge of the content
// inside the viewport's stops with the edges lined up. The up and down button objects hide while
// their edges line up. Without a rectangle or a child the component logs one error and stays inert.
// Scene component, main thread only.
#pragma once

#include <array>
#include <deque>

#include "engine/async/PromiseTimer.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace corvalin {

class VerticalContentShifter : public engine::Component {
public:
    static constexpr const char* TAG = "VerticalContentShifter";
    enum class ShifterState { Idle = 0, Shifting = 1 };

    VerticalContentShifter() = default;
    VerticalContentShifter(engine::GameObject* shiftUpButton, engine::GameObject* shiftDownButton, float stepSize = 2,
                           float slideSpeed = 0.3f)
        : _stepSize(stepSize), _slideSpeed(slideSpeed), _shiftUpButtonGo(shiftUpButton),
          _shiftDownButtonGo(shiftDownButton) {}
    VerticalContentShifter(const VerticalContentShifter& other)
        : engine::Component(other), _stepSize(other._stepSize), _slideSpeed(other._slideSpeed),
          _shiftUpButtonGo(other._shiftUpButtonGo), _shiftDownButtonGo(other._shiftDownButtonGo),
          _epsilon(other._epsilon) {}

    // Content up by one step.
    void ShiftUp() { _shiftQueue.push_back(engine::Vector3::up()); }
    // Content down by one step.
    void ShiftDown() { _shiftQueue.push_back(engine::Vector3::down()); }
    void CheckNavButtonsVisibility();

    ShifterState state() const { return _state; }
    std::size_t queuedShifts() const { return _shiftQueue.size(); }

    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_shiftUpButtonGo);
        map.Remap(_shiftDownButtonGo);
    }

private:
    void StartShift(const engine::Vector3& direction);
    bool AdvanceShift(const engine::Vector3& start, const engine::Vector3& end, float elapsed);
    static void ShowIfNeeded(engine::GameObject* button, bool shown);

    float _stepSize = 2;
    float _slideSpeed = 0.3f;
    engine::Ref<engine::GameObject> _shiftUpButtonGo;
    engine::Ref<engine::GameObject> _shiftDownButtonGo;
    std::array<engine::Vector3, 4> _worldCorners{};
    std::array<engine::Vector3, 4> _contentWorldCorners{};
    std::deque<engine::Vector3> _shiftQueue;
    engine::PromiseTimer _timer;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _contentRectTransform;
    ShifterState _state = ShifterState::Idle;
    float _epsilon = 0.00001f;
};

}  // namespace corvalin
