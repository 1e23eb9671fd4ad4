/*
 * The constructor opens a channel and starts a thread that blocks on the stream; that thread
 * copies each message into a closure and queues it for the main thread. The closures share one
 * atomic flag with the object and own a copy of the handler, so they can outlive it. Close clears
 * the flag, cancels the call and joins the thread, and the destructor runs the same steps.
 */
#include "rooms/transport/RoomEventsSubscriber.h"

#include <grpcpp/grpcpp.h>

#include "core/async/AsyncManager.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "proto/messaging.grpc.pb.h"

namespace corvalin {

std::shared_ptr<grpc::Channel> RoomEventsSubscriber::OpenChannel(const ServerInfo& endpoint,
                                                                 const std::string& sessionToken) {
    if (endpoint.IsLoopback()) {
        // A call to this machine never goes through a proxy the environment names.
        grpc::ChannelArguments arguments;
        arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
        return grpc::CreateCustomChannel(endpoint.Target(), grpc::InsecureChannelCredentials(), arguments);
    }
    std::shared_ptr<grpc::ChannelCredentials> credentials = grpc::SslCredentials(grpc::SslCredentialsOptions());
    if (!sessionToken.empty()) {
        // The composite adds the token to every call on this channel; an empty token leaves plain
        // TLS with no authorization entry.
        credentials = grpc::CompositeChannelCredentials(credentials, grpc::AccessTokenCredentials(sessionToken));
    }
    return grpc::CreateChannel(endpoint.Target(), credentials);
}

RoomEventsSubscriber::RoomEventsSubscriber(const ServerInfo& endpoint, std::string roomId,
                                           const std::string& sessionToken, EventHandler onEvent, EndHandler onEnded)
    : _roomId(std::move(roomId)),
      _onEvent(std::move(onEvent)),
      _onEnded(std::move(onEnded)),
      _context(std::make_unique<grpc::ClientContext>()),
      _open(std::make_shared<std::atomic<bool>>(true)) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Metadata must be in the context before the call starts, so this comes before the thread is
    // launched.
    if (endpoint.IsLoopback() && !sessionToken.empty()) {
        _context->AddMetadata("authorization", "Bearer " + sessionToken);
    }
    // Started last, when the members Read uses are set. The channel is opened on the constructing
    // thread, as the capture is evaluated before the thread exists.
    _reader = std::thread([this, channel = OpenChannel(endpoint, sessionToken)] { Read(channel); });
}

RoomEventsSubscriber::~RoomEventsSubscriber() {
    Close();
}

// The order matters: with the flag cleared first, the cancelled call reports no end, and without
// the cancel the join could wait as long as the server stays silent. A second call finds nothing
// to join.
void RoomEventsSubscriber::Close() {
    _open->store(false);
    _context->TryCancel();  // thread-safe; a call not yet started is cancelled as it starts
    if (_reader.joinable()) _reader.join();
}

void RoomEventsSubscriber::Read(std::shared_ptr<grpc::Channel> channel) {
    auto stub = messaging::Messaging::NewStub(channel);
    messaging::SubscribeRoomRequest request;
    request.set_roomid(_roomId);
    std::unique_ptr<grpc::ClientReader<messaging::RoomEvent>> reader =
        stub->SubscribeRoomEvents(_context.get(), request);
    // Copies, so the queued actions never reach into this object: they may run after it is gone.
    const std::shared_ptr<std::atomic<bool>> open = _open;
    const EventHandler onEvent = _onEvent;
    messaging::RoomEvent event;
    while (reader->Read(&event)) {
        messaging::DropUndeclaredFields(event);
        AsyncManager::ExecuteOnMainThread([open, onEvent, event] {
            // Checked when the action runs, not when it is queued. Close runs on the same thread,
            // so it cannot slip in between check and call.
            if (open->load() && onEvent) onEvent(event);
        });
        event.Clear();
    }
    // Read returns false for a normal end, a failure and a cancel alike; only Finish tells them
    // apart.
    const grpc::Status status = reader->Finish();
    if (!open->load() || !_onEnded) return;
    // Code 14 with the message "no route" becomes "14 no route".
    const std::string text = status.ok() ? std::string("OK")
                                         : std::to_string(static_cast<int>(status.error_code())) + " " +
                                               engine::Clip(status.error_message(), 256);
    AsyncManager::ExecuteOnMainThread([open, onEnded = _onEnded, text] {
        if (open->load()) onEnded(text);
    });
}

}  // namespace corvalin
