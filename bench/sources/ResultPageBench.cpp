#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <nlohmann/json.hpp>

#include "core/util/StringExtensions.h"
#include "devservices/YoutubeWebService.h"
#include "sources/youtube/YoutubeRequests.h"

namespace {

using devservices::YoutubeWebService;
using Items = corvalin::YoutubeRequests::Items;

constexpr std::size_t PAGE_BYTES = 1 << 20;

std::vector<YoutubeWebService::Video> Videos(int count) {
    std::vector<YoutubeWebService::Video> videos;
    for (int i = 0; i < count; ++i) {
        videos.push_back({"v" + std::to_string(1000000000 + i), "Cats & Dogs in 360, part " + std::to_string(i)});
    }
    return videos;
}

// A page of about 1 MB in the form `page` makes: as many videos as fit.
template <typename Page>
std::string AboutOneMegabyte(Page page) {
    const std::size_t one = page(Videos(2)).size() - page(Videos(1)).size();
    return page(Videos(static_cast<int>(PAGE_BYTES / one)));
}

// What a bare PCRE2 JIT search does for the same pattern: every match's group offsets, nothing more.
std::size_t BareFindAll(pcre2_code* code, pcre2_match_data* match, const std::string& text,
                        std::vector<std::pair<PCRE2_SIZE, PCRE2_SIZE>>* groups) {
    groups->clear();
    PCRE2_SIZE start = 0;
    auto subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    while (pcre2_jit_match(code, subject, text.size(), start, 0, match, nullptr) > 0) {
        PCRE2_SIZE* vector = pcre2_get_ovector_pointer(match);
        groups->emplace_back(vector[2], vector[3]);
        groups->emplace_back(vector[4], vector[5]);
        start = vector[1] > vector[0] ? vector[1] : vector[0] + 1;
    }
    return groups->size() / 2;
}

double Seconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// ParseVideos on a 1 MB link page for a count of links (the argument: 100, what the grids ask, or
// 0 for every link on the page); the iteration time is ParseVideos', and "vs_bare_find_all" its
// ratio to a bare PCRE2 JIT find-all of the same pattern over the whole page, measured in the same
// loop (goal: at most 1.3). ParseVideos stops at its count; for every link it also builds an item
// per link, which the bare search does not.
void BM_ParseVideosLinkPage(benchmark::State& state) {
    const std::string page = AboutOneMegabyte([](const auto& videos) { return YoutubeWebService::LinkPage(videos); });
    const auto count = state.range(0) > 0 ? static_cast<std::int32_t>(state.range(0)) : std::numeric_limits<std::int32_t>::max();
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(corvalin::YoutubeRequests::SEARCH_PATTERN),
                                     PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr);
    if (!code || pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) != 0) {
        state.SkipWithError("no PCRE2 JIT");
        pcre2_code_free(code);
        return;
    }
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(code, nullptr);
    std::vector<std::pair<PCRE2_SIZE, PCRE2_SIZE>> groups;
    double parse = 0;
    double bare = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Items items;
        corvalin::YoutubeRequests::ParseVideos(page, &items, count);
        const std::size_t parsed = items.size();
        items = {};
        auto middle = std::chrono::steady_clock::now();
        found = BareFindAll(code, match, page, &groups);
        benchmark::DoNotOptimize(groups.data());
        auto end = std::chrono::steady_clock::now();
        if (parsed != std::min<std::size_t>(found, static_cast<std::size_t>(count))) {
            state.SkipWithError("ParseVideos and the bare search disagree");
            break;
        }
        parse += Seconds(start, middle);
        bare += Seconds(middle, end);
        state.SetIterationTime(Seconds(start, middle));
    }
    pcre2_match_data_free(match);
    pcre2_code_free(code);
    state.counters["links"] = static_cast<double>(found);
    state.counters["vs_bare_find_all"] = bare > 0 ? parse / bare : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ParseVideosLinkPage)->Arg(100)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

// ParseVideos on a 1 MB page whose embedded data is nearly all of it, as on the service's own
// pages; the iteration time is ParseVideos', and "vs_json_parse" its ratio to nlohmann parsing the
// embedded block alone, cut out beforehand, in the same loop (goal: at most 1.3).
void BM_ParseVideosEmbeddedPage(benchmark::State& state) {
    const std::string page =
        AboutOneMegabyte([](const auto& videos) { return YoutubeWebService::EmbeddedPage(videos); });
    std::string block = corvalin::StringExtensions::GetTextBetweenKeywords(
        page, 0, corvalin::YoutubeRequests::EMBEDDED_DATA_BEGIN, corvalin::YoutubeRequests::EMBEDDED_DATA_END);
    block.erase(block.find_last_of('}') + 1);
    std::size_t expected = 0;
    for (std::size_t at = block.find("\"videoId\""); at != std::string::npos; at = block.find("\"videoId\"", at + 1)) {
        ++expected;
    }
    double parse = 0;
    double json = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Items items;
        corvalin::YoutubeRequests::ParseVideos(page, &items, std::numeric_limits<std::int32_t>::max());
        const std::size_t parsed = items.size();
        items = {};
        auto middle = std::chrono::steady_clock::now();
        {
            // Freed inside the measure, as ParseVideos frees its own tree.
            nlohmann::json data = nlohmann::json::parse(block);
            benchmark::DoNotOptimize(data);
        }
        auto end = std::chrono::steady_clock::now();
        if (parsed != expected) {
            state.SkipWithError("ParseVideos missed videos");
            break;
        }
        parse += Seconds(start, middle);
        json += Seconds(middle, end);
        state.SetIterationTime(Seconds(start, middle));
    }
    state.counters["videos"] = static_cast<double>(expected);
    state.counters["vs_json_parse"] = json > 0 ? parse / json : 0;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ParseVideosEmbeddedPage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
