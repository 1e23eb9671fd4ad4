#include "app/RoomDemo.h"

#include <chrono>
#include <memory>
#include <thread>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "devservices/DevServer.h"
#include "devservices/MessagingServer.h"
#include "engine/kernel/Runtime.h"
#include "net/request/INetworkingManager.h"
#include "rooms/events/RoomEvents.h"
#include "rooms/model/RoomsConstants.h"
#include "rooms/transport/RoomEventsSubscriber.h"

namespace corvalin::host {
namespace {

// The room joined last: its dispatcher and its stream. The stream goes first, so no event is handed
// to a dispatcher that is gone.
struct JoinedRoom {
    std::unique_ptr<RoomEvents> events;
    std::unique_ptr<RoomEventsSubscriber> subscriber;
    ~JoinedRoom() { subscriber.reset(); }
};

// Owned by the host (through a watcher); the engine's reset, which the host runs first when it
// ends, closes the stream before the stand-ins stop.
struct RoomDemo {
    std::unique_ptr<JoinedRoom> joined;
    // The stand-ins whose messaging service the first join starts; none points rooms at their
    // default server.
    devservices::DevServer* services = nullptr;
    int realPacedFrames = 0;
    engine::EventToken resetToken = 0;
    ~RoomDemo() {
        joined.reset();
        engine::Runtime::resetting().Remove(resetToken);
    }
};

std::weak_ptr<RoomDemo>& Current() {
    static std::weak_ptr<RoomDemo> current;
    return current;
}

std::unique_ptr<JoinedRoom>& Joined() {
    static std::unique_ptr<JoinedRoom> none;
    auto demo = Current().lock();
    return demo ? demo->joined : none;
}

std::string NameOf(const RoomEvents::Profile& profile) {
    return profile->userName.empty() ? profile->uid : profile->userName;
}

void Leave(DesktopHost& host) {
    auto& joined = Joined();
    if (!joined) return;
    host.Print("room: left " + joined->subscriber->roomId());
    joined.reset();
}

}  // namespace

void InstallRoomDemo(DesktopHost& host, devservices::DevServer* services) {
    Rooms::Constants::LocalServerInfo.reset();
    auto demo = std::make_shared<RoomDemo>();
    demo->services = services;
    std::weak_ptr<RoomDemo> weak = demo;
    demo->resetToken = engine::Runtime::resetting().Add([weak] {
        if (auto alive = weak.lock()) alive->joined.reset();
    });
    Current() = demo;
    // Simulated time does not wait for the stream: for two seconds after a join the frames take a
    // real frame's time, so the room's first events land as they would at 60 Hz.
    host.AddWatcher([demo](DesktopHost&) {
        if (demo->joined && demo->realPacedFrames > 0) {
            --demo->realPacedFrames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    });
}

void RunRoomCommand(DesktopHost& host, const std::string& action, const std::string& roomId) {
    if (action == "leave") {
        if (!Joined()) host.Print("room: not in a room");
        Leave(host);
        return;
    }
    auto networking = Container::GetInstance<INetworkingManager>();
    if (!networking) {
        host.Print("room: the app has not started");
        return;
    }
    Leave(host);
    // The messaging stand-in starts with the first join, so runs that never join start no server.
    if (auto demo = Current().lock(); demo && demo->services && !Rooms::Constants::LocalServerInfo)
        Rooms::Constants::LocalServerInfo = ServerInfo{"127.0.0.1", demo->services->messaging().port()};
    auto joined = std::make_unique<JoinedRoom>();
    joined->events = std::make_unique<RoomEvents>();
    joined->events->OnJoinMember.Add(
        [&host](const RoomEvents::Profile& profile) { host.Print("room: " + NameOf(profile) + " joined"); });
    joined->events->OnLeaveMember.Add(
        [&host](const RoomEvents::Profile& profile) { host.Print("room: " + NameOf(profile) + " left"); });
    RoomEvents* events = joined->events.get();
    const ServerInfo endpoint = Rooms::Constants::CurrentServerInfo();
    joined->subscriber = std::make_unique<RoomEventsSubscriber>(
        endpoint, roomId, networking->Token(), [events](const messaging::RoomEvent& event) { events->OnEvent(event); },
        [&host, roomId](const std::string& status) {
            host.Print("room: the stream of " + roomId + " ended: " + status);
        });
    host.Print("room: subscribed to " + roomId + " on " + endpoint.Target());
    if (auto demo = Current().lock()) {
        demo->joined = std::move(joined);
        demo->realPacedFrames = 120;
    }
}

}  // namespace corvalin::host
