// The 360-photo viewer, scene object "VimblaViewerWindow". Stands in until the 360-photo screens are
// built: it keeps the post it was given. Main thread only.
#pragma once

#include <memory>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class PortInfo;

class Vimbla360PhotoView : public PlaceholderWindow<EnvironmentType::VimblaViewer> {
public:
    void Open(std::shared_ptr<PortInfo> portInfo) {
        Opened();
        _portInfo = std::move(portInfo);
    }

    const std::shared_ptr<PortInfo>& portInfo() const { return _portInfo; }

private:
    std::shared_ptr<PortInfo> _portInfo;
};

}  // namespace corvalin
