// Reads one room's event stream (Messaging.SubscribeRoomEvents) from the messaging service and hands
// each event, in arrival order, to a handler on the main thread. The call runs on the subscriber's
// own thread from construction until the stream ends or Close.
//
// The endpoint decides the channel: plaintext only to this machine, TLS with the system's roots
// anywhere else. The session token travels as the call's credentials ("authorization: Bearer ...";
// on a plaintext loopback channel as that call metadata, since gRPC attaches credentials to secure
// channels only) and is never logged nor put in an error text. Each event is taken over without the
// fields its schema does not declare.
//
// Threads: construct, Close and destroy on the main thread; `onEvent` and `onEnded` run there, from
// AsyncManager's queue. Close cancels the call, waits for the reader thread and drops events queued
// but not yet handled: nothing is called after it returns.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "proto/MessagingMessages.h"
#include "rooms/model/ServerInfo.h"

namespace grpc {
class Channel;
class ClientContext;
}  // namespace grpc

namespace corvalin {

class RoomEventsSubscriber {
public:
    using EventHandler = std::function<void(const messaging::RoomEvent& roomEvent)>;
    // The stream ended by itself: "OK" when the server closed it, else the status (code and the
    // server's message, clipped).
    using EndHandler = std::function<void(const std::string& status)>;

    RoomEventsSubscriber(const ServerInfo& endpoint, std::string roomId, const std::string& sessionToken,
                         EventHandler onEvent, EndHandler onEnded = {});
    ~RoomEventsSubscriber();
    RoomEventsSubscriber(const RoomEventsSubscriber&) = delete;
    RoomEventsSubscriber& operator=(const RoomEventsSubscriber&) = delete;

    void Close();
    const std::string& roomId() const { return _roomId; }

    // Plaintext to a loopback endpoint, TLS with the token as call credentials otherwise.
    static std::shared_ptr<grpc::Channel> OpenChannel(const ServerInfo& endpoint, const std::string& sessionToken);

private:
    void Read(std::shared_ptr<grpc::Channel> channel);

    std::string _roomId;
    EventHandler _onEvent;
    EndHandler _onEnded;
    std::unique_ptr<grpc::ClientContext> _context;
    // Cleared by Close; queued handlers check it before they run.
    std::shared_ptr<std::atomic<bool>> _open;
    std::thread _reader;
};

}  // namespace corvalin
