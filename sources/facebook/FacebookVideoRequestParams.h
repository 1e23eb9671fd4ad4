// The stream request of a Facebook video: besides the video id, the id of the page or user that
// owns it (its page's address needs it) and the access token for the graph API. Nothing in the app
// makes one yet. Any thread: a plain value.
#pragma once

#include <string>

#include "sources/common/SourceRequestParams.h"

namespace corvalin {

struct FacebookVideoRequestParams : VideoRequestParams {
    explicit FacebookVideoRequestParams(std::string videoId) : VideoRequestParams(std::move(videoId)) {}
    std::string ownerId;        // empty: the stream request fails without a request
    std::string facebookToken;  // a secret: never logged or shown
};

}  // namespace corvalin
