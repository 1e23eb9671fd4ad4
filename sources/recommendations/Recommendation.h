// One recommended video as the maker's recommendation service describes it: its id, score and
// title, with a creation time left at its default. Nothing reads it yet: the recommendations
// window works on video items. Any thread: a plain value.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

namespace corvalin {

struct Recommendation {
    Recommendation(std::string id, std::int64_t score, std::string title)
        : Id(std::move(id)), Score(score), Title(std::move(title)) {}

    std::string Id;
    std::int64_t Score = 0;
    std::string Title;
    std::chrono::system_clock::time_point created;
};

}  // namespace corvalin
