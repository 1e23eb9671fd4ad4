// Bus message of the player at the end of a remote video that is not a promotion: open the
// recommendations for that video. The item is passed on unchanged, shared with its other holders.
// Any thread: a plain value, copied for each handler.
#pragma once

#include <memory>

namespace corvalin {

class VideoItemDescription;

struct OpenRecommendationEvent {
    std::shared_ptr<::corvalin::VideoItemDescription> VideoItemDescription;
};

}  // namespace corvalin
