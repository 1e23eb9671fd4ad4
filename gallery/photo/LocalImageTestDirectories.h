// A source of gallery data from files, for trying the photo screens without the Java side: one
// bucket (1543, "Panoramic") and the pictures of the folder "Panoramas" in the app's data folder,
// each named title_width_height.ext, with its thumbnail beside it as title_thumbnail.ext. Nothing in
// the app calls it. Failures (a missing folder, a name without its size) throw as they come: the
// directory listing's error, ArgumentOutOfRangeError "index", or the number parse's error.
// Main thread only (reads the data folder setting).
#pragma once

#include <cstdint>

#include "core/util/ArraySlice.h"
#include "gallery/photo/ImageGalleryData.h"

namespace corvalin {

class LocalImageTestDirectories {
public:
    static constexpr std::int64_t BUCKET_RID = 1543;

    static FoldersPtr getDirectories();
    // In the order the directory listing gives; rid counts from 1 over the kept files.
    static std::vector<ImageInfoData> getPictures();
    static ImagesPtr getFiles();
    static ArraySlice<ImageInfoData> getAllFiles();
};

}  // namespace corvalin
