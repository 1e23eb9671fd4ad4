/*
 * Holds one pair of page callbacks until a result settles them, then answers from the stored
 * outcome.
 */
#include "gallery/localvideo/LocalVideoPageLoad.h"

#include <utility>

namespace corvalin {

void LocalVideoPageLoad::Load(const PaginatedMenuBase::PageLoaded& onSuccess,
                              const PaginatedMenuBase::PageFailed& onFailure) {
    // Succeed clears the error and Fail clears _loaded, so at most one of the two states holds.
    if (_error) {
        if (onFailure) onFailure(*_error);
    } else if (_loaded) {
        if (onSuccess) onSuccess();
    } else {
        _onLoading = onSuccess;
        _onLoadingFailed = onFailure;
    }
}

void LocalVideoPageLoad::Succeed() {
    _loaded = true;
    _error.reset();
    _onLoadingFailed = nullptr;
    // The callback is taken out before it runs, so it runs only once even if it calls Load again.
    if (PaginatedMenuBase::PageLoaded waiting = std::exchange(_onLoading, nullptr)) waiting();
}

void LocalVideoPageLoad::Fail(const std::string& error) {
    _loaded = false;
    _error = error;
    _onLoading = nullptr;
    if (PaginatedMenuBase::PageFailed waiting = std::exchange(_onLoadingFailed, nullptr)) waiting(error);
}

}  // namespace corvalin
