// Something that has a tooltip: where it goes and the localisation key of its text. Main thread only.
#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace corvalin {

class ITooltipTarget {
public:
    virtual ~ITooltipTarget() = default;
    virtual engine::Transform* GetTransform() = 0;
    virtual std::string GetLocalizationKey() = 0;
};

}  // namespace corvalin
