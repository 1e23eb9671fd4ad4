// The photo viewer's controls as the presenter binds them. Main thread only.
#pragma once

#include "gallery/photo/PhotoViewerControlsPane.h"
#include "ui/widgets/VRProgressBar.h"

namespace corvalin {

class IPhotoViewerControlsView {
public:
    virtual ~IPhotoViewerControlsView() = default;
    virtual const PhotoViewerControlsPane& FlatPane() const = 0;
    virtual const PhotoViewerControlsPane& NonFlatPane() const = 0;
    virtual VRProgressBar* AspectProgressbar() const = 0;
};

}  // namespace corvalin
