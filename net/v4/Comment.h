// Comments of the fourth API generation, the current user's vote on one, and one block of a
// comment timeline. They describe the generation's documents; the app builds none of them.
// Any thread: plain values.
#pragma once

#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct User;

struct CommentSocialData : engine::JsonReadable<CommentSocialData> {
    Text myVote;
    static void DescribeJson(engine::JsonProperties<CommentSocialData>& p);
};

struct Comment : engine::JsonReadable<Comment> {
    Text id;
    Text text;
    Text parentId;
    Text reactionType;
    std::shared_ptr<User> user;
    std::int64_t createdTs = 0;
    std::int64_t positionMs = 0;
    std::int32_t replyCount = 0;
    TextArray replyIds;
    std::int32_t score = 0;
    std::shared_ptr<CommentSocialData> socialData;
    static void DescribeJson(engine::JsonProperties<Comment>& p);
};

struct CommentTimelineBlock : engine::JsonReadable<CommentTimelineBlock> {
    std::int32_t count = 0;
    std::int32_t index = 0;
    static void DescribeJson(engine::JsonProperties<CommentTimelineBlock>& p);
};

}  // namespace corvalin::Data::V4::Generated
