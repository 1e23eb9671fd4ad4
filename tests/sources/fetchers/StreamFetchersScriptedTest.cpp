/*
 * Checks the scripted stream fetchers against scripts loaded from the test server. SetUp fills one
 * loader and the tests hand it to the fetchers, so a test can count its lookups or edit its script
 * table and see how the fetchers react. The tests cover the script names, the operations that have
 * no script, and the lookup by exact key.
 */
#include <gtest/gtest.h>

#include "engine/kernel/Exceptions.h"
#include "sources/fetchers/StreamFetchersScripted.h"
#include "tests/net/scripts/ScriptTestSupport.h"
#include "tests/sources/fetchers/ServedScriptLoader.h"

namespace corvalin::testing {
namespace {

using namespace corvalin::Networking::RemoteVideoSourceAPI::Fetchers;

class StreamFetchersScriptedTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        ASSERT_TRUE(loader->LoadServed(server()));
    }
    // Returns null when the promise succeeded, so callers can pass the result straight to
    // EXPECT_TRUE. The handler writes into a local, which is why frames are turned here before
    // returning.
    template <typename T>
    std::exception_ptr Failure(engine::Promise<T> promise) {
        std::exception_ptr error;
        promise.Catch([&error](const std::exception_ptr& e) { error = e; });
        EXPECT_TRUE(FramesUntilSettled(promise));
        return error;
    }
    std::shared_ptr<ServedScriptLoader> loader = std::make_shared<ServedScriptLoader>();
};

TEST_F(StreamFetchersScriptedTest, EachFetcherNamesItsScripts) {
    struct Case {
        std::shared_ptr<FetcherScriptedBase> fetcher;
        const char* streams;
        const char* search;
        const char* list;
    };
    const Case cases[] = {
        {std::make_shared<YoutubeStreamFetcherScripted>(DownloadEngine(), loader), "Youtube:streams", "", ""},
        {std::make_shared<YoukuStreamFetcherScripted>(DownloadEngine(), loader), "Youku:streams", "", ""},
        {std::make_shared<VimeoStreamFethcerScripted>(DownloadEngine(), loader), "Vimeo:streams", "Vimeo:search",
         "Vimeo:list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.streams);
        EXPECT_EQ(c.fetcher->StreamsScriptName(), c.streams);
        EXPECT_EQ(c.fetcher->SearchScriptName(), c.search);
        EXPECT_EQ(c.fetcher->ListScriptName(), c.list);
        // An empty search name goes together with an empty list name in this table, so both calls
        // must fail. Vimeo names both scripts and skips the block.
        if (std::string(c.search).empty()) {
            // Rejected at once: the store is not even asked.
            const int before = loader->lookups;
            EXPECT_TRUE(Failure(c.fetcher->SearchVideoAsync("cats", 0, 10)));
            EXPECT_TRUE(Failure(c.fetcher->RequestVideoListAsync(0, 10)));
            EXPECT_EQ(loader->lookups, before);
        }
    }
}

TEST_F(StreamFetchersScriptedTest, YoutubeStreamsComeFromTheStoredScriptByExactKey) {
    YoutubeStreamFetcherScripted youtube(DownloadEngine(), loader);
    auto streams = OffMain([&] { return youtube.GetStreamsByVideoId("dQw4w9WgXcQ"); });
    ASSERT_TRUE(streams);
    ASSERT_FALSE(streams->empty());
    EXPECT_EQ((*streams)[0].Url(), server().videoBaseUrl() + "media/dQw4w9WgXcQ/720.mp4");

    // A store whose key differs only in letter case holds no YouTube script.
    loader->scripts["youtube:streams"] = loader->scripts["Youtube:streams"];
    // The script stays in the store under the lower-case key, so the throws below come from the
    // key's spelling and not from an empty store.
    loader->scripts.erase("Youtube:streams");
    EXPECT_THROW(OffMain([&] { return youtube.GetStreamsByVideoId("dQw4w9WgXcQ"); }), engine::KeyNotFoundException);
    // The missing script is thrown by the call itself and not delivered through the promise, so
    // the Failure helper would not fit here.
    EXPECT_THROW((void)youtube.GetStreamsByVideoIdAsync("dQw4w9WgXcQ"), engine::KeyNotFoundException);
}

}  // namespace
}  // namespace corvalin::testing
