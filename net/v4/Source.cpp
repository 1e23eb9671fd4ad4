/*
 * Describes content sources and the sites they belong to, and supplies the table from which a
 * source's typed data is created. A Source read picks the feed, crawler or API record by the
 * "type" inside `data`, then fills it through that record's description. Source and SourceDomain
 * are separate records: a source names its site by id, while a site may hold its sources in full.
 */
#include "net/v4/Source.h"

#include "net/v4/User.h"

namespace corvalin::Data::V4::Generated {

const Source::ConcreteJsonCreationConverter Source::_converter;

const std::vector<Source::ConcreteJsonCreationConverter::Subtype>& Source::ConcreteJsonCreationConverter::Subtypes()
    const {
    // An added subtype needs its entry here, or the converter cannot create it. The text must
    // match the document's letter case: "rss" finds RssSource, "RSS" does not.
    static const std::vector<Subtype> subtypes = {
        {"rss", [] { return std::shared_ptr<SourceData>(std::make_shared<RssSource>()); }},
        {"crawler", [] { return std::shared_ptr<SourceData>(std::make_shared<CrawlerSource>()); }},
        {"corvalin", [] { return std::shared_ptr<SourceData>(std::make_shared<CorvalinSource>()); }},
    };
    return subtypes;
}

void RssSource::DescribeJson(engine::JsonProperties<RssSource>& p) {
    p.Name("RssSource").Property("url", &RssSource::url).Property("domainUrl", &RssSource::domainUrl);
}

// `config` is kept as text; nothing here parses it.
void CrawlerSource::DescribeJson(engine::JsonProperties<CrawlerSource>& p) {
    p.Name("CrawlerSource")
        .Property("url", &CrawlerSource::url)
        .Property("config", &CrawlerSource::config)
        .Property("requiresAuth", &CrawlerSource::requiresAuth)
        .Property("crawlingMode", &CrawlerSource::crawlingMode)
        .Property("domainUrl", &CrawlerSource::domainUrl)
        .Property("owner", &CrawlerSource::owner);
}

// EndpointQuery describes no properties, so a read keeps the fact that a query object was there
// but none of its keys.
void CorvalinSource::DescribeJson(engine::JsonProperties<CorvalinSource>& p) {
    p.Name("CorvalinSource")
        .Property("endpointUrl", &CorvalinSource::endpointUrl)
        .Property("query", &CorvalinSource::query);
}

// SourceDomain declares no converters of its own, so sources read through it must carry no data
// object. Those that need typed data are to be read as Source.
void SourceDomain::DescribeJson(engine::JsonProperties<SourceDomain>& p) {
    p.Name("SourceDomain")
        .Property("id", &SourceDomain::id)
        .Property("domain", &SourceDomain::domain)
        .Property("title", &SourceDomain::title)
        .Property("isNotSafe", &SourceDomain::isNotSafe)
        .Property("sources", &SourceDomain::sources);
}

void Source::DescribeJson(engine::JsonProperties<Source>& p) {
    p.Name("Source")
        .Property("id", &Source::id)
        .Property("title", &Source::title)
        .Property("iconUrl", &Source::iconUrl)
        .Property("type", &Source::type)
        .Property("domainId", &Source::domainId)
        .Property("isNotSafe", &Source::isNotSafe)
        .Property("data", &Source::data);
}

}  // namespace corvalin::Data::V4::Generated
