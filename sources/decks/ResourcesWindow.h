// The window of a deck's resources, scene object "ResourcesWindow". Stands in until the deck screens
// are built: it keeps the resources it was given. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class Resource;

class ResourcesWindow : public PlaceholderWindow<EnvironmentType::Skybox> {
public:
    using Resources = std::vector<std::shared_ptr<Resource>>;

    // Named Show as the real window's operation is; the IWindow Show() is the navigator's.
    using PlaceholderWindowBase::Show;
    void Show(const Resources& resources) {
        Opened();
        _resources = resources;
    }

    const Resources& resources() const { return _resources; }

private:
    Resources _resources;
};

}  // namespace corvalin
