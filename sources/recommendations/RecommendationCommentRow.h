// The comment row the recommendations window binds: Init(comment, avatarUrl). Main thread only.
#pragma once

#include "sources/recommendations/CommentRowStandIn.h"

namespace corvalin {

using RecommendationCommentRow = CommentRowStandIn;

}  // namespace corvalin
