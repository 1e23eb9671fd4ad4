/*
 * Checks the photo-service client against the devservices server: the request addresses it builds,
 * the records it returns, how it treats statuses and the total-count header, and which base
 * addresses it accepts. Most tests start a request, let Settle tick frames until the promise is
 * decided, and then read the outcome through ErrorOf, Targets or LatestTotalCount. The total count
 * is state of the client that outlives a request, so the order of the scripted replies matters in
 * the header test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaUserInfo.h"
#include "tests/gallery/vimbla/VimblaTestSupport.h"

using namespace corvalin;
using corvalin::testing::VimblaTest;

namespace {

class VimblaApiTest : public VimblaTest {};

TEST_F(VimblaApiTest, AddressesFollowTheOperationsPathsAndQueryOrder) {
    const std::string base = "/photos/";
    const struct {
        // The empty Then callbacks drop the records, turning promises of different record types
        // into one Promise<> type that fits a single table.
        std::function<engine::Promise<>(VimblaApi&)> call;
        // Reserved characters in ids and filters are percent-encoded, so "a&b=c d" goes out as
        // a%26b%3Dc%20d and can't add a query parameter. An empty tag filter is still sent as
        // "filter=", and point comments asked for without paging carry no query.
        std::string target;
    } cases[] = {
        {[](VimblaApi& a) { return a.RequestPorts(9, 0).Then([](const auto&) {}); }, "ports?per_page=9&page=0"},
        {[](VimblaApi& a) { return a.RequestPointComments("p1").Then([](const auto&) {}); }, "comments/point/p1"},
        {[](VimblaApi& a) { return a.RequestUserFollowers("u7", 5, 2).Then([](const auto&) {}); },
         "users/u7/followers?per_page=5&page=2"},
        {[](VimblaApi& a) { return a.RequestTags(3, 1, "").Then([](const auto&) {}); }, "tags?per_page=3&page=1&filter="},
        {[](VimblaApi& a) { return a.RequestTours(2, 0, "a&b=c d").Then([](const auto&) {}); },
         "tours?per_page=2&page=0&filter=a%26b%3Dc%20d"},
        {[](VimblaApi& a) { return a.RequestPortWithId("a/b?c#d").Then([](const auto&) {}); }, "ports/a%2Fb%3Fc%23d"},
        {[](VimblaApi& a) { return a.RequestPortLikers("port-01").Then([](const auto&) {}); }, "ports/port-01/likes"},
        {[](VimblaApi& a) { return a.RequestPopularPorts(9, 0).Then([](const auto&) {}); }, "popular/ports?per_page=9&page=0"},
        {[](VimblaApi& a) { return a.RequestUserProfile("u1").Then([](const auto&) {}); }, "users/u1"},
        {[](VimblaApi& a) { return a.RequestUserFollowingList("u2", 4, 0).Then([](const auto&) {}); },
         "users/u2/follows?per_page=4&page=0"},
        {[](VimblaApi& a) { return a.RequestPortComments("port-02", 10, 0).Then([](const auto&) {}); },
         "comments/port/port-02?per_page=10&page=0"},
        {[](VimblaApi& a) { return a.RequestPointComments("pt-001", 3, 1).Then([](const auto&) {}); },
         "comments/point/pt-001?per_page=3&page=1"},
        {[](VimblaApi& a) { return a.RequestArbitraryComments(5, 0, "view").Then([](const auto&) {}); },
         "comments?per_page=5&page=0&filter=view"},
        {[](VimblaApi& a) { return a.RequestUsers(8, 0).Then([](const auto&) {}); }, "users?per_page=8&page=0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The log is shared by all rows; clearing it here lets the size check below prove that one
        // call sends exactly one request.
        server().ClearRequests();
        auto done = c.call(*api);
        ASSERT_TRUE(Settle(done));
        ASSERT_EQ(Targets().size(), 1u);
        EXPECT_EQ(Targets()[0], base + c.target);
    }
}

TEST_F(VimblaApiTest, RecordsArriveWithTheTotalOfTheirOwnReply) {
    // Starts at a value no count can have, so a callback that never ran would be noticed.
    int totalSeen = -1;
    std::size_t ports = 0;
    auto page = api->RequestPorts(9, 2).Then([&](const VimblaApi::Ports& items) {
        // Read inside the callback on purpose: by the time the records are handed over, the count
        // must already come from the same reply, or a pager would work with the previous total.
        totalSeen = api->LatestTotalCount();
        ports = items.size();
    });
    ASSERT_TRUE(Settle(page));
    EXPECT_EQ(ports, 2u);
    EXPECT_EQ(totalSeen, 20);

    auto followers = api->RequestUserFollowers("u7", 5, 0);
    ASSERT_TRUE(Settle(followers));
    std::vector<std::string> ids;
    // The promise has already settled, and its callback has run by the time the ids are compared,
    // with no frame ticked in between.
    followers.Then([&](const VimblaApi::Users& users) {
        for (const auto& user : users) ids.push_back(user->Id());
    });
    EXPECT_EQ(ids, (std::vector<std::string>{"u4", "u5", "u6"}));

    auto comments = api->RequestPointComments("pt-001");
    ASSERT_TRUE(Settle(comments));
    comments.Then([](const VimblaApi::Comments& items) {
        for (const auto& comment : items) EXPECT_EQ(comment->PointId(), "pt-001");
    });
}

TEST_F(VimblaApiTest, StatusesAndTheTotalCountHeader) {
    // Each reply replaces the one before it.
    auto script = [](devservices::ScriptedReply reply) {
        server().ClearScriptedReplies();
        server().ScriptReply("GET", "/photos/tags", std::move(reply));
    };
    // 37 from the header, then a reply without it keeps 37, and so does a failure.
    script({200, {{"X-Total-Count", "37"}}, "[]", "application/json"});
    ASSERT_TRUE(Settle(api->RequestTags(9, 0)));
    EXPECT_EQ(api->LatestTotalCount(), 37);
    script({200, {}, R"([{"name": "x"}])", "application/json"});
    ASSERT_TRUE(Settle(api->RequestTags(9, 0)));
    EXPECT_EQ(api->LatestTotalCount(), 37);
    // The whole header value has to be a number: the leading 12 is not taken, the old 37 stays and
    // a log line reports the text.
    script({200, {{"X-Total-Count", "12abc"}}, "[]", "application/json"});
    ASSERT_TRUE(Settle(api->RequestTags(9, 0)));
    EXPECT_EQ(api->LatestTotalCount(), 37);
    // Stops the test here when nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(AppLogText().empty());
    EXPECT_EQ(AppLogText().back(), "VimblaApi: X-Total-Count is no decimal count, ignored: 12abc");

    // The failed reply carries a count of 5, which must not replace 37. The rejection's message is
    // the bare status code.
    script({404, {{"X-Total-Count", "5"}}, "gone", "text/plain"});
    auto missing = api->RequestTags(9, 0);
    ASSERT_TRUE(Settle(missing));
    EXPECT_EQ(ErrorOf(missing), "404");
    EXPECT_EQ(api->LatestTotalCount(), 37);

    script({304, {}, "", "application/json"});
    // Sends the raw request, so the outcome shows how the status itself is judged: 304 resolves
    // although its body is empty.
    auto notModified = api->ExecRequest(api->CreateGetRequest("tags", std::nullopt));
    ASSERT_TRUE(Settle(notModified));
    EXPECT_EQ(ErrorOf(notModified), "");

    // An HTML page with status 200: the count is taken, then the body fails to read.
    script({200, {{"X-Total-Count", "8"}}, "<html>oops</html>", "text/html"});
    auto html = api->RequestTags(9, 0);
    ASSERT_TRUE(Settle(html));
    EXPECT_NE(ErrorOf(html), "");
    EXPECT_EQ(api->LatestTotalCount(), 8);

    // The connection breaks while a 4096-byte body is announced as a success. The expected message
    // is "no response", so the cut-off text is not reported as a parsing failure, and the count
    // keeps the 8 from the HTML page.
    devservices::ScriptedReply drop{200, {}, std::string(4096, '['), "application/json"};
    drop.dropConnection = true;
    script(drop);
    auto dropped = api->RequestTags(9, 0);
    ASSERT_TRUE(Settle(dropped));
    EXPECT_EQ(ErrorOf(dropped), "no response");
    EXPECT_EQ(api->LatestTotalCount(), 8);
}

TEST_F(VimblaApiTest, OnlyHttpsOrLoopbackHttpBasesAreAsked) {
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://api.vimbla.com/ports", true},       {"http://127.0.0.1:8080/photos/", true},
        {"http://localhost/photos/", true},           {"http://[::1]:80/x", true},
        {"http://api.vimbla.com/ports", false},       {"http://127.0.0.1.example.com/", false},
        {"http://127.0.0.1@example.com/", false},     {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/", false},                  {"https://", false},
    };
    // The host must match as a whole. A name that merely begins with the loopback address is
    // refused, as is one where that address is only the user part before the @. Https without a
    // host is refused too.
    for (const auto& c : cases) EXPECT_EQ(VimblaApi::IsAllowedAddress(c.address), c.allowed) << c.address;

    VimblaApi plain("http://photos.example/");
    auto refused = plain.RequestPorts(9, 0);
    // The refusal is decided within the call, before a frame is ticked, so the promise is already
    // rejected here.
    EXPECT_FALSE(refused.IsPending());
    EXPECT_NE(ErrorOf(refused).find("must be https"), std::string::npos);
}

}  // namespace
