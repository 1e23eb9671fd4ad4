// The paging of the rewards tab's two lists, which the server does not page: each load fetches the
// whole list, and the list panel binds at most a page of what is handed to it. Pure; any thread.
#pragma once

#include <utility>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

class BrimtokensListPages {
public:
    static constexpr const char* NOTHING_TO_SHOW = "Nothing to show";
    // The failure of a load without the social facade.
    static constexpr const char* NO_API = "Object reference not set to an instance of an object";

    // The elements from the first one of the 0-based `page` to the end, and the page count (the
    // count over `perPage`, rounded up). An empty list throws engine::Exception "Nothing to show".
    template <typename T>
    static std::pair<std::vector<T>, int> From(std::vector<T> all, int page, int perPage) {
        if (all.empty()) throw engine::Exception(NOTHING_TO_SHOW);
        const int count = static_cast<int>(all.size());
        const int pages = (count + perPage - 1) / perPage;
        const long long first = static_cast<long long>(page < 0 ? 0 : page) * perPage;
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(first < count ? first : count));
        return {std::move(all), pages};
    }

    // Settles a list's load with From(all, page, perPage), or with its failure.
    template <typename T>
    static void Settle(const engine::Promise<std::pair<std::vector<T>, int>>& load, std::vector<T> all, int page,
                       int perPage) {
        try {
            load.Resolve(From(std::move(all), page, perPage));
        } catch (...) {
            load.Reject(std::current_exception());
        }
    }
};

}  // namespace corvalin
