// A feed as the decks download it: any kind, any damage. The reader gives a feed or its format
// error; the parser turns every feed into one article per item whose preview is empty or http(s)
// and whose description stays within its limit.
#include <cstdint>
#include <string>

#include "engine/feed/FeedReader.h"
#include "fuzz/FuzzSupport.h"
#include "sources/decks/DeckSettings.h"
#include "sources/decks/RssParser.h"
#include "ui/widgets/ViewExtensions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Tolerating([&] {
        const engine::feed::Feed feed = engine::feed::FeedReader::Read(fuzzsupport::Text(data, size));
        const auto resources = corvalin::RssParser::ParseResource(feed);
        fuzzsupport::FuzzCheck(resources.size() == feed.items.size(), "one article per item");
        for (const auto& resource : resources) {
            const std::string preview = resource->previewUrl.value_or("");
            fuzzsupport::FuzzCheck(preview.empty() || corvalin::ViewExtensions::IsHttpAddress(preview),
                                   "previews are http(s) or none");
            auto* article = dynamic_cast<corvalin::Data::V4::Generated::ArticleResourceData*>(resource->data.get());
            fuzzsupport::FuzzCheck(article != nullptr, "every article has its data");
            fuzzsupport::FuzzCheck(article->description.value_or("").size() <= corvalin::DeckSettings::MAX_DESCRIPTION_BYTES,
                                   "descriptions stay within their limit");
        }
    });
    return 0;
}
