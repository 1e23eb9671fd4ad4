#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "net/v4/User.h"

namespace {

// 1,000 users as the recommendations path sends them, each with its details and two followed users.
std::string Users() {
    nlohmann::json users = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        std::string id = "user-" + std::to_string(i);
        users.push_back({{"id", id},
                         {"displayName", "Viewer number " + std::to_string(i)},
                         {"achievements", {"early-bird", "critic"}},
                         {"userInfo",
                          {{"firstName", "First" + std::to_string(i)},
                           {"lastName", "Last" + std::to_string(i)},
                           {"status", "watching something in 360"},
                           {"followed", {{{"id", id + "-a"}}, {{"id", id + "-b"}}}},
                           {"unknownKey", {1, 2, 3}}}}});
    }
    return users.dump();
}

// User.ParseItems of the list; the iteration time is the mapper's, and "vs_nlohmann" its ratio to a
// plain nlohmann-json parse of the same text measured in the same loop.
void BM_UserParseItems(benchmark::State& state) {
    const std::string text = Users();
    double mapper = 0;
    double plain = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed);
        auto middle = std::chrono::steady_clock::now();
        auto users = corvalin::Data::V4::Generated::User::ParseItems(text);
        benchmark::DoNotOptimize(users);
        auto end = std::chrono::steady_clock::now();
        double mapperSeconds = std::chrono::duration<double>(end - middle).count();
        plain += std::chrono::duration<double>(middle - start).count();
        mapper += mapperSeconds;
        state.SetIterationTime(mapperSeconds);
    }
    state.counters["vs_nlohmann"] = plain > 0 ? mapper / plain : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UserParseItems)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
