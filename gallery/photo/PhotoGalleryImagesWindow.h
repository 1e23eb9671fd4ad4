// The photos of one folder, scene object "PhotoFilesWindow". Stands in until the photo gallery is
// built: it keeps the slice of images it was given. Main thread only.
#pragma once

#include "core/util/ArraySlice.h"
#include "proto/AndroidMessagesFwd.h"
#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {


class PhotoGalleryImagesWindow : public PlaceholderModalContainedWindow<EnvironmentType::Skybox> {
public:
    void Open(ArraySlice<ImageInfoData> images) {
        Opened();
        _images = std::move(images);
    }

    const ArraySlice<ImageInfoData>& images() const { return _images; }

private:
    ArraySlice<ImageInfoData> _images;
};

}  // namespace corvalin
