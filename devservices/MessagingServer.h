// The stand-in for the maker's messaging service: the Messaging and Health gRPC services on
// 127.0.0.1 (any free port by default), over plaintext, with rooms from messaging/rooms.json in the
// fixtures. A room's event stream sends the room's stored events, then every event published into
// the room, until the client cancels the call or the server stops. The other calls create rooms,
// change whitelists, read a room's information, page the room ids and publish raw payloads, all kept
// in memory for the server's life.
//
// Every Messaging call must carry "authorization: Bearer TOKEN" whose token `authorize` accepts (it
// gives the caller's user id); others end UNAUTHENTICATED. Tokens are never logged.
//
// Thread: Start, Stop and the test hooks from any one thread; calls run on gRPC's threads and reach
// the rooms under the server's lock.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "devservices/Fixtures.h"

namespace corvalin::messaging {
class RoomEvent;
}

namespace devservices {

class MessagingServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: any free port
        std::string dataDir = Fixtures::DefaultDataDir();
        // The caller's user id for a session token, nothing for a token the server does not know.
        std::function<std::optional<std::string>(const std::string& token)> authorize;
    };

    explicit MessagingServer(Options options);
    ~MessagingServer();
    MessagingServer(const MessagingServer&) = delete;
    MessagingServer& operator=(const MessagingServer&) = delete;

    // Binds and starts serving; returns the port. Throws std::runtime_error when it cannot bind.
    int Start();
    // Ends every open stream and stops; waits for the calls under way.
    void Stop();
    int port() const { return _port; }

    // Test hooks: appends an event to a room (sent to its open streams); false for an unknown room.
    bool Publish(const std::string& roomId, const corvalin::messaging::RoomEvent& event);
    // The event streams open now.
    int openStreams() const;

    class Rooms;

private:
    Options _options;
    std::shared_ptr<Rooms> _rooms;
    struct Running;
    std::unique_ptr<Running> _running;
    int _port = 0;
};

}  // namespace devservices
