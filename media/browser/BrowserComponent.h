// The web browser window, scene object "BrowserWindow". Stands in until the browser is built: it
// keeps the address and parameters of the last opening. Main thread only.
#pragma once

#include <string>

#include "media/browser/BrowserComponentParams.h"
#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class BrowserComponent : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open(const std::string& url, BrowserComponentParams browserParams) {
        Opened();
        _url = url;
        _params = std::move(browserParams);
    }

    const std::string& url() const { return _url; }
    const BrowserComponentParams& params() const { return _params; }

private:
    std::string _url;
    BrowserComponentParams _params;
};

}  // namespace corvalin
