// Scene builder of the photo screens under the window root: the gallery bridge with its parse
// executor ("LocalImageGallery"), the folders and pictures windows ("PhotoFoldersWindow",
// "PhotoFilesWindow"), the viewer environment ("AdvancedPhotoViewer", inactive) and the viewer
// window ("PhotoViewerWindow"). Main thread only, inside a scene builder.
#pragma once

#include "engine/kernel/Transform.h"

namespace corvalin {

void BuildPhotoWindows(engine::Transform* windowRoot);

}  // namespace corvalin
