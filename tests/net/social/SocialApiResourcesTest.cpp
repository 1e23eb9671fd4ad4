/*
 * Sends SocialApi requests to the shared development server and checks both ends: the method,
 * path, query and body the server logged, and what the callbacks received. Success and failure
 * callbacks write into an Outcome, and Finish ticks frames until one has run, then a few more so
 * that a second would be counted. Most requests need LogIn first. Where the server's own data
 * cannot produce a case, a scripted reply does.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/kernel/Exceptions.h"
#include "media/player/VideoStream.h"
#include "net/api/AbstractSocialApiProvider.h"
#include "net/records/BookmarkItem.h"
#include "net/records/LogHistoryItem.h"
#include "net/records/ResourceItem.h"
#include "net/records/SummaryReactionItem.h"
#include "net/records/TimelineIntervalItem.h"
#include "net/social/SocialApi.h"
#include "social/comments/CommentModel.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/ApiTestFixture.h"

using namespace corvalin;
using json = nlohmann::json;
using Params = std::vector<std::pair<std::string, std::string>>;

namespace {

// Callbacks write here through references, so an Outcome has to outlive its request. Successes and
// failures are counted instead of flagged, which lets a callback that runs twice be noticed.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string failure;
    bool flag = false;
    std::vector<std::string> ids;
    // A value of -1 means that no success callback has set a page count; 0 could be mistaken for a
    // real answer.
    std::int64_t pageCount = -1;
    int calls() const { return successes + failures; }
};

// The item of the posts (a title with commas).
std::shared_ptr<RemoteVideoItemDescription> Video() {
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->SetSchemeId("youtube:abc");
    item->title = "Reef, sharks, and rays";
    item->icon = "http://img.example/abc.jpg";
    item->source = "youtube";
    return item;
}

// Collects the top-level keys, so nested ones are not seen and order does not matter. The parsed
// value needs a name of its own: items() refers to it, and a temporary would be gone before the
// loop ran.
std::set<std::string> Keys(const std::string& body) {
    std::set<std::string> keys;
    const json parsed = json::parse(body);
    for (const auto& [key, value] : parsed.items()) keys.insert(key);
    return keys;
}

class SocialApiResourcesTest : public corvalin::testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        api = std::make_shared<SocialApi>(manager);
    }
    void LogIn() { LogInAndClear(*api); }
    // The returned callback keeps a reference to `o`, not a copy, and leaves the success count
    // alone, so calls() can reveal a request that reports both ways.
    SocialApi::Failure Failed(Outcome& o) {
        return [&o](const std::string& text) {
            ++o.failures;
            o.failure = text;
        };
    }
    SocialApi::FlagSuccess Flag(Outcome& o) {
        return [&o](bool flag) {
            ++o.successes;
            o.flag = flag;
        };
    }
    // The three extra frames give a wrong second callback time to arrive before the test looks at
    // the counts.
    void Finish(const Outcome& o) {
        EXPECT_TRUE(TickUntil([&] { return o.calls() > 0; }));
        Frames(3);
    }
    // Returns a copy of the newest logged request, so the log must not be empty. Any request sent
    // in between changes the answer, so read it before sending the next one.
    devservices::LoggedRequest Last() { return server().requests().back(); }

    std::shared_ptr<SocialApi> api;
};

TEST_F(SocialApiResourcesTest, TheSnapshotWritesItsKeysAndRefusesAnUnknownMode) {
    // The first tag tells panoramic from flat video and the second names the stereo layout:
    // VerticalStereo with panoramic set gives "360" and "vertical3d".
    struct Case {
        StereoVideoType mode;
        bool panoramic;
        std::vector<std::string> tags;
    } cases[] = {
        {StereoVideoType::Mono, false, {"2d", "flat"}},
        {StereoVideoType::VerticalStereo, true, {"360", "vertical3d"}},
        {StereoVideoType::HorizontalStereo, false, {"2d", "horizontal3d"}},
    };
    for (const auto& c : cases) {
        Table table;
        PlayingInfo(1500, 90000, true, c.mode, c.panoramic).WriteToPayloads(&table);
        EXPECT_EQ(std::get<std::int64_t>(table["position"]), 1500);
        EXPECT_EQ(std::get<std::int64_t>(table["duration"]), 90000);
        EXPECT_TRUE(std::get<bool>(table["isplaying"]));
        EXPECT_EQ(std::get<std::vector<std::string>>(table["metaTags"]), c.tags);
    }
    Table table;
    // The value 7 is not a known mode. The table must still be empty after the throw, which means
    // the mode is checked before the first key is written and a caller is not left with half a
    // payload.
    EXPECT_THROW(PlayingInfo(0, 0, false, static_cast<StereoVideoType>(7), false).WriteToPayloads(&table),
                 engine::ArgumentOutOfRangeException);
    EXPECT_EQ(table.size(), 0u);
    // A null table is accepted; the check is simply that the call returns.
    PlayingInfo().WriteToPayloads(nullptr);

    // The account base's variant: the id and the Facebook owner keys, and no key twice.
    auto video = Video();
    RemoteVideoItemDescription& item = *video;
    item.payloads = std::make_shared<Table>();
    (*item.payloads)["ownerFacebookId"] = std::string("fb-7");
    (*item.payloads)["facebookScope"] = std::string("");
    Table account;
    AbstractSocialApiProvider::AppendPayloadsWithVideoInfo("youtube:abc", item, std::nullopt, PlayingInfo(), &account);
    std::set<std::string> keys;
    for (const auto& [key, value] : account.values) keys.insert(key);
    // The empty facebookScope is left out, while ownerFacebookId is copied. "source" is missing as
    // well, although the item has one and the stop-watch post below sends it.
    EXPECT_EQ(keys, (std::set<std::string>{"resourceid", "ownerFacebookId", "title", "icon", "position", "duration",
                                           "isplaying", "metaTags"}));
    // The table still holds the keys of the first call, so adding them again throws instead of
    // overwriting the earlier values.
    EXPECT_THROW(AbstractSocialApiProvider::AppendPayloadsWithVideoInfo("x", item, std::nullopt, PlayingInfo(), &account),
                 engine::ArgumentException);
}

TEST_F(SocialApiResourcesTest, AStopWatchPostsTheVideoAndComesBackAsHistory) {
    LogIn();
    PlayingInfo playing(61000, 125000, true, StereoVideoType::VerticalStereo, true);
    // A stream is optional. With one, the post gains quality, width and height; without one, these
    // keys are absent, not empty.
    for (bool withStream : {true, false}) {
        SCOPED_TRACE(withStream ? "with a stream" : "without a stream");
        server().ClearRequests();
        Outcome sent;
        std::optional<VideoStream> stream;
        if (withStream) stream = VideoStream("http://video.example/abc", 1920, 1080, "1080p", "");
        api->RequestSendStopWatch(Flag(sent), "youtube:abc", *Video(), stream, playing, 42000, Failed(sent));
        Finish(sent);
        ASSERT_EQ(sent.successes, 1) << sent.failure;
        EXPECT_TRUE(sent.flag);
        devservices::LoggedRequest post = Last();
        EXPECT_EQ(post.method, "POST");
        EXPECT_EQ(post.path, "/api/v2/resources/youtube:abc/stop-watch");
        std::set<std::string> expected = {"title",    "icon",     "source",       "position",   "duration", "isplaying",
                                          "metaTags", "viewtime", "adultContent", "resourceid", "uid",      "type"};
        if (withStream) expected.insert({"quality", "width", "height"});
        // Comparing whole sets catches an unexpected extra key as well as a missing one.
        EXPECT_EQ(Keys(post.body), expected);
        json body = json::parse(post.body);
        EXPECT_EQ(body["title"], "Reef, sharks, and rays") << "a title with commas stays one text";
        EXPECT_EQ(body["metaTags"], json({"360", "vertical3d"}));
        EXPECT_EQ(body["viewtime"], 42000);
        EXPECT_EQ(body["adultContent"], false);
        EXPECT_EQ(body["type"], "stop-watch");
        // Here "uid" carries the resource id, not the id of the logged-in user.
        EXPECT_EQ(body["uid"], "youtube:abc");
    }
    Outcome history;
    std::vector<std::shared_ptr<LogHistoryItem>> entries;
    api->RequestLogHistory(
        [&](const SocialApi::List<LogHistoryItem>& items, int) {
            ++history.successes;
            entries = items;
        },
        "", "", 0, 10, Failed(history));
    Finish(history);
    ASSERT_EQ(history.successes, 1) << history.failure;
    // The loop above posted twice, so at least two entries must come back. Both have the same
    // title, so their order relative to each other is not checked.
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0]->title, "Reef, sharks, and rays");
}

TEST_F(SocialApiResourcesTest, PostsReadTheirFlagAndCheckTheirArguments) {
    LogIn();
    const std::string path = "/api/v2/resources/youtube:abc/likes";
    // The flag is true for a "SUCCESS" result or a boolean true. An empty object still counts as a
    // successful request with a false flag, and the text "true" is not accepted as a boolean.
    struct Case {
        const char* body;
        bool flag;
    } cases[] = {{R"({"result":"SUCCESS"})", true}, {R"({"success":true})", true}, {"{}", false},
                 {R"({"success":"true"})", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        server().ScriptReply("POST", path, {200, {}, c.body, "application/json", 0, false, 1});
        Outcome outcome;
        auto payloads = std::make_shared<Table>();
        (*payloads)["type"] = std::string("mine");
        api->RequestSendResource(Flag(outcome), "youtube:abc", "likes", payloads, Failed(outcome));
        Finish(outcome);
        EXPECT_EQ(outcome.successes, 1) << outcome.failure;
        EXPECT_EQ(outcome.flag, c.flag);
        // The call was made with type "likes", yet the body keeps "mine": the request's own type
        // does not overwrite one the caller has put into the payloads.
        EXPECT_EQ(json::parse(Last().body)["type"], "mine") << "a key the caller set stays";
    }
    // Emptied here so that the final check on the log covers the refused calls alone.
    server().ClearRequests();
    using Call = std::function<void(Outcome&)>;
    // Each entry pairs a call that has one bad argument with the exact text its failure callback
    // must receive.
    const std::vector<std::pair<Call, std::string>> checks = {
        {[&](Outcome& o) { api->RequestSendResource(Flag(o), "", "likes", nullptr, Failed(o)); },
         "field resourceId must not be empty!"},
        {[&](Outcome& o) { api->RequestSendResource(Flag(o), "youtube:abc", "", nullptr, Failed(o)); },
         "field type must not be empty!"},
        {[&](Outcome& o) {
             api->RequestActionReaction(Flag(o), RequestMethod::POST, "youtube:abc", "", true, *Video(), std::nullopt,
                                        PlayingInfo(), Failed(o));
         },
         "field type must not be empty!"},
        {[&](Outcome& o) {
             // PUT is refused although the other arguments are valid, since a reaction is sent
             // with POST or DELETE.
             api->RequestActionReaction(Flag(o), RequestMethod::PUT, "youtube:abc", "lol", true, *Video(), std::nullopt,
                                        PlayingInfo(), Failed(o));
         },
         "Error on RequestActionReaction. Invalid request method PUT. You should use POST or DELETE"},
        {[&](Outcome& o) {
             api->RequestComments([&o](const SocialApi::List<CommentModel>&, std::int64_t) { ++o.successes; }, "", "",
                                  "", "", "", 0, 5, Failed(o));
         },
         "field resourceId must not be empty!"},
        {[&](Outcome& o) {
             // The page size of 0 is the bad value here. Recommendations are split into pages on
             // the device, and that size gives no usable page count.
             api->RequestRecommendations([&o](const SocialApi::List<RemoteVideoItemDescription>&, int) { ++o.successes; },
                                         "youtube:abc", 12, "", 0, 0, Failed(o));
         },
         "field perPage must be positive"},
        {[&](Outcome& o) { api->RequestCheckBookmark(Flag(o), "", Failed(o)); }, "field resourceId must not be empty!"},
    };
    for (const auto& [call, text] : checks) {
        Outcome outcome;
        call(outcome);
        // No frame has been ticked at this point, so the failure must be reported from inside the
        // call. The frames after it show that nothing more follows.
        EXPECT_EQ(outcome.failures, 1) << text;
        EXPECT_EQ(outcome.failure, text);
        Frames(3);
        EXPECT_EQ(outcome.calls(), 1);
    }
    EXPECT_TRUE(server().requests().empty());
}

TEST_F(SocialApiResourcesTest, CommentsAndReactionsReadBack) {
    // This part has to come before LogIn, because it checks what happens without a session. It
    // does not use Finish, as the failure is reported before the call returns.
    Outcome anonymous;
    api->RequestComposeComment(Flag(anonymous), "youtube:feed01", "hi", "", *Video(), std::nullopt, PlayingInfo(),
                               Failed(anonymous));
    EXPECT_EQ(anonymous.failure, "not logged in") << "one outcome, at once";
    Frames(3);
    EXPECT_EQ(anonymous.calls(), 1);
    EXPECT_TRUE(server().requests().empty());

    LogIn();
    // An empty emotion means a plain comment, and its body must have no "emoji" key at all.
    // Testing the first character is enough to tell the two cases apart.
    for (const char* emotion : {"", "lol"}) {
        Outcome sent;
        api->RequestComposeComment(Flag(sent), "youtube:feed01", "Sharks, at 0:12!", emotion, *Video(), std::nullopt,
                                   PlayingInfo(12000, 0, false, StereoVideoType::Mono, false), Failed(sent));
        Finish(sent);
        ASSERT_EQ(sent.successes, 1) << sent.failure;
        json body = json::parse(Last().body);
        EXPECT_EQ(Last().path, "/api/v2/resources/youtube:feed01/comments");
        EXPECT_EQ(body["message"], "Sharks, at 0:12!");
        EXPECT_EQ(body.contains("emoji"), *emotion != 0);
        if (*emotion) {
            EXPECT_EQ(body["emoji"], "lol");
        }
    }
    // Comments: "q" trimmed, absent when blank; the posted ones are in the list and the timeline.
    for (const auto& [query, sent] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {" word ", "word"}, {"   ", std::nullopt}}) {
        Outcome listed;
        std::vector<std::string> messages;
        api->RequestComments(
            [&](const SocialApi::List<CommentModel>& comments, std::int64_t pages) {
                ++listed.successes;
                listed.pageCount = pages;
                for (const auto& comment : comments) messages.push_back(comment->message);
            },
            "youtube:feed01", query, "", "", "", 0, 10, Failed(listed));
        Finish(listed);
        ASSERT_EQ(listed.successes, 1) << listed.failure;
        // Last() returns a copy on each call, so the parameters are stored once; begin() and end()
        // taken from two calls would belong to different containers.
        auto params = Last().params;
        auto q = std::find_if(params.begin(), params.end(), [](const auto& p) { return p.first == "q"; });
        // A missing "q" becomes nullopt, which keeps it distinct from a "q" that was sent with an
        // empty value.
        EXPECT_EQ(q == params.end() ? std::nullopt : std::optional<std::string>(q->second), sent);
        // The posted comment does not contain "word" and is still found, so the server does not
        // filter by "q". This loop checks what is sent, not how a search narrows the list.
        EXPECT_NE(std::find(messages.begin(), messages.end(), "Sharks, at 0:12!"), messages.end());
        EXPECT_EQ(listed.pageCount, 1);
    }
    Outcome timeline;
    std::size_t inSecondInterval = 0;
    api->RequestCommentsTimeline(
        [&](const SocialApi::List<TimelineIntervalItem>& intervals) {
            ++timeline.successes;
            for (const auto& interval : intervals) {
                // Both comments were posted at position 12000. With intervals of 10000 that falls
                // into index 1, which covers 10000 up to 20000.
                if (interval->index == 1) inSecondInterval = interval->items.size();
            }
        },
        "youtube:feed01", 10000, "", "", "", "", -1, 0, Failed(timeline));
    Finish(timeline);
    ASSERT_EQ(timeline.successes, 1) << timeline.failure;
    // The empty texts, the -1 and the 0 passed above must not appear in the query; the interval is
    // the one parameter sent.
    EXPECT_EQ(Last().params, (Params{{"interval", "10000"}}));
    // The count depends on the posting loop above running exactly twice, so a change there changes
    // this number too.
    EXPECT_EQ(inSecondInterval, 3u) << "the fixture's comment at 12 s and the two posted ones";

    // A reaction joins the summary; DELETE without adding sends no body.
    auto summaryCount = [&](const std::string& type) {
        Outcome outcome;
        // Stays at -1 when the type is not in the summary. The checks below expect the first count
        // plus one, so "lol" must already be listed before the POST: an absent type would make
        // them expect 0 where the real count is 1.
        std::int64_t count = -1;
        api->RequestReactionsSummary(
            [&](const SocialApi::List<SummaryReactionItem>& summary) {
                ++outcome.successes;
                for (const auto& each : summary) {
                    if (each->type == type) count = each->count;
                }
            },
            "youtube:feed01", "", "", "", -1, 0, Failed(outcome));
        Finish(outcome);
        return count;
    };
    std::int64_t before = summaryCount("lol");
    // The DELETE takes back what the POST added, so the order matters: the count goes up by one
    // and then returns to where it started.
    for (auto [method, isAdd] : {std::pair{RequestMethod::POST, true}, std::pair{RequestMethod::DELETE, false}}) {
        Outcome reacted;
        api->RequestActionReaction(Flag(reacted), method, "youtube:feed01", "lol", isAdd, *Video(), std::nullopt,
                                   PlayingInfo(), Failed(reacted));
        Finish(reacted);
        ASSERT_EQ(reacted.successes, 1) << reacted.failure;
        EXPECT_TRUE(reacted.flag);
        EXPECT_EQ(Last().path, "/api/v2/resources/youtube:feed01/type/lol");
        if (isAdd) {
            // The logged body is read before summaryCount is called, because that call sends a
            // request of its own and would become the last one. The DELETE branch keeps the same
            // order.
            EXPECT_EQ(json::parse(Last().body)["emoji"], "lol");
            EXPECT_EQ(summaryCount("lol"), before + 1);
        } else {
            EXPECT_EQ(Last().method, "DELETE");
            EXPECT_EQ(Last().body, "");
            EXPECT_EQ(summaryCount("lol"), before);
        }
    }
}

TEST_F(SocialApiResourcesTest, RecommendationsArePagedOnTheDevice) {
    LogIn();
    json ten = json::array();
    for (int i = 0; i < 10; ++i) ten.push_back({{"_id", "youtube:r" + std::to_string(i)}, {"created_ts", 1700000000}});
    // Pages start at 0 and hold four items. Of r0 to r9, page 1 has r4 to r7 and page 2 the
    // remaining r8 and r9, and ten items make three pages. An X-Total-Count of 2 shortens page 1
    // to r4 and r5 but leaves the page count at 3. A header that is not a number ends in the
    // failure callback, so the page count keeps its -1.
    struct Case {
        int page;
        std::vector<std::pair<std::string, std::string>> headers;
        std::vector<std::string> ids;
        int pageCount;
        bool fails;
    } cases[] = {
        {1, {}, {"r4", "r5", "r6", "r7"}, 3, false},
        {2, {}, {"r8", "r9"}, 3, false},
        {1, {{"X-Total-Count", "2"}}, {"r4", "r5"}, 3, false},
        {0, {{"X-Total-Count", "many"}}, {}, -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        server().ScriptReply("GET", "/api/v2/recommendations",
                             {200, c.headers, ten.dump(), "application/json", 0, false, 1});
        Outcome outcome;
        std::int64_t created = 0;
        api->RequestRecommendations(
            [&](const SocialApi::List<RemoteVideoItemDescription>& items, int pages) {
                ++outcome.successes;
                outcome.pageCount = pages;
                // The replies carry "youtube:r4" and so on, while the expected ids have just the
                // part after the colon.
                for (const auto& item : items) outcome.ids.push_back(item->id);
                if (!items.empty()) created = items[0]->created;
            },
            "youtube:abc", 12, "", c.page, 4, Failed(outcome));
        Finish(outcome);
        EXPECT_EQ(outcome.calls(), 1);
        EXPECT_EQ(outcome.failures, c.fails ? 1 : 0) << outcome.failure;
        EXPECT_EQ(outcome.ids, c.ids);
        EXPECT_EQ(outcome.pageCount, c.pageCount);
        if (!c.fails) {
            EXPECT_EQ(created, 1700000000) << "seconds, as sent";
        }
        // The query is the same in all cases and names neither the page nor the page size, which
        // shows that the paging happens after the reply has arrived.
        EXPECT_EQ(Last().params,
                  (Params{{"currentVideoId", "youtube:abc"}, {"number", "12"}, {"type", "resources"}}));
    }
}

TEST_F(SocialApiResourcesTest, BookmarksCheckAddListAndRemove) {
    LogIn();
    // Asks whether an id is bookmarked and returns the result. A HEAD reply has no body, so the
    // answer cannot be read from one. The callbacks refer to the local outcome, which is why it is
    // copied out after Finish and not earlier.
    auto check = [&](const std::string& id) {
        Outcome outcome;
        api->RequestCheckBookmark(Flag(outcome), id, Failed(outcome));
        Finish(outcome);
        EXPECT_EQ(outcome.calls(), 1);
        EXPECT_EQ(Last().method, "HEAD");
        return outcome;
    };
    Outcome absent = check("youtube:abc");
    // A missing bookmark is a normal answer: the success callback runs with false, and no failure
    // is reported.
    EXPECT_EQ(absent.successes, 1) << absent.failure;
    EXPECT_FALSE(absent.flag);
    EXPECT_EQ(Last().params, (Params{{"id", "youtube:abc"}, {"type", "resource"}}));

    Outcome added;
    api->RequestAddBookmark(Flag(added), "youtube:abc", *Video(), std::nullopt, PlayingInfo(), Failed(added));
    Finish(added);
    ASSERT_EQ(added.successes, 1) << added.failure;
    EXPECT_TRUE(added.flag);
    // Adding uses a different path from removing, which goes through v2 below. The target is
    // compared as text, so the order of the parameters counts as well.
    EXPECT_EQ(Last().target, "/api/bookmarks?type=resource&id=youtube:abc");
    // Type and id travel in the query, so the body has neither them nor the uid and viewtime of a
    // stop-watch post. No stream was given, so quality, width and height are absent too.
    EXPECT_EQ(Keys(Last().body),
              (std::set<std::string>{"title", "icon", "source", "position", "duration", "isplaying", "metaTags"}));
    Outcome present = check("youtube:abc");
    EXPECT_EQ(present.successes, 1);
    EXPECT_TRUE(present.flag);

    Outcome listed;
    std::vector<std::string> ids;
    api->RequestBookmarks(
        [&](const SocialApi::List<BookmarkItem>& items, int pages) {
            ++listed.successes;
            listed.pageCount = pages;
            for (const auto& item : items) ids.push_back(item->SchemeId);
        },
        "", "", "", 0, 10, Failed(listed));
    Finish(listed);
    ASSERT_EQ(listed.successes, 1) << listed.failure;
    // The caller's pages start at 0 and the server's at 1, so page 0 is sent as "1". The empty
    // filters are not sent.
    EXPECT_EQ(Last().params, (Params{{"page", "1"}, {"per_page", "10"}, {"type", "resource"}}));
    EXPECT_EQ(ids.front(), "youtube:abc");

    Outcome removed;
    api->RequestRemoveBookmark(Flag(removed), "youtube:abc", Failed(removed));
    Finish(removed);
    EXPECT_TRUE(removed.flag) << removed.failure;
    EXPECT_EQ(Last().method, "DELETE");
    EXPECT_EQ(Last().target, "/api/v2/bookmarks?type=resource&id=youtube:abc");
    // Asking again shows that the server really dropped the bookmark, beyond the true flag that
    // the removal returned.
    Outcome gone = check("youtube:abc");
    EXPECT_EQ(gone.successes, 1) << gone.failure;
    EXPECT_FALSE(gone.flag);

    // An id cannot add a parameter to the hand-built query.
    Outcome odd;
    api->RequestRemoveBookmark(Flag(odd), "a&b=c", Failed(odd));
    Finish(odd);
    // The & and the = inside the id are sent as %26 and %3D, so they stay part of the value. The
    // colon in the ids above is left as it is.
    EXPECT_EQ(Last().target, "/api/v2/bookmarks?type=resource&id=a%26b%3Dc");

    // Other statuses, a throwing caller and the offline reply: exactly one callback each.
    server().ScriptReply("HEAD", "/api/bookmarks", {500, {}, "", "text/plain", 0, false, 1});
    // A 500 has to reach the failure callback; reported as a false flag, a server error would look
    // like a video that is not bookmarked.
    Outcome broken = check("youtube:abc");
    EXPECT_EQ(broken.failures, 1);
    EXPECT_EQ(broken.failure, "500 Internal Server Error") << "the transport's text only";
    Outcome throwing;
    api->RequestCheckBookmark(
        [&](bool) {
            // Counted before the throw, since nothing after it runs. The exception must not lead
            // to the failure callback, or the caller would hear of one request twice.
            ++throwing.successes;
            throw engine::InvalidOperationException("gone");
        },
        "youtube:abc", Failed(throwing));
    Finish(throwing);
    EXPECT_EQ(throwing.successes, 1);
    EXPECT_EQ(throwing.failures, 0);
    // Placed last because the switch stays on for the rest of the test, and the checks above need
    // the server.
    AppState::SetWorkOffline(true);
    Outcome offline;
    api->RequestCheckBookmark(Flag(offline), "youtube:abc", Failed(offline));
    Finish(offline);
    EXPECT_EQ(offline.failures, 1);
    EXPECT_EQ(offline.failure, "no internet connection");
}

TEST_F(SocialApiResourcesTest, VrIdsFeedbackAndTheInbox) {
    LogIn();
    Outcome ids;
    api->RequestVRApplications(
        [&](const std::vector<std::string>& texts) {
            ++ids.successes;
            ids.ids = texts;
        },
        Failed(ids));
    Finish(ids);
    // The order is compared too, and the list is not alphabetical, so sorting the ids would fail
    // this check.
    EXPECT_EQ(ids.ids, (std::vector<std::string>{"com.example.cosmosdrift", "com.example.deepdive",
                                                 "com.example.echopeaks", "com.example.orbitracer",
                                                 "com.example.skylanterns", "com.example.vrcinema",
                                                 "com.example.moonbase"}));
    // The reply is an object with the list inside, where the request expects the list itself. That
    // is a failure, not an empty result.
    server().ScriptReply("GET", "/api/googleplay/ids", {200, {}, R"({"ids":[]})", "application/json", 0, false, 1});
    Outcome notList;
    api->RequestVRApplications([&](const std::vector<std::string>&) { ++notList.successes; }, Failed(notList));
    Finish(notList);
    EXPECT_EQ(notList.failures, 1);
    EXPECT_EQ(notList.successes, 0);

    // A rating of -1 means none was given and leaves the key out. 0 is a real rating and must be
    // sent, as the text "0"; a test for non-zero instead of non-negative would lose it.
    for (int rating : {-1, 0}) {
        Outcome sent;
        api->RequestFeedback([&] { ++sent.successes; }, "Great, really", rating, Failed(sent));
        Finish(sent);
        ASSERT_EQ(sent.successes, 1) << sent.failure;
        json body = json::parse(Last().body);
        EXPECT_EQ(body["message"], "Great, really");
        EXPECT_EQ(body.contains("rating"), rating >= 0);
        if (rating >= 0) {
            EXPECT_EQ(body["rating"], "0");
        }
    }
    // The loop ends with rating 0, so the newest feedback the server stored must be that one.
    EXPECT_EQ(json::parse(server().makerApi().feedback().back().second)["rating"], "0");

    server().ClearRequests();
    // This request takes no callbacks, so the server's log is the one place where its effect can
    // be seen.
    api->RequestInbox(R"({"event":"open","tags":["a","b"]})", "statistics/test");
    Frames(5);
    // Has to stop the test on failure, because Last() below needs a logged request.
    ASSERT_TRUE(TickUntil([&] { return !server().requests().empty(); }));
    json body = json::parse(Last().body);
    // The payload arrives as one string holding the JSON text, not as a nested object, so its
    // quotes and brackets must come through unchanged.
    EXPECT_EQ(body["payload"], R"({"event":"open","tags":["a","b"]})");
    EXPECT_EQ(body["type"], "statistics/test");
    server().ClearRequests();
    AppState::SetWorkOffline(true);
    api->RequestInbox("{}", "statistics/test");
    // With no callback to wait for, a few frames are ticked to give a request the chance to go out
    // before the log is checked to be empty.
    Frames(5);
    EXPECT_TRUE(server().requests().empty());
}

}  // namespace
