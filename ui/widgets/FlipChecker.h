// Asks the user to turn the phone over while the view is upside down (the camera's up direction
// pointing downwards): once per upside-down period it shows the condition popup with the localised
// "need_to_flip" until the view is upright again. Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class FlipChecker : public engine::Component {
public:
    static constexpr const char* NEED_TO_FLIP_KEY = "need_to_flip";

    FlipChecker() = default;
    FlipChecker(const FlipChecker& other) : engine::Component(other) {}

    bool showing() const { return _show; }
    // The registered camera's up direction points downwards; false without a camera.
    static bool IsUpsideDown();

    void Update() override;

private:
    bool _show = false;
};

}  // namespace corvalin
