#include "app/RoomDemo.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "app/DesktopHost.h"
#include "app/PagedListWatch.h"
#include "core/di/Container.h"
#include "devservices/DevServer.h"
#include "devservices/MessagingServer.h"
#include "engine/kernel/Runtime.h"
#include "net/request/INetworkingManager.h"
#include "rooms/events/RoomEvents.h"
#include "rooms/model/IRoomMembers.h"
#include "rooms/model/RoomsConstants.h"
#include "rooms/transport/RoomEventsSubscriber.h"
#include "rooms/ui/RoomsScene.h"

namespace corvalin::host {
namespace {

// The joined room's members as its events tell them; the member chooser marks them and adds to them.
class DemoMembers : public IRoomMembers {
public:
    int Count() const override { return static_cast<int>(_members.size()); }
    engine::EventToken AddOnChanged(std::function<void()> callback) override { return _changed.Add(std::move(callback)); }
    void RemoveOnChanged(engine::EventToken token) override { _changed.Remove(token); }
    bool HasUser(const std::string& userId) const override {
        return std::any_of(_members.begin(), _members.end(), [&](const RoomMember& m) { return m.Profile->uid == userId; });
    }
    RoomMember GetMember(int index) const override { return _members.at(static_cast<std::size_t>(index)); }
    void Add(const RoomMember& member) override {
        if (!member.Profile || HasUser(member.Profile->uid)) return;
        _members.push_back(member);
        _changed.Invoke();
    }
    void Remove(const std::string& userId) override {
        std::erase_if(_members, [&](const RoomMember& m) { return m.Profile->uid == userId; });
        _changed.Invoke();
    }

private:
    std::vector<RoomMember> _members;
    engine::Event<> _changed;
};

// The room screen's two choosers, made at their first use and shown one at a time; each page they
// bind is printed.
struct Choosers {
    engine::Ref<engine::GameObject> screen;
    engine::Ref<ChooseVideoMenu> videos;
    engine::Ref<ChooseMemberMenu> buddies;
    std::unique_ptr<PagedListWatch<VideoElementButton>> videosWatch;
    std::unique_ptr<PagedListWatch<ChooseMemberProfileButton>> buddiesWatch;

    void Make(const std::shared_ptr<DemoMembers>& members) {
        if (screen) return;
        screen = engine::GameObject::Create("RoomScreen");
        screen->SetActive(false);
        videos = BuildChooseVideoMenu(screen->transform());
        buddies = BuildChooseMemberMenu(screen->transform());
        buddies->SetRoomMembers(members);
        videos->gameObject()->SetActive(false);
        buddies->gameObject()->SetActive(false);
        screen->SetActive(true);
        videosWatch = std::make_unique<PagedListWatch<VideoElementButton>>(
            videos.get(), [](const VideoElementButton& tile) { return tile.titleText()->text(); },
            [] { return std::string("room: trending videos"); });
        buddiesWatch = std::make_unique<PagedListWatch<ChooseMemberProfileButton>>(
            buddies.get(),
            [](const ChooseMemberProfileButton& tile) { return tile.nameText()->text() + (tile.choosed() ? " *" : ""); },
            [] { return std::string("room: buddies"); });
    }
    void Check(DesktopHost& host) {
        if (videosWatch) videosWatch->Check(host);
        if (buddiesWatch) buddiesWatch->Check(host);
    }
};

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
    std::shared_ptr<DemoMembers> members = std::make_shared<DemoMembers>();
    Choosers choosers;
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

// Shows one chooser (hiding the other), or turns its page when it already shows.
void ShowChooser(DesktopHost& host, const std::string& which, bool nextPage) {
    auto demo = Current().lock();
    if (!demo || !Container::GetInstance<INetworkingManager>()) {
        host.Print("room: the app has not started");
        return;
    }
    Choosers& choosers = demo->choosers;
    choosers.Make(demo->members);
    PaginatedMenuBase* shown = which == "videos" ? static_cast<PaginatedMenuBase*>(choosers.videos.get())
                                                 : static_cast<PaginatedMenuBase*>(choosers.buddies.get());
    PaginatedMenuBase* other = which == "videos" ? static_cast<PaginatedMenuBase*>(choosers.buddies.get())
                                                 : static_cast<PaginatedMenuBase*>(choosers.videos.get());
    if (!shown) return;
    if (nextPage && shown->gameObject()->activeSelf()) {
        if (shown->pages()) shown->pages()->NextPage();
        return;
    }
    if (other) other->gameObject()->SetActive(false);
    shown->gameObject()->SetActive(true);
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
    host.AddWatcher([demo](DesktopHost& h) {
        demo->choosers.Check(h);
        if (demo->joined && demo->realPacedFrames > 0) {
            --demo->realPacedFrames;
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    });
}

void RunRoomCommand(DesktopHost& host, const std::string& action, const std::string& roomId) {
    if (action == "videos" || action == "buddies") {
        ShowChooser(host, action, roomId == "next");
        return;
    }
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
    if (auto demo = Current().lock()) {
        std::weak_ptr<DemoMembers> members = demo->members;
        joined->events->OnJoinMember.Add([members](const RoomEvents::Profile& profile) {
            if (auto list = members.lock()) list->Add({profile, false});
        });
        joined->events->OnLeaveMember.Add([members](const RoomEvents::Profile& profile) {
            if (auto list = members.lock()) list->Remove(profile->uid);
        });
    }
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
