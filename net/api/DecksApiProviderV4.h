// The decks client: the server answers in its second-generation JSON, and every deck becomes a
// fourth-generation Deck with its owner read from the fourth-generation profile path and its sources
// with their typed data. The owners of one list are asked for side by side; the list keeps the
// reply's order and waits for all of them, and one failing owner fails it. A deck without an owner
// id asks for no profile and keeps its owner absent. Ids go into paths as one encoded segment.
// Stateless between calls (each conversion keeps its state in its own promise); held through
// std::shared_ptr, and a list under way keeps its provider alive. Main thread only.
#pragma once

#include <memory>

#include "engine/json/JSONNode.h"
#include "net/api/AbstractSocialApiProvider.h"
#include "net/api/IDecksApiV4.h"

namespace corvalin {

namespace Data::V4::Generated {
struct Source;
struct User;
}  // namespace Data::V4::Generated

class DecksApiProviderV4 final : public AbstractSocialApiProvider,
                                 public IDecksApiV4,
                                 public std::enable_shared_from_this<DecksApiProviderV4> {
public:
    using Source = Data::V4::Generated::Source;
    using User = Data::V4::Generated::User;

    static constexpr const char* TAG = "DecksApiProviderV4";

    explicit DecksApiProviderV4(std::shared_ptr<INetworkingManager> networking)
        : AbstractSocialApiProvider(std::move(networking)) {}

    engine::Promise<Decks> ListDecks(int skip, int limit, const std::string& filter, const std::string& sort,
                                     const std::string& fullTextSearchQuery) override;
    engine::Promise<std::shared_ptr<Deck>> GetDeckById(const std::string& deckId) override;
    engine::Promise<Decks> GetMyDecks(int skip, int limit, const std::string& filter, const std::string& sort,
                                      const std::string& fullTextSearchQuery) override;

    engine::Promise<std::shared_ptr<Source>> GetV2Source(const std::string& sourceId);
    // Resolved at once with the empty text: the site addresses are not served yet.
    engine::Promise<std::string> GetSourceDomainUrl(const std::string& sourceDomainId);
    engine::Promise<std::shared_ptr<User>> GetV4UserInfo(const std::string& id);

    // A JSON array of decks; anything else rejects. Logs the number of decks, not the reply.
    engine::Promise<Decks> ParseV2DecksToV4(const engine::JSONNode& json);
    engine::Promise<std::shared_ptr<Deck>> ParseV2DeckToV4(const engine::JSONNode& node);
    engine::Promise<std::shared_ptr<Source>> ParseV2SourceToV4(const engine::JSONNode& node);

private:
    engine::Promise<Decks> RequestList(const std::string& path, bool allowNonAuthorized, int skip, int limit,
                                       const std::string& filter, const std::string& sort,
                                       const std::string& fullTextSearchQuery);
};

}  // namespace corvalin
