#include "app/ApiDemo.h"

#include <functional>
#include <map>
#include <memory>

#include "app/DesktopHost.h"
#include "core/async/RoutineExecutorService.h"
#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/net/WebTransport.h"
#include "net/api/SocialApiV4.h"
#include "net/api/ZoltApiProvider.h"
#include "net/fetch/GeneralFetcher.h"
#include "net/request/NetworkingManager.h"
#include "net/v4/Deck.h"
#include "net/v4/User.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin::host {
namespace {

constexpr int ZOLT_PAGE_SIZE = 10;
// While a command waits for its reply, each frame also waits this long for the network: simulated
// frames run much faster than a real reply comes.
constexpr int NETWORK_WAIT_MS = 10;

int& Pending() {
    static int pending = 0;
    return pending;
}

// Counts one command in flight for the scope of its reply.
struct InFlight {
    InFlight() { ++Pending(); }
    ~InFlight() { --Pending(); }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

std::shared_ptr<INetworkingManager> Networking() {
    static std::weak_ptr<INetworkingManager> made;
    if (auto registered = Container::GetInstance<INetworkingManager>()) return registered;
    if (auto existing = made.lock()) return existing;
    auto manager =
        std::make_shared<NetworkingManager>(std::make_shared<Configuration>(std::make_shared<GeneralFetcher>()),
                                            std::make_shared<RoutineExecutorService>(), nullptr);
    Container::RegisterInstance<INetworkingManager>(manager);
    made = manager;
    return manager;
}

void Zolt(DesktopHost& host) {
    auto api = std::make_shared<ZoltApiProvider>(Networking());
    auto flight = std::make_shared<InFlight>();
    // The provider stays alive in the callbacks until one of them has run.
    api->RequestZolt(
        0, ZOLT_PAGE_SIZE, "",
        [&host, api, flight](const IZoltAPI::Items& items, int pageCount) {
            host.Print("api zolt: " + std::to_string(items.size()) + " items, " + std::to_string(pageCount) + " pages");
            for (const auto& item : items) host.Print("api zolt:   " + item->title + " [" + item->schemeId() + "]");
        },
        std::nullopt, "-score",
        [&host, api, flight](const std::string& failure) { host.Print("api zolt failed: " + failure); }, false);
}

void Decks(DesktopHost& host) {
    auto networking = Networking();
    auto api = std::make_shared<SocialApiV4>(networking);
    auto flight = std::make_shared<InFlight>();
    auto session = networking->Token().empty() ? networking->Login() : engine::Promise<>::Resolved();
    session.Then([api] { return api->GetMyDecks(-1, -1, "", "", ""); })
        .Finally([flight] {})
        .Done(
            [&host](const IDecksApiV4::Decks& decks) {
                host.Print("api decks: " + std::to_string(decks.size()) + " decks");
                for (const auto& deck : decks) {
                    std::string owner = deck->owner ? deck->owner->displayName.value_or("") : "nobody";
                    host.Print("api decks:   " + deck->title.value_or("") + " (" +
                               std::to_string(deck->sources ? deck->sources->size() : 0) + " sources, owner " + owner +
                               ")");
                }
            },
            [&host](const std::exception_ptr& error) { host.Print("api decks failed: " + engine::Message(error)); });
}

const std::map<std::string, std::function<void(DesktopHost&)>>& Commands() {
    static const std::map<std::string, std::function<void(DesktopHost&)>> commands = {
        {"decks", Decks},
        {"zolt", Zolt},
    };
    return commands;
}

}  // namespace

std::vector<std::string> ApiCommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Commands()) names.push_back(name);
    return names;
}

void RunApiCommand(DesktopHost& host, const std::string& name) {
    static bool watching = false;
    if (!watching) {
        watching = true;
        host.AddWatcher([](DesktopHost&) {
            if (Pending() > 0 && engine::WebTransport::activeCount() > 0) engine::WebTransport::Wait(NETWORK_WAIT_MS);
        });
    }
    auto found = Commands().find(name);
    if (found == Commands().end()) {
        std::string known;
        for (const auto& each : ApiCommandNames()) known += (known.empty() ? "" : ", ") + each;
        host.Print("api: no client named '" + name + "' (known: " + known + ")");
        return;
    }
    host.Print("api " + name);
    found->second(host);
}

}  // namespace corvalin::host
