/*
 * Measures how fast a parsed feed turns into FeedItem records, apart from the cost of parsing its
 * JSON text. The text is generated once with nlohmann::json, then each iteration parses it into a
 * fresh engine::JSONNode tree and hands that tree to FeedItem::ParseItems. Three clock readings
 * split the two stages, so the middle one has to stay between them.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/json/JSONNode.h"
#include "net/records/FeedItem.h"

namespace {

// 200 feed entries shaped as "v2/feed" sends them: counters, a last comment, three connections,
// reaction counts, meta tags.
std::string Feed() {
    nlohmann::json feed = nlohmann::json::array();
    for (int i = 0; i < 200; ++i) {
        std::string n = std::to_string(i);
        nlohmann::json connections = nlohmann::json::array();
        for (int c = 0; c < 3; ++c) {
            std::string u = n + "-" + std::to_string(c);
            connections.push_back({{"_id", "user-" + u}, {"username", "viewer" + u}, {"firstName", "F" + u},
                                   {"lastName", "L" + u}});
        }
        // The counters cycle with i, so zero and nonzero values are mixed: entry 8 gets
        // commentCount 1, reactionCount 8, lol 3 and wow 2, while entry 0 has zero for all four.
        // nlohmann turns a braced list into an object only if each element is a pair starting with
        // a string, so the two plain strings of "users" and "metaTags" stay arrays.
        feed.push_back({{"_id", "youtube:feed" + n},
                        {"title", "Friends' pick " + n},
                        {"icon", "/api/static/preview/feed" + n + ".jpg"},
                        {"description", "A video the friends watched, number " + n},
                        {"duration", 60000 + i},
                        {"commentCount", i % 7},
                        {"viewCount", 1000 * i},
                        {"reactionCount", i % 11},
                        {"totalConnectionCount", 3},
                        {"lastComment",
                         {{"user", {{"_id", "user-" + n}, {"username", "viewer" + n}}},
                          {"payload", {{"message", "Comment on " + n}, {"emoji", "wow"}}},
                          {"created_ts", 1700000000 + i}}},
                        {"connections", connections},
                        {"users", {"user-" + n + "-0", "user-" + n + "-1"}},
                        {"count", {{"lol", i % 5}, {"wow", i % 3}}},
                        {"isBookmarkedByMe", i % 2 == 0},
                        {"meReaction", "lol"},
                        {"source", "youtube"},
                        {"created_ts", 1700000000 + i},
                        {"metaTags", {"360", "vertical3d"}}});
    }
    return feed.dump();
}

// FeedItem::ParseItems of the parsed list (it runs on the main thread in the reply callback); the
// iteration time is the records', and "vs_json_parse" its ratio to engine::JSONNode::Parse of the
// same text measured in the same loop.
void BM_FeedItemParseItems(benchmark::State& state) {
    const std::string text = Feed();
    double records = 0;
    double parse = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine::JSONNode node = engine::JSONNode::Parse(text);
        auto middle = std::chrono::steady_clock::now();
        auto feed = corvalin::FeedItem::ParseItems(node, 500);
        // Keeps the optimizer from dropping the records as unused.
        benchmark::DoNotOptimize(feed);
        // Read while feed and node are still alive, so freeing them counts in neither stage.
        auto end = std::chrono::steady_clock::now();
        double recordSeconds = std::chrono::duration<double>(end - middle).count();
        parse += std::chrono::duration<double>(middle - start).count();
        records += recordSeconds;
        state.SetIterationTime(recordSeconds);
    }
    // A ratio of totals, not a mean of per-iteration ratios: 2 ms of records against 8 ms of
    // parsing gives 0.25.
    state.counters["vs_json_parse"] = parse > 0 ? records / parse : 0;
    // Throughput is JSON text bytes over record-building time alone, as the parse is not in the
    // iteration time.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
// Without UseManualTime the times given to SetIterationTime would not be the ones reported.
BENCHMARK(BM_FeedItemParseItems)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
