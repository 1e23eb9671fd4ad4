/*
 * Runs fetcher scripts through FetcherScriptedBase and checks the records and failures that its
 * blocking and promise forms hand back. TestFetcher supplies script ids, TableLoader turns an id
 * into script text, and the engine from ScriptTest executes it. SetUp fills the loader with the
 * served scripts and a few inline ones that echo their parameters, throw, or return too little.
 * Blocking calls that run a script go through OffMain, while promises go through Settled, which
 * ticks frames until they finish.
 */
#include <gtest/gtest.h>

#include <map>

#include "devservices/VideoService.h"
#include "engine/kernel/Exceptions.h"
#include "net/scripts/DynamicScriptEngineException.h"
#include "net/scripts/FetcherScriptedBase.h"
#include "tests/net/scripts/ScriptTestSupport.h"

namespace corvalin::testing {
namespace {

// The devservices scripts with this server's address, counting the lookups.
class TableLoader : public IRemoteScriptLoader {
public:
    // The count rises before the search, so a lookup that fails is counted too. A count of zero
    // therefore proves that the fetcher did not ask the loader at all.
    ScriptCommand GetScriptForSource(const std::string& id) const override {
        ++lookups;
        auto found = scripts.find(id);
        if (found == scripts.end()) throw engine::KeyNotFoundException("no " + id);
        return ScriptCommand(found->second, std::string("execute"));
    }
    std::map<std::string, std::string> scripts;
    // Mutable because the lookup is const, and atomic because a blocking call made through OffMain
    // can reach the loader from another thread.
    mutable std::atomic<int> lookups{0};
};

// An empty search or list id stands for an operation this fetcher does not have; the defaults give
// a fetcher with streams alone.
class TestFetcher : public FetcherScriptedBase {
public:
    TestFetcher(std::shared_ptr<IRemoteScriptLoader> loader, std::string streams, std::string search = "",
                std::string list = "")
        : FetcherScriptedBase(ScriptTest::DownloadEngine(), std::move(loader)),
          _streams(std::move(streams)),
          _search(std::move(search)),
          _list(std::move(list)) {}
    std::string StreamsScriptName() const override { return _streams; }
    std::string SearchScriptName() const override { return _search; }
    std::string ListScriptName() const override { return _list; }

private:
    std::string _streams, _search, _list;
};

class FetcherScriptedBaseTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        auto served = server().fixtures().Read("static/apps/dynamic-scripts/fetchers.json");
        auto table = nlohmann::json::parse(devservices::VideoService::WithVideoBase(*served, server().videoBaseUrl()));
        for (auto it = table.begin(); it != table.end(); ++it) loader->scripts[it.key()] = it.value();
        // The echo scripts return what they were given, type included. The id "12345" must come
        // back as "string:12345", which shows that an id made of digits is not turned into a
        // number on its way in.
        loader->scripts["Echo:streams"] =
            "function execute(p) { return {videoItems: [{url: typeof p.videoId + ':' + p.videoId, width: 1, height: 2, "
            "quality: 'q'}]}; }";
        // The description starts with text, so each + joins instead of adding: skip 3 and limit 7
        // end as "37", not 10. Numbers passed as text would show up as "string" in the typeof
        // part.
        loader->scripts["Echo:search"] =
            "function execute(p) { return {remoteVideoItems: [{type: 't', id: '1', title: p.query, "
            "description: typeof p.query + typeof p.skip + typeof p.limit + p.skip + p.limit}]}; }";
        loader->scripts["Throwing:streams"] = "function execute(p) { throw new Error('gone'); }";
        // An empty object and a null result are separate cases: the first gives an empty pointer
        // without an error, the second a FormatException.
        loader->scripts["Empty:streams"] = "function execute(p) { return {}; }";
        loader->scripts["Null:streams"] = "function execute(p) { return null; }";
    }

    // Returns the resolved value, or a default T after a rejection. Without `error` a rejection is
    // silent here and shows only as that default, so callers expecting one pass a pointer for the
    // exception.
    template <typename T>
    T Settled(engine::Promise<T> promise, std::exception_ptr* error = nullptr) {
        T value{};
        promise.Then([&value](const T& v) { value = v; });
        promise.Catch([error](const std::exception_ptr& e) { if (error) *error = e; });
        EXPECT_TRUE(FramesUntilSettled(promise));
        return value;
    }

    std::shared_ptr<TableLoader> loader = std::make_shared<TableLoader>();
};

TEST_F(FetcherScriptedBaseTest, StreamsInScriptOrderBothForms) {
    TestFetcher youtube(loader, "Youtube:streams");
    auto blocking = OffMain([&] { return youtube.GetStreamsByVideoId("dQw4w9WgXcQ"); });
    auto async = Settled(youtube.GetStreamsByVideoIdAsync("dQw4w9WgXcQ"));
    // One set of checks for both forms, so they cannot drift apart. The index checks also fix the
    // order in which the script lists its streams.
    for (const auto& streams : {blocking, async}) {
        ASSERT_TRUE(streams);
        ASSERT_EQ(streams->size(), 3u);
        EXPECT_EQ((*streams)[0].Quality(), "720p");
        EXPECT_EQ((*streams)[0].Url(), server().videoBaseUrl() + "media/dQw4w9WgXcQ/720.mp4");
        EXPECT_EQ((*streams)[0].AudioUrl(), server().videoBaseUrl() + "media/dQw4w9WgXcQ/audio.m4a");
        EXPECT_EQ((*streams)[1].Quality(), "360p");
        EXPECT_EQ((*streams)[2].Quality(), "hls");
        EXPECT_EQ((*streams)[2].AudioUrl(), "");
    }
    TestFetcher echo(loader, "Echo:streams");
    EXPECT_EQ(OffMain([&] { return echo.GetStreamsByVideoId("12345"); })->at(0).Url(), "string:12345");
    EXPECT_EQ(Settled(echo.GetStreamsByVideoIdAsync("12345"))->at(0).Url(), "string:12345");
}

TEST_F(FetcherScriptedBaseTest, VimeoListsAndSearchesWithTheirParameters) {
    TestFetcher vimeo(loader, "Vimeo:streams", "Vimeo:search", "Vimeo:list");
    auto page = OffMain([&] { return vimeo.RequestVideoList(1, 2); });
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), 2u);
    EXPECT_EQ((*page)[0]->schemeId(), "vimeo:81234567");
    EXPECT_EQ((*page)[0]->duration, 95000);
    auto found = Settled(vimeo.SearchVideoAsync("in 360", 0, 10));
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 2u);
    EXPECT_TRUE((*found)[1]->isPanoramic);
    // Ten items are asked for and one comes back: a short page is a success, not an error.
    EXPECT_EQ(Settled(vimeo.RequestVideoListAsync(4, 10))->size(), 1u);

    TestFetcher echo(loader, "Echo:streams", "Echo:search");
    // Double spaces, both kinds of quotes and a backslash would be changed or would break the
    // script if the query were pasted into its source unescaped. The title must return it exactly.
    const std::string query = "two  words \"quoted\" 'single' \\ end";
    for (const auto& items : {OffMain([&] { return echo.SearchVideo(query, 3, 7); }),
                              Settled(echo.SearchVideoAsync(query, 3, 7))}) {
        ASSERT_TRUE(items);
        EXPECT_EQ((*items)[0]->title, query);
        EXPECT_EQ((*items)[0]->description, "stringnumbernumber37");
    }
}

TEST_F(FetcherScriptedBaseTest, MissingOperationsFailAtOnceWithoutRunningAnything) {
    TestFetcher youtube(loader, "Youtube:streams");
    auto list = youtube.RequestVideoListAsync(0, 10);
    auto search = youtube.SearchVideoAsync("x", 0, 10);
    // No frame has been ticked yet, so the promises must be rejected already when the calls
    // return. The Catch handlers below must likewise run at once, or both texts would still be
    // empty when compared.
    ASSERT_FALSE(list.IsPending());
    ASSERT_FALSE(search.IsPending());
    std::string listError, searchError;
    list.Catch([&](const std::exception_ptr& e) { listError = engine::Message(e); });
    search.Catch([&](const std::exception_ptr& e) { searchError = engine::Message(e); });
    EXPECT_EQ(listError, "RequestVideoList is not supported by this Fetcher");
    EXPECT_EQ(searchError, "SearchVideo is not supported by this Fetcher");
    EXPECT_THROW(youtube.RequestVideoList(0, 1), DynamicScriptEngineException);
    EXPECT_THROW(youtube.SearchVideo("x", 0, 1), DynamicScriptEngineException);
    EXPECT_EQ(loader->lookups, 0);
    TestFetcher unknown(loader, "Nobody:streams");
    // An id the loader does not know is different: the loader's exception leaves the async call
    // directly and does not arrive through a rejected promise.
    EXPECT_THROW(unknown.GetStreamsByVideoIdAsync("1"), engine::KeyNotFoundException);
}

TEST_F(FetcherScriptedBaseTest, FailedScriptsAndResultsThatAreNotTheRecord) {
    TestFetcher throwing(loader, "Throwing:streams");
    // The expected message is the whole script text, then the position, then the thrown text, so
    // the source is read from the table instead of being repeated.
    const std::string source = loader->scripts["Throwing:streams"];
    try {
        OffMain([&] { return throwing.GetStreamsByVideoId("1"); });
        ADD_FAILURE() << "no failure";
    } catch (const DynamicScriptEngineException& error) {
        EXPECT_EQ(error.Message(), source + ": Line 1, Column 0: gone");
    }
    std::exception_ptr rejected;
    Settled(throwing.GetStreamsByVideoIdAsync("1"), &rejected);
    EXPECT_EQ(engine::Message(rejected), source + ": Line 1, Column 0: gone");

    TestFetcher empty(loader, "Empty:streams");
    EXPECT_FALSE(OffMain([&] { return empty.GetStreamsByVideoId("1"); }));
    EXPECT_FALSE(Settled(empty.GetStreamsByVideoIdAsync("1")));

    TestFetcher null(loader, "Null:streams");
    EXPECT_THROW(OffMain([&] { return null.GetStreamsByVideoId("1"); }), engine::FormatException);
    std::exception_ptr nullError;
    Settled(null.GetStreamsByVideoIdAsync("1"), &nullError);
    ASSERT_TRUE(nullError);
    // Rethrowing the stored pointer is what lets the check see the exception's type.
    EXPECT_THROW(std::rethrow_exception(nullError), engine::FormatException);
}

}  // namespace
}  // namespace corvalin::testing
