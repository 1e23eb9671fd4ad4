/*
 * Checks the deck and user calls of the V4 API end to end against the development server. A test
 * usually logs in, which also empties the request log, then makes a call, waits for its promise
 * and compares both the converted objects and the logged requests. Loading decks is a two-stage
 * path: the list comes first, then a profile request for each deck that has an owner, and the
 * result waits for all of them. Scripted replies stand in where a test needs a late, failing or
 * malformed answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/api/DecksApiProviderV4.h"
#include "net/api/SocialApiV4.h"
#include "net/request/RequestExecutionException.h"
#include "net/v4/Deck.h"
#include "net/v4/Source.h"
#include "net/v4/User.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using namespace corvalin::Data::V4::Generated;
using json = nlohmann::json;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

class DecksAndUsersApiV4Test : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<SocialApiV4>(manager);
    }
    // Clearing the log after the login lets tests count requests from zero and take the first
    // entry as their own.
    void LogIn() {
        ASSERT_TRUE(Settle(manager->Login()));
        server().ClearRequests();
    }
    // Waits for the promise, then gives its value, or nothing if it was rejected. The full failure
    // text, which includes the exception type, is stored only when the caller passes a place for
    // it.
    template <typename T>
    std::optional<T> ValueOf(const engine::Promise<T>& promise, std::string* failure = nullptr) {
        EXPECT_TRUE(Settle(promise));
        std::optional<T> value;
        promise.Then([&](const T& v) { value = v; },
                     [&](const std::exception_ptr& e) {
                         if (failure) *failure = engine::FullText(e);
                     });
        return value;
    }
    // Paths come in the order the server logged them and without their query, so repeated requests
    // stay visible as repeated entries.
    std::vector<std::string> PathsOf(const std::string& method) {
        std::vector<std::string> paths;
        for (const auto& request : server().requests()) {
            if (request.method == method) paths.push_back(request.path);
        }
        return paths;
    }
    std::shared_ptr<SocialApiV4> api;
};

TEST_F(DecksAndUsersApiV4Test, MyDecksConvertWithOwnersAndTypedSources) {
    LogIn();
    // Negative numbers and empty texts mean not given: the request below must carry no parameters
    // at all.
    auto decks = ValueOf(api->GetMyDecks(-1, -1, "", "", ""));
    ASSERT_TRUE(decks.has_value());
    auto lists = server().requests();
    ASSERT_FALSE(lists.empty());
    EXPECT_EQ(lists[0].path, "/api/v2/users/me/decks");
    EXPECT_TRUE(lists[0].params.empty());
    EXPECT_TRUE(lists[0].Header("Authorization").has_value());
    ASSERT_EQ(decks->size(), 3u);

    const Deck& top = *decks->at(0);
    EXPECT_EQ(top.id, "deck-top");
    EXPECT_EQ(top.categoryId, "news");
    EXPECT_EQ(top.displayMode, "grid");
    EXPECT_EQ(top.description, "");
    EXPECT_FALSE(top.isHidden);
    // The public status is text, not a boolean, so it is compared with the word.
    EXPECT_EQ(top.publicStatus, "True");
    ASSERT_NE(top.owner, nullptr);
    EXPECT_EQ(top.owner->displayName, "Ada L.");
    EXPECT_EQ(top.owner->userInfo->firstName, "Ada");
    ASSERT_EQ(top.sources->size(), 2u);
    // The class of the data follows the source's type. The cast gives null on a mismatch, and the
    // source keeps ownership of the object.
    auto* endpoint = dynamic_cast<CorvalinSource*>(top.sources->at(0)->data.get());
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->endpointUrl, "/feeds/top");
    EXPECT_NE(endpoint->query, nullptr);
    auto* rss = dynamic_cast<RssSource*>(top.sources->at(1)->data.get());
    ASSERT_NE(rss, nullptr);
    EXPECT_EQ(rss->url, server().baseUrl() + "/feeds/science.xml");
    EXPECT_EQ(rss->domainUrl, "");

    const Deck& mix = *decks->at(1);
    EXPECT_TRUE(mix.isHidden);
    EXPECT_EQ(mix.publicStatus, "False");
    EXPECT_EQ(mix.owner->id, "user-05");
    auto* crawler = dynamic_cast<CrawlerSource*>(mix.sources->at(0)->data.get());
    ASSERT_NE(crawler, nullptr);
    EXPECT_FALSE(crawler->requiresAuth);
    EXPECT_EQ(crawler->domainUrl, "");
    EXPECT_TRUE(mix.sources->at(0)->isNotSafe);
    EXPECT_EQ(mix.sources->at(1)->type, "podcast");
    EXPECT_EQ(mix.sources->at(1)->data, nullptr) << "an unknown source is listed without data";
    EXPECT_TRUE(decks->at(2)->sources->empty());

    // A text owner and an object owner ask the same profile path.
    auto profiles = PathsOf("GET");
    // Two decks with the same owner cause two requests: owners are loaded per deck and not merged.
    EXPECT_EQ(std::count(profiles.begin(), profiles.end(), "/api/v4/users/user-01/profile"), 2);
    bool bodyLogged = false;
    // The log may hold the number of decks but not their content, so a deck id in any line counts
    // as a logged body.
    for (const auto& line : logLines) bodyLogged |= line.find("deck-top") != std::string::npos;
    EXPECT_FALSE(bodyLogged);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "decks: 3"), logLines.end());
}

TEST_F(DecksAndUsersApiV4Test, OwnerRepliesInAnyOrderKeepTheReplyOrderAndOneFailureRejects) {
    LogIn();
    // The three forms an owner can take: a plain id, an object holding the id, and none at all.
    json decks = json::array({{{"_id", "first"}, {"owner", "user-01"}},
                              {{"_id", "second"}, {"owner", {{"_id", "user-05"}}}},
                              {{"_id", "ownerless"}}});
    server().ScriptReply("GET", "/api/v2/users/me/decks", {200, {}, decks.dump(), "application/json"});
    server().ScriptReply("GET", "/api/v4/users/user-01/profile",
                         {200, {}, R"({"id":"user-01","displayName":"late"})", "application/json", 300});
    // The first deck's owner answers late, so a list filled in order of arrival would put the
    // second deck first.
    auto ordered = ValueOf(api->GetMyDecks(-1, -1, "", "", ""));
    ASSERT_TRUE(ordered.has_value());
    ASSERT_EQ(ordered->size(), 3u);
    EXPECT_EQ(ordered->at(0)->id, "first");
    EXPECT_EQ(ordered->at(0)->owner->displayName, "late");
    EXPECT_EQ(ordered->at(1)->owner->id, "user-05");
    EXPECT_EQ(ordered->at(2)->owner, nullptr);
    auto profiles = PathsOf("GET");
    // A deck without an owner must not ask for a profile with an empty id, which would show as a
    // double slash.
    EXPECT_EQ(std::count(profiles.begin(), profiles.end(), "/api/v4/users//profile"), 0);
    EXPECT_EQ(std::count(profiles.begin(), profiles.end(), "/api/v4/users/user-05/profile"), 1);

    server().ScriptReply("GET", "/api/v4/users/user-05/profile", {500, {}, R"({"error":"gone"})", "application/json"});
    std::string failure;
    // One failed owner rejects the whole list; the deck is not returned with an empty owner.
    EXPECT_FALSE(ValueOf(api->GetMyDecks(-1, -1, "", "", ""), &failure).has_value());
    EXPECT_EQ(failure.rfind("Networking.RequestExecutionException: 500:", 0), 0u) << failure;

    server().ScriptReply("GET", "/api/v2/decks", {200, {}, R"({"decks":[]})", "application/json", 0, false, 1});
    // A list wrapped in an object is not accepted as a list, even though the request itself
    // succeeded.
    EXPECT_FALSE(ValueOf(api->ListDecks(-1, -1, "", "", "")).has_value());
}

TEST_F(DecksAndUsersApiV4Test, ListDecksAndOneDeckAskWithoutAnAccount) {
    auto decks = ValueOf(api->ListDecks(0, 20, "", "", "cats"));
    ASSERT_TRUE(decks.has_value());
    auto list = server().requests().front();
    EXPECT_EQ(list.path, "/api/v2/decks");
    // A skip of 0 is sent, since only negative values count as not given, while the two empty
    // texts are left out.
    EXPECT_EQ(list.params, (Params{{"limit", "20"}, {"q", "cats"}, {"skip", "0"}}));
    EXPECT_FALSE(list.Header("Authorization").has_value());
    EXPECT_TRUE(decks->empty()) << "no deck title holds cats";

    server().ClearRequests();
    LogIn();
    auto one = ValueOf(api->GetDeckById("deck-mix"));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ((*one)->title, "My mix");
    EXPECT_EQ(server().requests().front().path, "/api/v2/decks/deck-mix");
    std::string failure;
    // The slashes in the id are escaped to %2F, so the text stays one path segment and cannot lead
    // to another endpoint. The raw target is searched because it shows the escapes.
    EXPECT_FALSE(ValueOf(api->GetDeckById("../users/me/decks"), &failure).has_value());
    EXPECT_NE(server().requests().back().target.find("..%2Fusers%2Fme%2Fdecks"), std::string::npos);
}

TEST_F(DecksAndUsersApiV4Test, UsersPathsRelationsAndRecommendations) {
    LogIn();
    auto all = ValueOf(api->GetUserRecommendations(-1, -1));
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 5u);
    EXPECT_EQ(server().requests().back().path, "/api/v4/users/recommendations");
    EXPECT_TRUE(server().requests().back().params.empty());
    // Zero is a valid start here too, so both numbers are sent, unlike the call with -1 above.
    auto page = ValueOf(api->GetUserRecommendations(0, 10));
    EXPECT_EQ(server().requests().back().params, (Params{{"limit", "10"}, {"skip", "0"}}));

    auto own = ValueOf(api->ViewOwnProfile());
    ASSERT_TRUE(own.has_value());
    EXPECT_FALSE((*own)->id->empty());
    auto profile = ValueOf(api->ViewUserProfile("user-09"));
    EXPECT_EQ((*profile)->userInfo->lastName, "Moss") << "unknown keys are skipped";

    server().ClearRequests();
    // The four calls share one signature, so member pointers can drive them. Their order matters:
    // the checks below address the requests by index.
    for (auto call : {&SocialApiV4::FollowUser, &SocialApiV4::UnfollowUser, &SocialApiV4::CreateTopFriend,
                      &SocialApiV4::RemoveTopFriend}) {
        auto done = ((*api).*call)("a/b");
        // Each call settles before the next begins, which keeps the log in call order.
        ASSERT_TRUE(Settle(done));
        EXPECT_EQ(done.state(), engine::PromiseState::Resolved);
    }
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[1].method, "DELETE");
    // Following and unfollowing use the same address and differ only in the HTTP method; the top
    // friend pair works the same way.
    EXPECT_EQ(requests[0].target, requests[1].target);
    EXPECT_EQ(requests[0].target, "/api/v4/users/a%2Fb/follow");
    EXPECT_EQ(requests[2].target, "/api/v4/users/a%2Fb/topfriend");
    EXPECT_EQ(requests[2].target, requests[3].target);
    for (const auto& request : requests) EXPECT_TRUE(request.Header("Authorization").has_value());

    server().ScriptReply("GET", "/api/v4/users/recommendations",
                         {200, {}, R"([{"id":["not","text"]}])", "application/json"});
    std::string failure;
    // An id of the wrong JSON type rejects the whole list, and the message names the member that
    // could not be read.
    EXPECT_FALSE(ValueOf(api->GetUserRecommendations(-1, -1), &failure).has_value());
    EXPECT_NE(failure.find("User.id"), std::string::npos) << failure;
}

}  // namespace
