// The page loads of a local video list that wait for the search's first result: before it, only
// the last load asked for is kept (a new one replaces it); the result completes it, and every load
// after it completes at once, with success or with the result's parse error. A later result
// settles it again. Main thread only.
#pragma once

#include <optional>
#include <string>

#include "ui/menus/PaginatedMenuBase.h"

namespace corvalin {

class LocalVideoPageLoad {
public:
    void Load(const PaginatedMenuBase::PageLoaded& onSuccess, const PaginatedMenuBase::PageFailed& onFailure);
    // The result was read: the waiting load succeeds.
    void Succeed();
    // The result could not be read: the waiting load fails with `error`.
    void Fail(const std::string& error);

    bool loaded() const { return _loaded; }
    bool failed() const { return _error.has_value(); }

private:
    bool _loaded = false;
    std::optional<std::string> _error;
    PaginatedMenuBase::PageLoaded _onLoading;
    PaginatedMenuBase::PageFailed _onLoadingFailed;
};

}  // namespace corvalin
