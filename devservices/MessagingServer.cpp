/*
 * Runs a gRPC server with chat rooms and a health check. The rooms are filled from a fixture when
 * the server object is made, and are then shared by all calls and by the host's own Publish. Each
 * room keeps a log of events: publishing appends to it and wakes the open streams, and each stream
 * sends the log from its start and then waits for more. One mutex guards all rooms, and one
 * condition variable announces both new events and the stop. Rooms belong to the object and not to
 * a run, so they outlast Stop and a later Start.
 */
#include "devservices/MessagingServer.h"

#include <grpcpp/grpcpp.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "proto/MessagingMessages.h"
#include "proto/health.grpc.pb.h"
#include "proto/messaging.grpc.pb.h"

namespace devservices {

namespace msg = corvalin::messaging;
using grpc::ServerContext;
using grpc::Status;
using grpc::StatusCode;

// The rooms and their events, shared by every call.
class MessagingServer::Rooms {
public:
    // The log in "events" only grows, and rooms are not removed. The streams rely on both: they
    // remember a position in the log and look their room up again by id.
    struct Room {
        msg::RoomInfo info;
        std::string admin;
        std::vector<std::string> whitelist;
        std::vector<msg::RoomEvent> events;
    };

    mutable std::mutex lock;
    // Shared by the streams of all rooms, so a wake-up does not say which room changed; each
    // stream checks its own log again.
    std::condition_variable changed;
    bool stopping = false;
    int openStreams = 0;
    // The map sorts by id, so the order of creation is kept here for the paged list. An id must go
    // into both or neither.
    std::vector<std::string> order;  // room ids as created
    std::map<std::string, Room> rooms;

    // Takes no lock, because the constructor calls it before any server thread exists. A missing
    // file, text that does not parse or a document without a "rooms" array leaves the server with
    // no rooms and is not an error.
    void Load(const Fixtures& fixtures) {
        const auto text = fixtures.Read("messaging/rooms.json");
        if (!text) return;
        // With exceptions turned off, a parse failure gives a discarded value, which the is_object
        // test then turns away.
        const auto data = nlohmann::json::parse(*text, nullptr, false);
        if (!data.is_object() || !data.contains("rooms") || !data["rooms"].is_array()) return;
        for (const auto& entry : data["rooms"]) {
            Room room;
            room.info.set_roomid(entry.value("roomId", ""));
            room.info.set_title(entry.value("title", ""));
            // Set only when the fixture has one, because the mutable accessor alone would mark the
            // preview as present.
            if (entry.contains("preview")) room.info.mutable_preview()->set_url(entry.value("preview", ""));
            room.info.set_type(entry.value("type", "") == "VIDEO" ? msg::VIDEO : msg::TYPE_UNKNOWN);
            const std::string privacy = entry.value("privacy", "");
            room.info.set_privacy(privacy == "PUBLIC"    ? msg::PUBLIC
                                  : privacy == "PRIVATE" ? msg::PRIVATE
                                                         : msg::PRIVACY_UNKNOWN);
            room.admin = entry.value("admin", "");
            room.whitelist = entry.value("whitelist", std::vector<std::string>{});
            for (const auto& fixture : entry.value("events", nlohmann::json::array())) {
                msg::RoomEvent event;
                event.set_timestamp(fixture.value("timestamp", std::int64_t{0}));
                event.mutable_author()->set_userid(fixture.value("author", ""));
                event.mutable_author()->set_provider(msg::UserInfo::CORVALIN);
                const std::string kind = fixture.value("event", "");
                // Joins and parts carry no data here: calling the mutable accessor is enough to
                // mark the field as present, which GetRoomInfo later tests. An unknown kind leaves
                // an event with just its time and author.
                if (kind == "join") {
                    event.mutable_joinevent();
                } else if (kind == "part") {
                    event.mutable_partevent();
                } else if (kind == "raw") {
                    // The text is wrapped in a RawMessage and serialised, because the event
                    // carries the payload as bytes.
                    msg::RawMessage payload;
                    payload.set_textmessage(fixture.value("text", ""));
                    const msg::Bytes bytes = msg::Serialize(payload);
                    event.mutable_rawevent()->set_rawmessage(std::string(bytes.begin(), bytes.end()));
                }
                room.events.push_back(std::move(event));
            }
            // A room without an id is skipped, and of two rooms with the same id the first wins.
            // This keeps the order list free of duplicates.
            if (room.info.roomid().empty() || rooms.count(room.info.roomid())) continue;
            order.push_back(room.info.roomid());
            rooms.emplace(room.info.roomid(), std::move(room));
        }
    }

    // Returns false for an unknown room and stores nothing. The notice goes out after the lock is
    // released, so that woken streams do not run straight into it, and to all waiters, since a
    // single one might belong to another room.
    bool Append(const std::string& roomId, const msg::RoomEvent& event) {
        {
            std::lock_guard<std::mutex> guard(lock);
            auto room = rooms.find(roomId);
            if (room == rooms.end()) return false;
            room->second.events.push_back(event);
        }
        changed.notify_all();
        return true;
    }
};

namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

using Authorize = std::function<std::optional<std::string>(const std::string&)>;

// The caller's user id from the call's bearer token.
std::optional<std::string> Caller(const ServerContext& context, const Authorize& authorize) {
    const auto& metadata = context.client_metadata();
    auto found = metadata.find("authorization");
    if (found == metadata.end()) return std::nullopt;
    // gRPC's string reference need not end in a null character, so the copy takes its length
    // explicitly.
    const std::string value(found->second.data(), found->second.size());
    constexpr std::string_view BEARER = "Bearer ";
    if (value.size() <= BEARER.size() || value.compare(0, BEARER.size(), BEARER) != 0) return std::nullopt;
    const std::string token = value.substr(BEARER.size());
    if (!authorize) return std::string("anonymous");
    return authorize(token);
}

const Status UNAUTHENTICATED(StatusCode::UNAUTHENTICATED, "a session token is required");

class MessagingService final : public msg::Messaging::Service {
public:
    MessagingService(std::shared_ptr<MessagingServer::Rooms> rooms, Authorize authorize)
        : _rooms(std::move(rooms)), _authorize(std::move(authorize)) {}

    Status CreateRoom(ServerContext* context, const msg::CreateRoomRequest* request,
                      msg::CreateRoomResponse*) override {
        auto caller = Caller(*context, _authorize);
        if (!caller) return UNAUTHENTICATED;
        const std::string& id = request->info().roomid();
        if (id.empty()) return Status(StatusCode::INVALID_ARGUMENT, "the room needs an id");
        // The lock is held from the test to the insertion, so of two calls creating the same id at
        // once, one gets ALREADY_EXISTS.
        std::lock_guard<std::mutex> guard(_rooms->lock);
        if (_rooms->rooms.count(id)) return Status(StatusCode::ALREADY_EXISTS, "the room exists");
        MessagingServer::Rooms::Room room;
        room.info = request->info();
        room.admin = *caller;
        room.whitelist.assign(request->whitelist().begin(), request->whitelist().end());
        _rooms->order.push_back(id);
        _rooms->rooms.emplace(id, std::move(room));
        return Status::OK;
    }

    Status UpdateWhitelist(ServerContext* context, const msg::UpdateWhitelistRequest* request,
                           msg::UpdateWhitelistResponse* reply) override {
        if (!Caller(*context, _authorize)) return UNAUTHENTICATED;
        std::lock_guard<std::mutex> guard(_rooms->lock);
        auto room = _rooms->rooms.find(request->roomid());
        if (room == _rooms->rooms.end()) return Status(StatusCode::NOT_FOUND, "no such room");
        auto& whitelist = room->second.whitelist;
        // Members already listed are skipped, and the reply holds the whole list: [a, b] with the
        // new members [b, c] gives [a, b, c].
        for (const auto& member : request->newmembers()) {
            if (std::find(whitelist.begin(), whitelist.end(), member) == whitelist.end()) whitelist.push_back(member);
        }
        for (const auto& member : whitelist) reply->add_whitelist(member);
        return Status::OK;
    }

    Status GetRoomInfo(ServerContext* context, const msg::GetRoomInfoRequest* request,
                       msg::GetRoomInfoResponse* reply) override {
        if (!Caller(*context, _authorize)) return UNAUTHENTICATED;
        std::lock_guard<std::mutex> guard(_rooms->lock);
        auto found = _rooms->rooms.find(request->roomid());
        if (found == _rooms->rooms.end()) return Status(StatusCode::NOT_FOUND, "no such room");
        const auto& room = found->second;
        *reply->mutable_info() = room.info;
        reply->mutable_admin()->set_userid(room.admin);
        reply->mutable_admin()->set_provider(msg::UserInfo::CORVALIN);
        // Members: who joined and has not left since, in order of joining.
        std::vector<std::string> members;
        // Membership is not stored but replayed from the log. Join A, join B, part A, join A gives
        // [B, A]; a second join without a part keeps the first place.
        for (const auto& event : room.events) {
            const std::string& id = event.author().userid();
            auto at = std::find(members.begin(), members.end(), id);
            if (event.has_joinevent() && at == members.end()) members.push_back(id);
            if (event.has_partevent() && at != members.end()) members.erase(at);
        }
        for (const auto& id : members) {
            auto* member = reply->add_members();
            member->set_userid(id);
            member->set_provider(msg::UserInfo::CORVALIN);
        }
        for (const auto& id : room.whitelist) reply->add_whitelist(id);
        return Status::OK;
    }

    Status GetRoomsList(ServerContext* context, const msg::GetRoomsListRequest* request,
                        msg::GetRoomsListResponse* reply) override {
        if (!Caller(*context, _authorize)) return UNAUTHENTICATED;
        std::lock_guard<std::mutex> guard(_rooms->lock);
        const auto total = static_cast<std::int64_t>(_rooms->order.size());
        // The skip is held between 0 and the total, and a limit of 0 or less means no limit. With
        // 5 rooms, skip 3 and limit 10 give the last two ids, and the total count is still 5.
        const std::int64_t skip = std::clamp<std::int64_t>(request->skip(), 0, total);
        const std::int64_t limit = request->limit() > 0 ? request->limit() : total;
        for (std::int64_t i = skip; i < total && i - skip < limit; ++i) reply->add_roomsids(_rooms->order[i]);
        reply->set_totalcount(total);
        return Status::OK;
    }

    Status SubscribeRoomEvents(ServerContext* context, const msg::SubscribeRoomRequest* request,
                               grpc::ServerWriter<msg::RoomEvent>* writer) override {
        if (!Caller(*context, _authorize)) return UNAUTHENTICATED;
        // The lock is held throughout except while writing and waiting, so the checks, the stream
        // count and the position always see a settled state.
        std::unique_lock<std::mutex> guard(_rooms->lock);
        if (!_rooms->rooms.count(request->roomid())) return Status(StatusCode::NOT_FOUND, "no such room");
        ++_rooms->openStreams;
        std::size_t sent = 0;
        while (!_rooms->stopping && !context->IsCancelled()) {
            const auto& events = _rooms->rooms.at(request->roomid()).events;
            if (sent < events.size()) {
                // The event is copied because the log may grow, and so move in memory, as soon as
                // the lock is released.
                const msg::RoomEvent event = events[sent++];
                // Write can block on a slow client; holding the lock through it would stall every
                // other call.
                guard.unlock();
                const bool written = writer->Write(event);
                guard.lock();
                if (!written) break;
                // Goes back to the log without waiting, so an event added during the write is
                // found even though its notice came when this stream was not listening.
                continue;
            }
            // Woken by a new event or the stop; the time-out notices a cancelled call.
            _rooms->changed.wait_for(guard, std::chrono::milliseconds(20));
        }
        --_rooms->openStreams;
        return _rooms->stopping ? Status(StatusCode::UNAVAILABLE, "the server is stopping") : Status::OK;
    }

    Status PublishRawEvent(ServerContext* context, const msg::PublishRawEventRequest* request,
                           msg::PublishRawEventResponse*) override {
        auto caller = Caller(*context, _authorize);
        if (!caller) return UNAUTHENTICATED;
        msg::RoomEvent event;
        // Time and author are set by the server, so a client cannot choose them; the request
        // supplies just the room and the payload.
        event.set_timestamp(NowMs());
        event.mutable_author()->set_userid(*caller);
        event.mutable_author()->set_provider(msg::UserInfo::CORVALIN);
        *event.mutable_rawevent() = request->rawevent();
        if (!_rooms->Append(request->roomid(), event)) return Status(StatusCode::NOT_FOUND, "no such room");
        return Status::OK;
    }

private:
    std::shared_ptr<MessagingServer::Rooms> _rooms;
    Authorize _authorize;
};

class HealthService final : public msg::Health::Service {
public:
    Status Check(ServerContext*, const msg::HealthCheckRequest* request, msg::HealthCheckResponse* reply) override {
        // An empty name asks about the server as a whole and is answered like the two known
        // services.
        if (!request->service().empty() && request->service() != msg::Messaging::service_full_name() &&
            request->service() != msg::Health::service_full_name()) {
            return Status(StatusCode::NOT_FOUND, "unknown service");
        }
        reply->set_status(msg::HealthCheckResponse::SERVING);
        return Status::OK;
    }
};

}  // namespace

// Members are destroyed in reverse order, so the server goes before the two services it holds
// plain pointers to. Keep it last.
struct MessagingServer::Running {
    std::unique_ptr<MessagingService> messaging;
    std::unique_ptr<HealthService> health;
    std::unique_ptr<grpc::Server> server;
};

MessagingServer::MessagingServer(Options options)
    : _options(std::move(options)), _rooms(std::make_shared<Rooms>()) {
    _rooms->Load(Fixtures(_options.dataDir));
}

MessagingServer::~MessagingServer() {
    Stop();
}

// Calling it while running returns the current port. The builder reports the port really bound,
// which matters if the options ask for port 0 and the system picks one. A failure throws before
// _running is set, so the object still counts as stopped.
int MessagingServer::Start() {
    if (_running) return _port;
    auto running = std::make_unique<Running>();
    running->messaging = std::make_unique<MessagingService>(_rooms, _options.authorize);
    running->health = std::make_unique<HealthService>();
    grpc::ServerBuilder builder;
    int port = 0;
    builder.AddListeningPort(_options.host + ":" + std::to_string(_options.port), grpc::InsecureServerCredentials(),
                             &port);
    builder.RegisterService(running->messaging.get());
    builder.RegisterService(running->health.get());
    running->server = builder.BuildAndStart();
    if (!running->server || port == 0) {
        throw std::runtime_error("messaging stand-in: cannot listen on " + _options.host + ":" +
                                 std::to_string(_options.port));
    }
    {
        std::lock_guard<std::mutex> guard(_rooms->lock);
        // Stop leaves the flag set; without this reset, streams of a second run would end at once
        // with UNAVAILABLE.
        _rooms->stopping = false;
    }
    _port = port;
    _running = std::move(running);
    return _port;
}

// The flag is set and the streams are woken before Shutdown, so they can finish by themselves.
// Calls still open after five seconds are cancelled, and Wait returns once all handlers are done,
// which must come before the services are freed. A second call does nothing, so the destructor may
// follow an explicit Stop.
void MessagingServer::Stop() {
    if (!_running) return;
    {
        std::lock_guard<std::mutex> guard(_rooms->lock);
        _rooms->stopping = true;
    }
    _rooms->changed.notify_all();
    _running->server->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(5));
    _running->server->Wait();
    _running.reset();
}

// Unlike PublishRawEvent, this stores the event as given, with the host's own time and author, and
// needs no running server: later subscribers get it from the log.
bool MessagingServer::Publish(const std::string& roomId, const msg::RoomEvent& event) {
    return _rooms->Append(roomId, event);
}

int MessagingServer::openStreams() const {
    std::lock_guard<std::mutex> guard(_rooms->lock);
    return _rooms->openStreams;
}

}  // namespace devservices
