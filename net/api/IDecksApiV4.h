// The maker's decks as fourth-generation records. Every promise settles on the main thread; a
// failing reply rejects with the request layer's RequestExecutionException. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"

namespace corvalin {

namespace Data::V4::Generated {
struct Deck;
}

class IDecksApiV4 {
public:
    using Deck = Data::V4::Generated::Deck;
    using Decks = std::vector<std::shared_ptr<Deck>>;

    virtual ~IDecksApiV4() = default;

    // Negative skip or limit and empty texts are not sent. No bearer header.
    virtual engine::Promise<Decks> ListDecks(int skip, int limit, const std::string& filter, const std::string& sort,
                                             const std::string& fullTextSearchQuery) = 0;
    virtual engine::Promise<std::shared_ptr<Deck>> GetDeckById(const std::string& deckId) = 0;
    // The current user's decks (bearer header), in reply order.
    virtual engine::Promise<Decks> GetMyDecks(int skip, int limit, const std::string& filter, const std::string& sort,
                                              const std::string& fullTextSearchQuery) = 0;
};

}  // namespace corvalin
