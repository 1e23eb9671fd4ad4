// A room's queue of videos, supplied by whoever runs the room; the room's video list and the video
// chooser read and change it. Main thread only: callbacks run there, synchronously inside the change.
#pragma once

#include <functional>
#include <memory>

#include "engine/kernel/Event.h"
#include "rooms/model/SharedVideoItemDescription.h"

namespace corvalin {

class IVideoQueue {
public:
    virtual ~IVideoQueue() = default;

    virtual int Count() const = 0;
    // `callback` runs after every change of the queue; the token removes it.
    virtual engine::EventToken AddOnQueueChanged(std::function<void()> callback) = 0;
    virtual void RemoveOnQueueChanged(engine::EventToken token) = 0;
    virtual std::shared_ptr<SharedVideoItemDescription> GetVideo(int index) const = 0;
    virtual void Add(std::shared_ptr<SharedVideoItemDescription> video) = 0;
    virtual void Remove(int index) = 0;
};

}  // namespace corvalin
