// The comments of every comment point of a port's slides, each delivered as the pair (point, its
// comments). A point's comments are fetched from the photo service once and kept for the run, so
// switching between the slides of a port, or opening it again, sends no further requests; comments
// added on the service later are not seen before the next run. The cache only grows: an entry is
// never replaced or refreshed.
//
// A fetch asks for every uncached point at once, one request each, and resolves with the pairs in
// slide order and then point order once all have arrived; one failed request rejects the fetch,
// while the points that did arrive stay cached, so the next fetch asks only for the missing ones.
// Fetches that overlap share the request already under way for a point id (so do two points of one
// port with the same id): each point id is asked for once at a time, and the first pair stored
// for an id is the one every later fetch gets. Skip and Limit of the arguments play no part.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/IDataSource.h"
#include "engine/async/Promise.h"

namespace corvalin {

class CommentInfo;
class CommentPointInfo;
class PortInfo;
class SlideInfo;
class VimblaApi;

class PointCommentsFetchArgs : public IDataSourceFetchArgs {
public:
    explicit PointCommentsFetchArgs(std::shared_ptr<PortInfo> port) : _port(std::move(port)) {}

    int Skip() const override { return _skip; }
    int Limit() const override { return _limit; }
    void SetSkip(int skip) { _skip = skip; }
    void SetLimit(int limit) { _limit = limit; }
    // The port whose points are wanted; may be null.
    const std::shared_ptr<PortInfo>& Port() const { return _port; }

private:
    int _skip = 0;
    int _limit = 0;
    std::shared_ptr<PortInfo> _port;
};

// One point and its comments, both shared with the cache.
using PointComments = std::pair<std::shared_ptr<CommentPointInfo>, std::vector<std::shared_ptr<CommentInfo>>>;

class PointCommentsDataSource : public IDataSource<PointCommentsFetchArgs, PointComments> {
public:
    explicit PointCommentsDataSource(std::shared_ptr<VimblaApi> client);

    bool TryGetFromCache(const std::string& id, PointComments& element) const override;
    // With no port, or a port without slides, resolves at once with nothing and sends nothing.
    engine::Promise<std::vector<PointComments>> Fetch(const PointCommentsFetchArgs& args) override;

    // The one empty slide that stands in for a missing port or a port without slides.
    static const std::vector<std::shared_ptr<SlideInfo>>& EmptySlides();

private:
    engine::Promise<PointComments> FetchPoint(const std::shared_ptr<CommentPointInfo>& point);

    struct State {
        std::map<std::string, PointComments> cache;
        // Requests under way, by point id; an entry leaves when its request settles.
        std::map<std::string, engine::Promise<PointComments>> pending;
    };

    std::shared_ptr<VimblaApi> _client;
    // Shared with the replies' handlers, which may come after the source is gone.
    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace corvalin
