#include "engine/kernel/Time.h"

namespace engine {

void Time::BeginFrame(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    _deltaTime = dt;
    // Exponential smoothing: a steady frame time reads back unchanged, a single spike is damped.
    _smoothDeltaTime = _frameCount == 0 ? dt : _smoothDeltaTime + (dt - _smoothDeltaTime) * 0.2f;
    _time += dt;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = 0.0f;
    _smoothDeltaTime = 0.0f;
    _time = 0.0;
    _frameCount = 0;
}

}  // namespace engine
