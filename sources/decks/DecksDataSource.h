// The user's decks and, per deck, the resources of all its sources, cached for the run. Decks are
// replaced only by a forced reload; a deck's resources are read once (all its sources at once:
// feeds downloaded and parsed on worker tasks, the maker's lists through SocialApi) and kept only
// when every source succeeded, so a failed deck is read again on the next call.
//
// Main thread only: every promise settles there, and the caches are touched only in promise
// continuations. Made with std::make_shared (its replies hold it weakly: a reply that arrives
// after the source is gone changes nothing and its promise stays pending).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "engine/async/Promise.h"
#include "net/social/SocialApi.h"
#include "net/v4/Deck.h"
#include "net/v4/Resource.h"
#include "net/v4/Source.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

class DecksDataSource : public Injected, public std::enable_shared_from_this<DecksDataSource> {
public:
    static constexpr const char* TAG = "DecksDataSource";

    using Deck = Data::V4::Generated::Deck;
    using Source = Data::V4::Generated::Source;
    using Resource = Data::V4::Generated::Resource;
    using Decks = std::vector<std::shared_ptr<Deck>>;
    using Resources = std::vector<std::shared_ptr<Resource>>;

    DecksDataSource() = default;

    // The decks in reply order. Without needUpdate, loaded decks are given at once; a failed
    // reload is logged and keeps the decks loaded before; rejects only when none were ever loaded.
    engine::Promise<Decks> GetDecks(bool needUpdate);
    // The deck's resources in the order in which its sources finished. Rejects for an unknown deck,
    // a failed feed download or a failed list.
    engine::Promise<Resources> GetResources(const std::string& deckId);

    static Resources ConvertDescriptionsToResource(const std::vector<std::shared_ptr<RemoteVideoItemDescription>>& items);

    bool decksLoaded() const { return _decks.has_value(); }

private:
    engine::Promise<Resources> ReadSource(const Source& source);
    static engine::Promise<Resources> ReadFeed(const std::string& url);

    Inject<SocialApi> _socialApi{this};
    // Reply order, a repeated id keeping its first place with the later deck.
    std::optional<Decks> _decks;
    std::map<std::string, Resources> _resources;
};

}  // namespace corvalin
