// Content sources of the fourth API generation: a source of a deck (an RSS feed, a crawled site or a
// list on the maker's API) with its typed data, and the site a source belongs to. Source's readers
// know one creation converter, for its `data`: the data object's own "type" ("rss", "crawler",
// "corvalin") picks the subtype. Any thread: plain values.
#pragma once

#include "core/util/JsonCreationConverter.h"
#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct User;
struct Source;

struct SourceData : engine::JsonPolymorphic {
    static void DescribeJson(engine::JsonProperties<SourceData>& p) { p.Name("SourceData"); }
};

struct RssSource : engine::JsonSubtype<RssSource, SourceData>, engine::JsonReadable<RssSource> {
    Text url;
    Text domainUrl;
    static void DescribeJson(engine::JsonProperties<RssSource>& p);
};

struct CrawlerSource : engine::JsonSubtype<CrawlerSource, SourceData>, engine::JsonReadable<CrawlerSource> {
    Text url;
    Text config;
    bool requiresAuth = false;
    Text crawlingMode;
    Text domainUrl;
    std::shared_ptr<User> owner;
    static void DescribeJson(engine::JsonProperties<CrawlerSource>& p);
};

// No properties; readers neither.
struct EndpointQuery {
    static void DescribeJson(engine::JsonProperties<EndpointQuery>& p) { p.Name("EndpointQuery"); }
};

struct CorvalinSource : engine::JsonSubtype<CorvalinSource, SourceData>, engine::JsonReadable<CorvalinSource> {
    Text endpointUrl;  // below the API's root, without the "v2/" prefix
    std::shared_ptr<EndpointQuery> query;
    static void DescribeJson(engine::JsonProperties<CorvalinSource>& p);
};

struct SourceDomain : engine::JsonReadable<SourceDomain> {
    Text id;
    Text domain;
    Text title;
    bool isNotSafe = false;
    RecordArray<Source> sources;
    static void DescribeJson(engine::JsonProperties<SourceDomain>& p);
};

struct Source : engine::JsonReadable<Source> {
    Text id;
    Text title;
    Text iconUrl;
    Text type;
    Text domainId;
    bool isNotSafe = false;
    std::shared_ptr<SourceData> data;

    class ConcreteJsonCreationConverter : public TypeKeyedCreationConverter<SourceData> {
    protected:
        const std::vector<Subtype>& Subtypes() const override;
    };
    static const ConcreteJsonCreationConverter _converter;

    static std::vector<const engine::JsonConverter*> ReaderConverters() { return {&_converter}; }
    static void DescribeJson(engine::JsonProperties<Source>& p);
};

}  // namespace corvalin::Data::V4::Generated
