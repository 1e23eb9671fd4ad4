// Content records of the fourth API generation: a resource (a video or an article) with its typed
// data, counters and the current user's relation. Plain records, read by the typed JSON mapper and
// built by hand from older replies and feeds; never written. Resource's readers know one creation
// converter, for its `data`: the data object's own "type" ("video", "article") picks the subtype.
// Any thread: plain values (shared by the screens on the main thread once made).
#pragma once

#include "core/util/JsonCreationConverter.h"
#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct Comment;
struct SourceDomain;
struct User;

struct ResourceData : engine::JsonPolymorphic {
    static void DescribeJson(engine::JsonProperties<ResourceData>& p) { p.Name("ResourceData"); }
};

struct VideoResourceData : engine::JsonSubtype<VideoResourceData, ResourceData>,
                           engine::JsonReadable<VideoResourceData> {
    TextArray videoMetaTags;
    std::int64_t durationMs = 0;
    static void DescribeJson(engine::JsonProperties<VideoResourceData>& p);
};

struct ArticleResourceData : engine::JsonSubtype<ArticleResourceData, ResourceData>,
                             engine::JsonReadable<ArticleResourceData> {
    Text url;
    Text author;
    Text description;
    std::int64_t publicationDateTs = 0;
    static void DescribeJson(engine::JsonProperties<ArticleResourceData>& p);
};

struct ResourceStats : engine::JsonReadable<ResourceStats> {
    std::int32_t commentCount = 0;
    std::int32_t viewCount = 0;
    std::int32_t reactionCount = 0;
    Dictionary<std::int32_t> reactions;
    static void DescribeJson(engine::JsonProperties<ResourceStats>& p);
};

struct ResourceSocialData : engine::JsonReadable<ResourceSocialData> {
    RecordArray<Comment> lastComments;
    Text myReaction;
    RecordArray<User> viewedBy;
    TextArray myTags;
    static void DescribeJson(engine::JsonProperties<ResourceSocialData>& p);
};

struct Resource : engine::JsonReadable<Resource> {
    Text id;  // for a video its scheme id: source type, ":" and the source's own id
    Text title;
    Text previewUrl;
    Text type;  // "video" or "article"; the data's own "type" picks the data subtype
    std::shared_ptr<SourceDomain> domain;
    bool isNotSafe = false;
    std::int64_t createdTs = 0;
    std::shared_ptr<ResourceData> data;
    std::shared_ptr<ResourceStats> stats;
    std::shared_ptr<ResourceSocialData> socialData;

    class ConcreteJsonCreationConverter : public TypeKeyedCreationConverter<ResourceData> {
    protected:
        const std::vector<Subtype>& Subtypes() const override;
    };
    static const ConcreteJsonCreationConverter _converter;

    static std::vector<const engine::JsonConverter*> ReaderConverters() { return {&_converter}; }
    static void DescribeJson(engine::JsonProperties<Resource>& p);
};

}  // namespace corvalin::Data::V4::Generated
