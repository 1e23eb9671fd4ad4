// The comments of one point of a 360 photo, scene object "VimblaCommentsWindow". Stands in until the
// 360-photo screens are built: it keeps the comments it was given. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class CommentInfo;

class VimblaComments : public PlaceholderWindow<EnvironmentType::VimblaViewer> {
public:
    using Comments = std::vector<std::shared_ptr<CommentInfo>>;

    void Open(const Comments& comments) {
        Opened();
        _comments = comments;
    }

    const Comments& comments() const { return _comments; }

private:
    Comments _comments;
};

}  // namespace corvalin
