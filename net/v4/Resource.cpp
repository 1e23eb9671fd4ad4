/*
 * Describes content resources, with their counters and social data, to the JSON mapper, and gives
 * the converter its choice of typed data. A read of a Resource goes through its own keys, creates
 * a video or article record when it meets `data`, and follows shared pointers into the other
 * records. Their full types are included here because Resource.h only forward-declares them.
 */
#include "net/v4/Resource.h"

#include "net/v4/Comment.h"
#include "net/v4/Source.h"
#include "net/v4/User.h"

namespace corvalin::Data::V4::Generated {

// Shared by the readers of Resource, which receive its address; it must not become a temporary or
// a local.
const Resource::ConcreteJsonCreationConverter Resource::_converter;

const std::vector<Resource::ConcreteJsonCreationConverter::Subtype>& Resource::ConcreteJsonCreationConverter::Subtypes()
    const {
    // The key is compared with the "type" inside `data`: {"type": "video", "durationMs": 90500}
    // makes a VideoResourceData holding 90.5 seconds. The table is created on the first call and
    // then reused.
    static const std::vector<Subtype> subtypes = {
        {"video", [] { return std::shared_ptr<ResourceData>(std::make_shared<VideoResourceData>()); }},
        {"article", [] { return std::shared_ptr<ResourceData>(std::make_shared<ArticleResourceData>()); }},
    };
    return subtypes;
}

void VideoResourceData::DescribeJson(engine::JsonProperties<VideoResourceData>& p) {
    p.Name("VideoResourceData")
        .Property("videoMetaTags", &VideoResourceData::videoMetaTags)
        .Property("durationMs", &VideoResourceData::durationMs);
}

void ArticleResourceData::DescribeJson(engine::JsonProperties<ArticleResourceData>& p) {
    p.Name("ArticleResourceData")
        .Property("url", &ArticleResourceData::url)
        .Property("author", &ArticleResourceData::author)
        .Property("description", &ArticleResourceData::description)
        .Property("publicationDateTs", &ArticleResourceData::publicationDateTs);
}

// reactionCount is read, not summed from `reactions`: a map with counts 3 and 2 does not set it to
// 5.
void ResourceStats::DescribeJson(engine::JsonProperties<ResourceStats>& p) {
    p.Name("ResourceStats")
        .Property("commentCount", &ResourceStats::commentCount)
        .Property("viewCount", &ResourceStats::viewCount)
        .Property("reactionCount", &ResourceStats::reactionCount)
        .Property("reactions", &ResourceStats::reactions);
}

void ResourceSocialData::DescribeJson(engine::JsonProperties<ResourceSocialData>& p) {
    p.Name("ResourceSocialData")
        .Property("lastComments", &ResourceSocialData::lastComments)
        .Property("myReaction", &ResourceSocialData::myReaction)
        .Property("viewedBy", &ResourceSocialData::viewedBy)
        .Property("myTags", &ResourceSocialData::myTags);
}

// `domain` can list sources, but these must carry no data object: the only converter Resource's
// readers know is the one for ResourceData.
void Resource::DescribeJson(engine::JsonProperties<Resource>& p) {
    p.Name("Resource")
        .Property("id", &Resource::id)
        .Property("title", &Resource::title)
        .Property("previewUrl", &Resource::previewUrl)
        .Property("type", &Resource::type)
        .Property("domain", &Resource::domain)
        .Property("isNotSafe", &Resource::isNotSafe)
        .Property("createdTs", &Resource::createdTs)
        .Property("data", &Resource::data)
        .Property("stats", &Resource::stats)
        .Property("socialData", &Resource::socialData);
}

}  // namespace corvalin::Data::V4::Generated
