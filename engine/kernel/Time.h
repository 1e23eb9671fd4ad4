// Frame time as the frame loop sets it; nothing here reads a clock. Main thread only.
#pragma once

namespace engine {

class Time {
public:
    // Seconds of the current frame (the time scale is 1).
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _deltaTime; }
    // deltaTime smoothed over recent frames, as the engine's dwell timers use it.
    static float smoothDeltaTime() { return _smoothDeltaTime; }
    // Seconds since start, at the beginning of this frame (includes its deltaTime).
    static float time() { return static_cast<float>(_time); }
    static double timeAsDouble() { return _time; }
    static float realtimeSinceStartup() { return static_cast<float>(_time); }
    static float unscaledTime() { return static_cast<float>(_time); }
    // Frames begun since start; the first Tick is frame 1.
    static int frameCount() { return _frameCount; }

private:
    friend class Runtime;
    static void BeginFrame(float dt);
    static void Reset();

    static inline float _deltaTime = 0.0f;
    static inline float _smoothDeltaTime = 0.0f;
    static inline double _time = 0.0;
    static inline int _frameCount = 0;
};

}  // namespace engine
