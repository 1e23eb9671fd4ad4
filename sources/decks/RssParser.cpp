/*
 * Makes an article resource from each feed item, in item order. The item's HTML is first split
 * into plain text and one candidate picture. That picture and the feed's own image are then
 * weighed by feed type, and the chosen address is completed from the feed's link or dropped.
 */
#include "sources/decks/RssParser.h"

#include <deque>

#include "core/util/Tools.h"
#include "engine/html/HtmlDocument.h"
#include "sources/decks/DeckSettings.h"
#include "ui/widgets/ViewExtensions.h"

namespace corvalin {
namespace {

using engine::feed::Feed;
using engine::feed::FeedType;
using engine::html::HtmlNode;
using engine::html::NodeType;
using ArticleResourceData = Data::V4::Generated::ArticleResourceData;

// Appends without passing the description's limit.
void Append(std::string& description, std::string_view text) {
    // This return also keeps the subtraction below from wrapping under zero. The limit counts
    // bytes, and text that crosses it is cut, not left out whole.
    if (description.size() >= DeckSettings::MAX_DESCRIPTION_BYTES) return;
    description.append(text.substr(0, DeckSettings::MAX_DESCRIPTION_BYTES - description.size()));
}

// Atom and the RSS kinds prefer the feed-wide image, so all items of such a feed share it when it
// exists. Media RSS prefers the item's picture, and other types use that alone.
std::string ChoosePreview(const Feed& feed, const std::string& itemPicture) {
    switch (feed.type) {
        case FeedType::Atom:
            return feed.logo.empty() ? itemPicture : feed.logo;
        case FeedType::Rss_0_91:
        case FeedType::Rss_0_92:
        case FeedType::Rss_1_0:
        case FeedType::Rss_2_0:
        case FeedType::Rss:
            return feed.imageUrl.empty() ? itemPicture : feed.imageUrl;
        case FeedType::MediaRss:
            return itemPicture.empty() ? feed.imageUrl : itemPicture;
        default:
            return itemPicture;
    }
}

// A site-relative address joined to the feed's link ("//host/x" takes the link's scheme); only
// http(s) addresses are kept.
std::string ResolvePreview(const std::string& preview, const std::string& feedLink) {
    std::string address = preview;
    // Tested before the single slash, which would match these addresses too.
    if (address.rfind("//", 0) == 0) {
        const std::size_t scheme = feedLink.find("://");
        address = (scheme == std::string::npos ? std::string("https:") : feedLink.substr(0, scheme + 1)) + address;
    } else if (address.rfind('/', 0) == 0) {
        std::string base = feedLink;
        while (!base.empty() && base.back() == '/') base.pop_back();
        // The link's trailing slashes are gone by now and the address brings its own, so exactly
        // one stands at the join.
        address = base + address;
    }
    return ViewExtensions::IsHttpAddress(address) ? address : std::string();
}

}  // namespace

std::vector<std::shared_ptr<RssParser::Resource>> RssParser::ParseResource(const Feed& feed) {
    std::vector<std::shared_ptr<Resource>> resources;
    resources.reserve(feed.items.size());
    for (const engine::feed::FeedItem& item : feed.items) {
        std::string description;
        std::string picture;
        // The content stands in only when the item has no description; the two are not combined.
        CutImagesFromDescription(item.description.empty() ? item.content : item.description, description, picture);
        auto resource = std::make_shared<Resource>();
        resource->id = Tools::GenerateArticleIdByUrl(item.link);
        resource->title = item.title;
        resource->type = "article";
        auto data = std::make_shared<ArticleResourceData>();
        data->url = item.link;
        data->author = item.author;
        data->description = std::move(description);
        // An item without a date gets 0.
        data->publicationDateTs = item.publishingDate.value_or(0);
        resource->data = std::move(data);
        resource->previewUrl = ResolvePreview(ChoosePreview(feed, picture), feed.link);
        resources.push_back(std::move(resource));
    }
    return resources;
}

// Both results are cleared before anything else, so nothing from an earlier call remains in them,
// even for an empty text.
void RssParser::CutImagesFromDescription(const std::string& text, std::string& description, std::string& previewUrl) {
    description.clear();
    previewUrl.clear();
    if (text.empty()) return;
    std::unique_ptr<engine::html::HtmlDocument> document = engine::html::HtmlDocument::Parse(text);
    const std::string& proxyHost = DeckSettings::FeedProxyHost;
    // The queue makes the walk go level by level, so a picture near the root wins over a deeper
    // one that comes earlier in the text.
    std::deque<HtmlNode> queue{document->Root()};
    while (!queue.empty()) {
        const HtmlNode node = queue.front();
        queue.pop_front();
        const std::string tag = node.tagName();
        if (tag == "img") {
            if (previewUrl.empty() && node.HasAttributes()) {
                const std::string_view src = node.Attribute("src").value_or("");
                // The empty host has to be tested first: searching for an empty string finds it at
                // position 0, which would reject every picture.
                if (!src.empty() && (proxyHost.empty() || src.find(proxyHost) == std::string_view::npos)) {
                    previewUrl = std::string(src);
                }
            }
        } else if (tag == "br") {
            Append(description, "\n");
        } else if (node.type() != NodeType::Comment) {
            const std::string_view inner = document->InnerText(node);
            // A node without text adds no line break either.
            if (!inner.empty()) {
                Append(description, inner);
                Append(description, "\n");
            }
        }
        // Children are queued whatever the node was, so those of a comment or a picture are
        // visited as well.
        for (std::size_t i = 0; i < node.childCount(); ++i) queue.push_back(node.child(i));
    }
}

}  // namespace corvalin
