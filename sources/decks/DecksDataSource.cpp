/*
 * Loads the user's decks and gathers the resources of a deck from its sources, caching both.
 * GetResources starts from GetDecks, has ReadSource begin one read per source and joins the
 * answers into one list. A feed is downloaded by a routine, then parsed and converted in two
 * worker tasks. A failed download rejects, while a parse or conversion error is logged and the
 * chain goes on. Deck callbacks hold the data source weakly, so it must be owned by a shared_ptr
 * and requests do not keep it alive.
 */
#include "sources/decks/DecksDataSource.h"

#include <utility>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/util/Tools.h"
#include "engine/async/Routine.h"
#include "engine/async/RoutineWaits.h"
#include "engine/feed/FeedReader.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequest.h"
#include "sources/decks/DeckSettings.h"
#include "sources/decks/ResourceContainer.h"
#include "sources/decks/RssParser.h"
#include "ui/widgets/ViewExtensions.h"

namespace corvalin {
namespace {

using Resources = DecksDataSource::Resources;

std::string TooLarge() { return "feed larger than " + std::to_string(DeckSettings::MAX_FEED_BYTES) + " bytes"; }

// Refuses a body over the feed limit (the request then fails with a data-processing error).
class FeedDownloadHandler : public engine::DownloadHandler {
public:
    std::string ReceiveBody(std::string body, bool complete) override {
        // Catches a body that finished arriving between two of the download routine's checks,
        // which that loop never measured.
        if (body.size() > DeckSettings::MAX_FEED_BYTES) {
            _done = true;
            return TooLarge();
        }
        return engine::DownloadHandler::ReceiveBody(std::move(body), complete);
    }
};

// Stops a transfer as soon as it passes the limit, so an endless body costs no more than that.
engine::Routine DownloadFeedRoutine(std::shared_ptr<engine::WebRequest> request, engine::Promise<std::string> promise) {
    request->SetDownloadHandler(std::make_shared<FeedDownloadHandler>());
    std::shared_ptr<engine::WebRequestAsyncOperation> operation = request->SendWebRequest();
    bool tooLarge = false;
    while (!request->isDone()) {
        // Measured once a frame, so a transfer can overshoot the limit by what one frame brings
        // in.
        if (request->downloadedBytes() > DeckSettings::MAX_FEED_BYTES) {
            tooLarge = true;
            request->Abort();
            break;
        }
        co_await engine::NextFrame();
    }
    // The size message takes precedence, so a stopped transfer is reported as too large and not by
    // whatever error Abort leaves behind.
    const std::string error = tooLarge ? TooLarge() : request->error();
    if (error.empty()) {
        promise.Resolve(request->downloadHandler()->text());
    } else {
        promise.Reject(engine::Exception(engine::Clip(error)));
    }
    // Comes last, because the text is read from the request's own handler.
    request->Dispose();
}

// The error travels as text beside the result instead of as an exception, so the next step can log
// it and still carry on. ConvertedFeed works the same way.
struct ParsedFeed {
    engine::feed::Feed feed;
    std::string error;  // the parse failure with an excerpt of the text; empty when it read
};

struct ConvertedFeed {
    Resources resources;
    std::string error;
};

}  // namespace

engine::Promise<DecksDataSource::Decks> DecksDataSource::GetDecks(bool needUpdate) {
    // Without a cached list each call sends its own request, even while another is running; the
    // last to succeed sets the cache.
    if (_decks && !needUpdate) return engine::Promise<Decks>::Resolved(*_decks);
    if (!_socialApi) {
        return engine::Promise<Decks>::Rejected(engine::InvalidOperationException("no SocialApi is registered"));
    }
    std::weak_ptr<DecksDataSource> weak = weak_from_this();
    engine::Promise<Decks> result;
    _socialApi->V4->GetMyDecks(-1, -1, "", "", "")
        .Then(
            [weak, result](const Decks& decks) {
                auto self = weak.lock();
                // Once the data source is gone the result stays unsettled, so callers must not
                // count on an answer beyond its life.
                if (!self) return;
                Decks ordered;
                std::map<std::string, std::size_t> places;
                for (const std::shared_ptr<Deck>& deck : decks) {
                    if (!deck) continue;
                    const std::string id = deck->id.value_or("");
                    // A repeated id keeps the place of its first deck and the data of its last:
                    // A1, B, A2 becomes A2, B. emplace leaves an existing entry alone, so the size
                    // is recorded only for a new id. Decks without an id share the empty one and
                    // merge too.
                    auto [place, added] = places.emplace(id, ordered.size());
                    if (added) {
                        ordered.push_back(deck);
                    } else {
                        ordered[place->second] = deck;
                    }
                }
                self->_decks = std::move(ordered);
                result.Resolve(*self->_decks);
            },
            [weak, result](const std::exception_ptr& error) {
                auto self = weak.lock();
                if (!self) return;
                AppLog::e(TAG, "decks request failed: " + engine::Clip(engine::Message(error)));
                // A failed refresh resolves with the decks loaded earlier; the caller sees the
                // error only when there are none.
                if (self->_decks) {
                    result.Resolve(*self->_decks);
                } else {
                    result.Reject(error);
                }
            })
        .Done();
    return result;
}

engine::Promise<DecksDataSource::Resources> DecksDataSource::GetResources(const std::string& deckId) {
    auto cached = _resources.find(deckId);
    // Refreshing the decks through GetDecks does not clear this cache, so a list gathered earlier
    // is returned as it was.
    if (cached != _resources.end()) return engine::Promise<Resources>::Resolved(cached->second);
    std::weak_ptr<DecksDataSource> weak = weak_from_this();
    return GetDecks(false).Then([weak, deckId](const Decks& decks) -> engine::Promise<Resources> {
        auto self = weak.lock();
        if (!self) return engine::Promise<Resources>();
        std::shared_ptr<Deck> deck;
        for (const std::shared_ptr<Deck>& each : decks) {
            // GetDecks dropped null decks before caching the list, so each entry can be
            // dereferenced.
            if (each->id.value_or("") == deckId) deck = each;
        }
        if (!deck) return engine::Promise<Resources>::Rejected(engine::KeyNotFoundException("no deck " + deckId));

        // Shared by the callbacks of all sources of this request. The list grows in the order the
        // answers arrive, which may differ from the order of the sources.
        struct Gathering {
            Resources list;
            std::size_t pending = 0;
            bool failed = false;
            engine::Promise<Resources> promise;
        };
        auto gathering = std::make_shared<Gathering>();
        // Only a full list reaches the cache; after a failure nothing is stored, and the next call
        // reads the sources again.
        auto finish = [weak, deckId, gathering] {
            if (auto owner = weak.lock()) owner->_resources[deckId] = gathering->list;
            gathering->promise.Resolve(gathering->list);
        };
        const std::vector<std::shared_ptr<Source>> sources = deck->sources.value_or(std::vector<std::shared_ptr<Source>>{});
        // Set to the full count before any read starts. Counted up inside the loop, a source
        // answering at once would bring it to 0 and finish with part of the list.
        gathering->pending = sources.size();
        // Without sources no callback would run, so the empty list is cached and resolved here.
        if (sources.empty()) finish();
        for (const std::shared_ptr<Source>& source : sources) {
            // A null source answers with an empty list, so it still takes its one off pending.
            engine::Promise<Resources> read = source ? self->ReadSource(*source) : engine::Promise<Resources>::Resolved({});
            read.Done(
                [gathering, finish](const Resources& resources) {
                    if (gathering->failed) return;
                    gathering->list.insert(gathering->list.end(), resources.begin(), resources.end());
                    if (--gathering->pending == 0) finish();
                },
                [gathering](const std::exception_ptr& error) {
                    if (gathering->failed) return;
                    // The first error rejects the whole deck, and the flag makes later answers of
                    // either kind return early, since the promise is already settled.
                    gathering->failed = true;
                    gathering->promise.Reject(error);
                });
        }
        return gathering->promise;
    });
}

engine::Promise<DecksDataSource::Resources> DecksDataSource::ReadSource(const Source& source) {
    const std::string type = source.type.value_or("");
    if (type == "rss") {
        // Null data or data of another type makes the cast null, which is then treated as an empty
        // address.
        auto* rss = dynamic_cast<const Data::V4::Generated::RssSource*>(source.data.get());
        return ReadFeed(rss ? rss->url.value_or("") : std::string());
    }
    if (type == "corvalin") {
        auto* list = dynamic_cast<const Data::V4::Generated::CorvalinSource*>(source.data.get());
        if (!_socialApi) {
            return engine::Promise<Resources>::Rejected(engine::InvalidOperationException("no SocialApi is registered"));
        }
        return _socialApi->RequestSourceDeck(list ? list->endpointUrl.value_or("") : std::string(), 0, 1000, "",
                                             std::nullopt, "-score", true);
    }
    // A source of another type adds nothing and does not fail the deck.
    return engine::Promise<Resources>::Resolved({});
}

engine::Promise<DecksDataSource::Resources> DecksDataSource::ReadFeed(const std::string& url) {
    if (!ViewExtensions::IsHttpAddress(url)) {
        return engine::Promise<Resources>::Rejected(engine::Exception("not an http(s) feed address: " + engine::Clip(url)));
    }
    engine::Promise<std::string> text;
    AsyncManager::EvaluateRoutine(DownloadFeedRoutine(engine::WebRequest::Get(url), text));
    return text
        .Then([](const std::string& body) {
            // The worker lambdas here and below capture nothing and work on their argument alone,
            // so they touch no state of the data source.
            return AsyncManager::ExecuteOnAnotherThread(body, [](std::string& xml) {
                ParsedFeed parsed;
                try {
                    parsed.feed = engine::feed::FeedReader::Read(xml);
                } catch (const std::exception& error) {
                    parsed.error = std::string(error.what()) + "\nOriginalXml:\n" + engine::Clip(xml);
                }
                return parsed;
            });
        })
        .Then([](const ParsedFeed& parsed) {
            if (!parsed.error.empty()) AppLog::e(TAG, parsed.error);
            // After a parse error the feed is still default-constructed, because the assignment
            // never took place, and it is converted like any other.
            return AsyncManager::ExecuteOnAnotherThread(parsed.feed, [](engine::feed::Feed& feed) {
                ConvertedFeed converted;
                try {
                    converted.resources = ResourceContainer::Distinct(RssParser::ParseResource(feed));
                } catch (const std::exception& error) {
                    converted.error = error.what();
                }
                return converted;
            });
        })
        .Then([](const ConvertedFeed& converted) {
            if (!converted.error.empty()) AppLog::e(TAG, engine::Clip(converted.error));
            // After a conversion error this list is empty, so the source adds nothing while the
            // deck's other sources still count.
            return converted.resources;
        });
}

// Null items are skipped, so the result can be shorter than the input and positions need not
// match.
DecksDataSource::Resources DecksDataSource::ConvertDescriptionsToResource(
    const std::vector<std::shared_ptr<RemoteVideoItemDescription>>& items) {
    Resources resources;
    resources.reserve(items.size());
    for (const std::shared_ptr<RemoteVideoItemDescription>& item : items) {
        if (!item) continue;
        auto resource = std::make_shared<Resource>();
        resource->id = item->schemeId();
        resource->previewUrl = item->icon;
        resource->title = item->title;
        resource->type = "video";
        auto data = std::make_shared<Data::V4::Generated::VideoResourceData>();
        data->durationMs = item->duration;
        data->videoMetaTags = Tools::GetMetaTags(item->isPanoramic, item->stereoMode, item->sphericalType);
        resource->data = std::move(data);
        // Social data and stats are fresh objects for each resource, so readers find default
        // values there and not null pointers.
        resource->socialData = std::make_shared<Data::V4::Generated::ResourceSocialData>();
        resource->stats = std::make_shared<Data::V4::Generated::ResourceStats>();
        resources.push_back(std::move(resource));
    }
    return resources;
}

}  // namespace corvalin
