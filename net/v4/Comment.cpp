/*
 * Pairs the JSON keys of comment records with the members they fill, for the typed JSON mapper. A
 * Comment's description leads on to the author and the vote record through shared pointers, which
 * stay null when the document leaves them out. User.h is included here because Comment.h only
 * forward-declares User.
 */
#include "net/v4/Comment.h"

#include "net/v4/User.h"

namespace corvalin::Data::V4::Generated {

void CommentSocialData::DescribeJson(engine::JsonProperties<CommentSocialData>& p) {
    p.Name("CommentSocialData").Property("myVote", &CommentSocialData::myVote);
}

// replyCount and replyIds are filled from separate keys and nothing here reconciles them: a count
// of 12 may stand beside 3 ids.
void Comment::DescribeJson(engine::JsonProperties<Comment>& p) {
    p.Name("Comment")
        .Property("id", &Comment::id)
        .Property("text", &Comment::text)
        .Property("parentId", &Comment::parentId)
        .Property("reactionType", &Comment::reactionType)
        .Property("user", &Comment::user)
        .Property("createdTs", &Comment::createdTs)
        .Property("positionMs", &Comment::positionMs)
        .Property("replyCount", &Comment::replyCount)
        .Property("replyIds", &Comment::replyIds)
        .Property("score", &Comment::score)
        .Property("socialData", &Comment::socialData);
}

void CommentTimelineBlock::DescribeJson(engine::JsonProperties<CommentTimelineBlock>& p) {
    p.Name("CommentTimelineBlock")
        .Property("count", &CommentTimelineBlock::count)
        .Property("index", &CommentTimelineBlock::index);
}

}  // namespace corvalin::Data::V4::Generated
