/*
 * Requests decks, sources and profiles and builds fourth-generation records from the replies in
 * chained promises. Both list calls go through RequestList to ParseV2DecksToV4, which runs
 * ParseV2DeckToV4 for each element; GetDeckById joins at that second step. A deck first waits for
 * its owner's profile and only then has its sources converted by ParseV2SourceToV4. The record
 * being filled is shared by its continuations and handed out after the last one. Calls that use
 * shared_from_this throw std::bad_weak_ptr on an instance that no shared_ptr owns.
 */
#include "net/api/DecksApiProviderV4.h"

#include "core/util/JSONNodeExtensions.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Exceptions.h"
#include "net/request/PercentEncoding.h"
#include "net/v4/Deck.h"
#include "net/v4/Source.h"
#include "net/v4/User.h"

namespace corvalin {
namespace {

using Data::V4::Generated::CorvalinSource;
using Data::V4::Generated::CrawlerSource;
using Data::V4::Generated::EndpointQuery;
using Data::V4::Generated::RssSource;
using engine::JSONNode;

std::string TextAt(const JSONNode& node, std::string_view key) {
    return JSONNodeExtensions::GetString(node, key);
}
bool Flag(const JSONNode& node, std::string_view key) {
    return JSONNodeExtensions::GetBool(node, key);
}

// The owner's id: "owner" as a text, else the "_id" of an "owner" object; empty without one.
std::string OwnerIdOf(const JSONNode& deck) {
    // "owner": "u1" gives "u1" and "owner": {"_id": "u2"} gives "u2". An empty string or a number
    // matches neither form and gives the empty id.
    JSONNode owner = deck["owner"];
    if (owner.IsString() && !owner.Value().empty()) return owner.Value();
    if (owner.IsObject()) return TextAt(owner, "_id");
    return {};
}

}  // namespace

engine::Promise<IDecksApiV4::Decks> DecksApiProviderV4::RequestList(const std::string& path, bool allowNonAuthorized,
                                                                    int skip, int limit, const std::string& filter,
                                                                    const std::string& sort,
                                                                    const std::string& fullTextSearchQuery) {
    auto request = CreateResourceRequest(path, allowNonAuthorized);
    // Zero is a real value and is sent: skip 0 with limit -1 sends "skip" as 0 and leaves "limit"
    // out.
    request->AddConditionalParameter(skip >= 0, "skip", std::to_string(skip));
    request->AddConditionalParameter(limit >= 0, "limit", std::to_string(limit));
    request->AddOptionalParameter("filter", filter);
    request->AddOptionalParameter("sort", sort);
    request->AddOptionalParameter("q", fullTextSearchQuery);
    // The continuation holds the provider, because the conversion it starts calls member functions
    // after this call has returned.
    auto self = shared_from_this();
    // The continuation itself returns a promise, so the caller's list settles only after the
    // owners and sources have been read too, not when the decks reply arrives.
    return request->PerformChecked().Then(
        [self](const Responce& reply) { return self->ParseV2DecksToV4(reply.JSON()); });
}

engine::Promise<IDecksApiV4::Decks> DecksApiProviderV4::ListDecks(int skip, int limit, const std::string& filter,
                                                                  const std::string& sort,
                                                                  const std::string& fullTextSearchQuery) {
    return RequestList("v2/decks", true, skip, limit, filter, sort, fullTextSearchQuery);
}

engine::Promise<IDecksApiV4::Decks> DecksApiProviderV4::GetMyDecks(int skip, int limit, const std::string& filter,
                                                                   const std::string& sort,
                                                                   const std::string& fullTextSearchQuery) {
    return RequestList("v2/users/me/decks", false, skip, limit, filter, sort, fullTextSearchQuery);
}

engine::Promise<std::shared_ptr<IDecksApiV4::Deck>> DecksApiProviderV4::GetDeckById(const std::string& deckId) {
    auto self = shared_from_this();
    // Encoding keeps the id inside its own segment: "a/b" is sent as "a%2Fb" and cannot change
    // which path is called.
    return CreateResourceRequest("v2/decks/" + Networking::PercentEncoding::Segment(deckId), true)
        ->PerformChecked()
        .Then([self](const Responce& reply) { return self->ParseV2DeckToV4(reply.JSON()); });
}

engine::Promise<std::shared_ptr<DecksApiProviderV4::Source>> DecksApiProviderV4::GetV2Source(
    const std::string& sourceId) {
    auto self = shared_from_this();
    return CreateResourceRequest("v2/sources/" + Networking::PercentEncoding::Segment(sourceId), false)
        ->PerformChecked()
        .Then([self](const Responce& reply) { return self->ParseV2SourceToV4(reply.JSON()); });
}

engine::Promise<std::string> DecksApiProviderV4::GetSourceDomainUrl(const std::string& /*sourceDomainId*/) {
    return engine::Promise<std::string>::Resolved(std::string());
}

engine::Promise<std::shared_ptr<DecksApiProviderV4::User>> DecksApiProviderV4::GetV4UserInfo(const std::string& id) {
    // This body is already in the fourth-generation form, so its text goes straight to the
    // record's parser, with no key-by-key mapping as for decks and sources.
    return CreateResourceRequest("v4/users/" + Networking::PercentEncoding::Segment(id) + "/profile", false)
        ->PerformChecked()
        .Then([](const Responce& reply) { return User::Parse(reply.PlainText()); });
}

engine::Promise<IDecksApiV4::Decks> DecksApiProviderV4::ParseV2DecksToV4(const JSONNode& json) {
    // Without this check an object in place of the list could pass for a list without decks.
    if (!json.IsArray()) {
        return engine::Promise<Decks>::Rejected(engine::FormatException("The decks reply is not a JSON array."));
    }
    engine::Debug::Log("decks: " + std::to_string(json.Count()));
    std::vector<engine::Promise<std::shared_ptr<Deck>>> decks;
    // The loop starts the profile requests without waiting for earlier ones. Nothing is cached
    // between decks: 20 decks of one owner ask for the same profile 20 times.
    for (const JSONNode& element : json.Children()) decks.push_back(ParseV2DeckToV4(element));
    return engine::Promise<std::shared_ptr<Deck>>::All(std::move(decks));
}

engine::Promise<std::shared_ptr<IDecksApiV4::Deck>> DecksApiProviderV4::ParseV2DeckToV4(const JSONNode& node) {
    auto deck = std::make_shared<Deck>();
    deck->id = TextAt(node, "_id");
    deck->type = TextAt(node, "type");
    deck->categoryId = TextAt(node, "category");
    deck->title = TextAt(node, "title");
    // Fixed text: no description is read from the reply.
    deck->description = "";
    deck->displayMode = TextAt(node, "layout");
    // The meaning is inverted here: "show" true gives isHidden false.
    deck->isHidden = !Flag(node, "show");
    // The record keeps this flag as text, with a capital first letter, not as a bool.
    deck->publicStatus = Flag(node, "isPublic") ? "True" : "False";

    std::string ownerId = OwnerIdOf(node);
    // A deck without an owner id gets an already resolved null user, so both cases run through the
    // same chain below.
    auto owner = ownerId.empty() ? engine::Promise<std::shared_ptr<User>>::Resolved(nullptr) : GetV4UserInfo(ownerId);
    auto self = shared_from_this();
    // Taken out by value, since `node` is only a reference and the continuation may run after the
    // caller's node is gone.
    JSONNode sources = node["sources"];
    // The order matters for failures: when the profile request rejects, neither continuation runs,
    // so no source is converted and the deck is not handed out.
    return owner
        .Then([self, deck, sources](const std::shared_ptr<User>& user) {
            deck->owner = user;
            std::vector<engine::Promise<std::shared_ptr<Source>>> parsed;
            // A missing "sources" or one that is not an array starts no conversion and does not
            // fail the deck.
            if (sources.IsArray()) {
                for (const JSONNode& element : sources.Children()) parsed.push_back(self->ParseV2SourceToV4(element));
            }
            return engine::Promise<std::shared_ptr<Source>>::All(std::move(parsed));
        })
        .Then([deck](const std::vector<std::shared_ptr<Source>>& parsed) {
            deck->sources = parsed;
            // The same object that was filled above, now with both owner and sources set.
            return deck;
        });
}

engine::Promise<std::shared_ptr<DecksApiProviderV4::Source>> DecksApiProviderV4::ParseV2SourceToV4(
    const JSONNode& node) {
    auto source = std::make_shared<Source>();
    source->id = TextAt(node, "_id");
    source->iconUrl = TextAt(node, "iconUrl");
    source->title = TextAt(node, "title");
    source->type = TextAt(node, "type");
    source->domainId = TextAt(node, "sourceDomainId");
    source->isNotSafe = Flag(node, "notSafe");

    if (source->type == "rss" || source->type == "crawler") {
        // Each branch stores its own typed record in source->data and leaves a setter holding that
        // typed pointer, so the shared step below can fill domainUrl without knowing the type.
        std::function<void(const std::string&)> setDomain;
        if (source->type == "rss") {
            auto rss = std::make_shared<RssSource>();
            rss->url = TextAt(node, "rssUrl");
            source->data = rss;
            setDomain = [rss](const std::string& url) { rss->domainUrl = url; };
        } else {
            auto crawler = std::make_shared<CrawlerSource>();
            // Only the type is known for a crawler: these three texts are set empty and not read
            // from the reply.
            crawler->url = "";
            crawler->config = "";
            crawler->crawlingMode = "";
            source->data = crawler;
            setDomain = [crawler](const std::string& url) { crawler->domainUrl = url; };
        }
        // The source is handed out only after the setter has run. An absent domainId is passed as
        // the empty text, and the lookup currently gives the empty text, so domainUrl ends up
        // empty.
        return GetSourceDomainUrl(source->domainId.value_or("")).Then([source, setDomain](const std::string& url) {
            setDomain(url);
            return source;
        });
    }
    if (source->type == "corvalin") {
        auto corvalinSource = std::make_shared<CorvalinSource>();
        // The endpoint lies one level down, as in "route": {"endpoint": "x"}. The query is a fresh
        // record that takes nothing from the reply.
        corvalinSource->endpointUrl = TextAt(node["route"], "endpoint");
        corvalinSource->query = std::make_shared<EndpointQuery>();
        source->data = corvalinSource;
    }
    // A type other than the three handled above still resolves, with the common fields filled and
    // no typed data assigned.
    return engine::Promise<std::shared_ptr<Source>>::Resolved(source);
}

}  // namespace corvalin
