/*
 * Fetches the comments of a port's points from a scripted server and checks what is sent, cached
 * and returned. A fetch walks the slides in order, asks once for each point not yet known, and
 * resolves with one pair per point. Scripted delays keep replies outstanding so that overlapping
 * requests can be observed. The recorded targets show which points were really asked for, so tests
 * clear them between fetches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PointCommentsDataSource.h"
#include "gallery/vimbla/PortInfo.h"
#include "tests/gallery/vimbla/VimblaTestSupport.h"

using namespace corvalin;
using corvalin::testing::VimblaTest;

namespace {

class PointCommentsDataSourceTest : public VimblaTest {
protected:
    void SetUp() override {
        VimblaTest::SetUp();
        // Built anew for each test, after the base set-up has run, so no cached point carries
        // over.
        source = std::make_shared<PointCommentsDataSource>(api);
    }
    // Two slides with the points a1, a2 and b1, b2, b3, and one slide without points between them.
    static std::shared_ptr<PortInfo> Port() {
        // Flattened, the points read a1, a2, b1, b2, b3; slides with no points, or with an empty
        // points object, add nothing.
        return PortInfo::Parse(R"({"_id": "p", "slides": [
            {"_id": "s1", "points": {"comments": [{"_id": "a1"}, {"_id": "a2"}]}},
            {"_id": "s-none"}, {"_id": "s-empty", "points": {}},
            {"_id": "s2", "points": {"comments": [{"_id": "b1"}, {"_id": "b2"}, {"_id": "b3"}]}}]})");
    }
    // The point's comments, "c-ID", after `delayMs`; or the status without a body.
    void Script(const std::string& id, int delayMs, int status = 200) {
        devservices::ScriptedReply reply{status, {}, R"([{"_id": "c-)" + id + R"(", "pointId": ")" + id + R"("}])",
                                         "application/json"};
        reply.delayMs = delayMs;
        // One use per script, so a point that is to be asked again is scripted again, as b2 is
        // after its failure.
        reply.times = 1;
        server().ScriptReply("GET", "/photos/comments/point/" + id, reply);
    }
    static std::vector<std::string> Ids(const std::vector<PointComments>& pairs) {
        std::vector<std::string> ids;
        // A string such as "a1:c-a1" shows both the order and that the comments belong to their
        // point. at(0) throws if a point came back without comments.
        for (const auto& [point, comments] : pairs) ids.push_back(point->Id() + ":" + comments.at(0)->Id());
        return ids;
    }
    static std::vector<PointComments> ValueOf(const engine::Promise<std::vector<PointComments>>& promise) {
        std::vector<PointComments> value;
        // The callback writes into a local, so it must run before this function returns: pass only
        // promises that have settled. A rejected one yields an empty list.
        promise.Then([&value](const std::vector<PointComments>& pairs) { value = pairs; });
        return value;
    }

    std::shared_ptr<PointCommentsDataSource> source;
};

TEST_F(PointCommentsDataSourceTest, NoPortOrNoSlidesResolvesAtOnceWithNothingSent) {
    // Covers a null port, a port without a slides key and one with an empty list.
    for (const auto& port : {std::shared_ptr<PortInfo>(), PortInfo::Parse(R"({"_id": "p"})"),
                             PortInfo::Parse(R"({"_id": "p", "slides": []})")}) {
        auto fetch = source->Fetch(PointCommentsFetchArgs(port));
        ASSERT_FALSE(fetch.IsPending());
        EXPECT_TRUE(ValueOf(fetch).empty());
    }
    // Gives a request that was queued by mistake time to reach the server before the targets are
    // checked.
    Frames(2);
    EXPECT_TRUE(Targets().empty());
}

TEST_F(PointCommentsDataSourceTest, EveryPointAskedAtOnceThenAnsweredInOrderFromTheCache) {
    const std::vector<std::string> ids = {"a1", "a2", "b1", "b2", "b3"};
    for (const auto& id : ids) Script(id, 300);
    auto port = Port();
    PointCommentsFetchArgs args(port);
    // Skip and limit must have no effect: skipping 10 of five points would leave nothing, yet all
    // five are expected.
    args.SetSkip(10);
    args.SetLimit(1);
    auto fetch = source->Fetch(args);
    // All five are under way before the first reply comes.
    ASSERT_TRUE(TickUntil([&] { return Targets().size() == 5; }));
    EXPECT_TRUE(fetch.IsPending());
    ASSERT_TRUE(Settle(fetch));
    auto pairs = ValueOf(fetch);
    EXPECT_EQ(Ids(pairs), (std::vector<std::string>{"a1:c-a1", "a2:c-a2", "b1:c-b1", "b2:c-b2", "b3:c-b3"}));
    EXPECT_EQ(pairs[0].first, port->Slides()->at(0)->Points()->Comments()->at(0));

    // Again, with a port read afresh: nothing is sent and the points stored the first time come back.
    server().ClearRequests();
    auto again = source->Fetch(PointCommentsFetchArgs(Port()));
    ASSERT_FALSE(again.IsPending());
    auto cached = ValueOf(again);
    ASSERT_EQ(cached.size(), 5u);
    for (std::size_t i = 0; i < cached.size(); ++i) EXPECT_EQ(cached[i].first, pairs[i].first);
    PointComments one;
    EXPECT_TRUE(source->TryGetFromCache("b2", one));
    // Index 3 is b2, the fourth point in slide order.
    EXPECT_EQ(one.first, pairs[3].first);
    EXPECT_FALSE(source->TryGetFromCache("zz", one));
    Frames(2);
    EXPECT_TRUE(Targets().empty());
}

TEST_F(PointCommentsDataSourceTest, AFailedPointRejectsTheFetchAndIsTheOnlyOneAskedNextTime) {
    for (const auto& id : {"a1", "a2", "b1", "b3"}) Script(id, 0);
    Script("b2", 0, 500);
    auto fetch = source->Fetch(PointCommentsFetchArgs(Port()));
    ASSERT_TRUE(Settle(fetch));
    EXPECT_EQ(ErrorOf(fetch), "500");
    // The failure can settle the fetch before the other requests are recorded. Waiting for all
    // five keeps a late one from slipping in after the clear and being counted against the retry.
    ASSERT_TRUE(TickUntil([] { return Targets().size() == 5; }));
    // The others arrive whatever the failure; the next fetch waits for them rather than asking again.
    server().ClearRequests();
    Script("b2", 0);
    auto retry = source->Fetch(PointCommentsFetchArgs(Port()));
    ASSERT_TRUE(Settle(retry));
    EXPECT_EQ(ValueOf(retry).size(), 5u);
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/photos/comments/point/b2"}));
}

TEST_F(PointCommentsDataSourceTest, OverlappingFetchesAskEachPointOnce) {
    // The delay keeps the first fetch's requests unanswered while the next two start, so sharing
    // cannot come from finished results.
    for (const auto& id : {"a1", "a2", "b1", "b2", "b3"}) Script(id, 200);
    auto first = source->Fetch(PointCommentsFetchArgs(Port()));
    auto second = source->Fetch(PointCommentsFetchArgs(Port()));
    // A port that names one point twice asks for it once as well.
    auto twice = source->Fetch(PointCommentsFetchArgs(PortInfo::Parse(
        R"({"slides": [{"points": {"comments": [{"_id": "a1"}]}}, {"points": {"comments": [{"_id": "a1"}]}}]})")));
    ASSERT_TRUE(Settle(first));
    ASSERT_TRUE(Settle(second));
    ASSERT_TRUE(Settle(twice));
    // The three fetches name 5 + 5 + 2 = 12 points between them, but only five distinct ones.
    EXPECT_EQ(Targets().size(), 5u);
    auto a = ValueOf(first), b = ValueOf(second);
    ASSERT_EQ(b.size(), 5u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].first, b[i].first);
    // Sharing the request does not merge the results: a point named twice appears twice.
    EXPECT_EQ(Ids(ValueOf(twice)), (std::vector<std::string>{"a1:c-a1", "a1:c-a1"}));
}

}  // namespace
