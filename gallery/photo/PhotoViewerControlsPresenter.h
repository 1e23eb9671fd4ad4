// Binds the photo viewer's buttons and aspect bar to the viewer as soon as both have registered in
// the container (tested at once, then once a frame); the bindings stay for the run. A plain object
// made by the viewer window. Main thread only.
#pragma once

#include <memory>

namespace corvalin {

class PhotoViewerControlsPresenter {
public:
    PhotoViewerControlsPresenter();

    bool connected() const { return *_connected; }

    // Binds when both are registered; false (nothing bound) otherwise.
    static bool TryConnectViews();

private:
    std::shared_ptr<bool> _connected = std::make_shared<bool>(false);
};

}  // namespace corvalin
