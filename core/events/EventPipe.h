// The typed event bus: each message type has its own list of handlers, and Post calls every handler
// of the message's type synchronously, from the last position of the list to the first (the handler
// registered last first, as long as nothing was unregistered). Main thread only; no lock, no queue.
//
// The bus refers to handlers and does not own them: whoever makes a handler unregisters it before
// destroying it. Register appends (a handler registered twice is called twice); Unregister removes the
// first entry of the handler by moving the last entry into its place, so the order of the others
// changes; unregistering a handler that is not registered does nothing.
//
// Changes during a Post: a handler may unregister itself or others, register handlers, and post
// again (an inner Post runs to its end over the list as it then is). A Post calls each handler that
// was registered when it began at most once, never one registered after it began, and never one
// after it was unregistered. A failure thrown by a handler leaves Post at once, towards the poster.
// Post allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/events/IEventHandler.h"
#include "engine/kernel/MainThread.h"

namespace corvalin {

class EventPipe {
public:
    template <typename T>
    static void Register(IEventHandler<T>* handler);
    template <typename T>
    static void Unregister(IEventHandler<T>* handler);
    template <typename T>
    static void Post(T message);

private:
    // The list of one message type, made on its first use and never destroyed: handlers owned by
    // other static objects (the container's services) unregister while the process exits, after a
    // list made later would have been destroyed.
    template <typename T>
    class HandlerList {
    public:
        static HandlerList& Get() {
            static HandlerList* list = new HandlerList();
            return *list;
        }
        void Register(IEventHandler<T>* handler);
        void Unregister(IEventHandler<T>* handler);
        void Post(const T& message);

    private:
        // Posts of this type running at once, the outermost at bit 0; deeper nesting is a runaway.
        static constexpr unsigned MAX_NESTED_POSTS = 64;

        struct Entry {
            IEventHandler<T>* handler;
            // Bit d set: the Post running at nesting depth d has called this entry, or must not
            // (the entry was registered while it ran).
            std::uint64_t passed;
        };

        std::vector<Entry> _eventHandlers;
        unsigned _runningPosts = 0;
    };
};

template <typename T>
void EventPipe::Register(IEventHandler<T>* handler) {
    HandlerList<T>::Get().Register(handler);
}

template <typename T>
void EventPipe::Unregister(IEventHandler<T>* handler) {
    HandlerList<T>::Get().Unregister(handler);
}

template <typename T>
void EventPipe::Post(T message) {
    HandlerList<T>::Get().Post(message);
}

template <typename T>
void EventPipe::HandlerList<T>::Register(IEventHandler<T>* handler) {
    ENGINE_ASSERT_MAIN_THREAD();
    ENGINE_ASSERT(handler != nullptr, "EventPipe::Register needs a handler");
    std::uint64_t running = _runningPosts == 0 ? 0 : (~std::uint64_t{0} >> (64 - _runningPosts));
    _eventHandlers.push_back({handler, running});
}

template <typename T>
void EventPipe::HandlerList<T>::Unregister(IEventHandler<T>* handler) {
    ENGINE_ASSERT_MAIN_THREAD();
    for (std::size_t i = 0; i < _eventHandlers.size(); ++i) {
        if (_eventHandlers[i].handler == handler) {
            _eventHandlers[i] = _eventHandlers.back();
            _eventHandlers.pop_back();
            return;
        }
    }
}

template <typename T>
void EventPipe::HandlerList<T>::Post(const T& message) {
    ENGINE_ASSERT_MAIN_THREAD();
    ENGINE_ASSERT(_runningPosts < MAX_NESTED_POSTS, "event posts of one type nested more than 64 deep");
    const std::uint64_t bit = std::uint64_t{1} << _runningPosts;
    for (Entry& entry : _eventHandlers) entry.passed &= ~bit;
    ++_runningPosts;
    struct Leave {
        unsigned& count;
        ~Leave() { --count; }
    } leave{_runningPosts};

    for (std::size_t i = _eventHandlers.size(); i-- > 0;) {
        // Handlers removed by an earlier call may have shortened the list below this position.
        if (i >= _eventHandlers.size()) continue;
        Entry& entry = _eventHandlers[i];
        if (entry.passed & bit) continue;
        entry.passed |= bit;
        IEventHandler<T>* handler = entry.handler;  // the call may move the list
        handler->OnEvent(message);
    }
}

}  // namespace corvalin
