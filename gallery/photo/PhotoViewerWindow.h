// The photo viewer window, scene object "PhotoViewerWindow". Stands in until the photo viewer is
// built: it keeps the slice of images and the index of the first photo. Main thread only.
#pragma once

#include "core/util/ArraySlice.h"
#include "proto/AndroidMessagesFwd.h"
#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {


class PhotoViewerWindow : public PlaceholderWindow<EnvironmentType::PhotoViewer> {
public:
    void Open(ArraySlice<ImageInfoData> images, int id) {
        Opened();
        _images = std::move(images);
        _id = id;
    }

    const ArraySlice<ImageInfoData>& images() const { return _images; }
    int id() const { return _id; }

private:
    ArraySlice<ImageInfoData> _images;
    int _id = 0;
};

}  // namespace corvalin
