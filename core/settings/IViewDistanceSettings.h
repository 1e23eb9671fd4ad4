// The view-distance half of the user settings: how far in front of the viewer panels stand, in
// scene units. The container resolves it to the user settings. Main thread only.
#pragma once

namespace corvalin {

class IViewDistanceSettings {
public:
    virtual ~IViewDistanceSettings() = default;

    virtual float ViewDistance() const = 0;
    virtual void SetViewDistance(float value) = 0;
};

}  // namespace corvalin
