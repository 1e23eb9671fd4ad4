// What the projection presenter asks of the video environment: the cinema theatre around a flat
// screen. Main thread only.
#pragma once

namespace corvalin {

class IEyeSpheresView {
public:
    virtual ~IEyeSpheresView() = default;
    virtual void SetActiveCinema(bool active) = 0;
    virtual void ToggleCinema() = 0;
};

}  // namespace corvalin
