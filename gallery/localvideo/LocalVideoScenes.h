// Scene builders of the local video windows: each window under the window root, inactive, with a
// 3 x 3 grid of tiles (an inactive tile template the grid copies), page dots, the bottom panel's
// anchor and, for the folders window, the search label and the video tutorial overlay.
// Main thread only.
#pragma once

#include "engine/kernel/Transform.h"
#include "gallery/localvideo/LocalVideoFilesWindow.h"
#include "gallery/localvideo/LocalVideoFoldersWindow.h"

namespace corvalin {

LocalVideoFoldersWindow* BuildLocalVideoFoldersWindow(engine::Transform* parent);
LocalVideoFilesWindow* BuildLocalVideoFilesWindow(engine::Transform* parent);

// A folder tile and a file tile with their pieces and a box collider for the pointer.
LocalVideosFolderItem* BuildLocalVideosFolderItem(engine::Transform* parent);
LocalVideosFileItem* BuildLocalVideosFileItem(engine::Transform* parent);

}  // namespace corvalin
