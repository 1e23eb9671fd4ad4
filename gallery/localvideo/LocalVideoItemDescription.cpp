/*
 * Fills a playable item from one file record, choosing between metadata and path for the title.
 */
#include "gallery/localvideo/LocalVideoItemDescription.h"

#include "proto/AndroidMessages.h"

namespace corvalin {

LocalVideoItemDescription::LocalVideoItemDescription(const LocalVideoFileData& data) {
    if (data.has_metadata()) {
        duration = data.metadata().duration();
        title = data.metadata().title();
    } else {
        title = TitleFromPath(data.path());
    }
    path = data.path();
}

std::string LocalVideoItemDescription::TitleFromPath(const std::string& path) {
    // For "x/y/z/b.png" the last slash is at 5, so substr(6) gives "b.png".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace corvalin
