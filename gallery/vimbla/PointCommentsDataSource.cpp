/*
 * Gathers the comments of a port's points by turning each point into a promise and joining them.
 * FetchPoint answers from the cache first, then from a request already under way, and only then
 * asks the client. The cache and the pending map sit in one shared State that the reply handlers
 * update.
 */
#include "gallery/vimbla/PointCommentsDataSource.h"

#include "core/async/PromiseExt.h"
#include "engine/kernel/MainThread.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaApi.h"

namespace corvalin {

using engine::Promise;

PointCommentsDataSource::PointCommentsDataSource(std::shared_ptr<VimblaApi> client) : _client(std::move(client)) {}

const std::vector<std::shared_ptr<SlideInfo>>& PointCommentsDataSource::EmptySlides() {
    static const std::vector<std::shared_ptr<SlideInfo>> slides{std::make_shared<SlideInfo>()};
    return slides;
}

// On a miss the element is left untouched.
bool PointCommentsDataSource::TryGetFromCache(const std::string& id, PointComments& element) const {
    auto entry = _state->cache.find(id);
    if (entry == _state->cache.end()) return false;
    element = entry->second;
    return true;
}

Promise<std::vector<PointComments>> PointCommentsDataSource::Fetch(const PointCommentsFetchArgs& args) {
    ENGINE_ASSERT_MAIN_THREAD();
    const std::shared_ptr<PortInfo>& port = args.Port();
    const auto& slides = port && port->Slides() ? *port->Slides() : EmptySlides();
    std::vector<Promise<PointComments>> points;
    for (const auto& slide : slides) {
        // Null slides, slides without a comment list and null points are skipped, so they add no
        // entry to the result.
        if (!slide || !slide->Points() || !slide->Points()->Comments()) continue;
        for (const auto& point : *slide->Points()->Comments()) {
            if (point) points.push_back(FetchPoint(point));
        }
    }
    return PromiseExt::All(std::move(points));
}

Promise<PointComments> PointCommentsDataSource::FetchPoint(const std::shared_ptr<CommentPointInfo>& point) {
    PointComments cached;
    if (TryGetFromCache(point->Id(), cached)) return Promise<PointComments>::Resolved(std::move(cached));
    if (auto pending = _state->pending.find(point->Id()); pending != _state->pending.end()) return pending->second;

    const std::string id = point->Id();
    Promise<PointComments> result;
    // Registered before the request is sent, so a reply that settles at once still finds the entry
    // to erase.
    _state->pending.emplace(id, result);
    std::shared_ptr<State> state = _state;
    _client->RequestPointComments(id).Done(
        [state, id, point, result](const std::vector<std::shared_ptr<CommentInfo>>& comments) {
            // Erased before the promise settles, so a handler that fetches again meets the cache
            // or, after a failure, sends a new request.
            state->pending.erase(id);
            // The first pair stored for an id stays; emplace keeps an existing entry.
            auto entry = state->cache.emplace(id, PointComments{point, comments}).first;
            // Resolves with the stored pair, whose point record may be an earlier one with the
            // same id.
            result.Resolve(entry->second);
        },
        [state, id, result](const std::exception_ptr& error) {
            state->pending.erase(id);
            result.Reject(error);
        });
    return result;
}

}  // namespace corvalin
