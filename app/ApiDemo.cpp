/*
 * Runs one of the app's API clients by name and prints what comes back. RunApiCommand sends the
 * streams command to its own function; for other names it joins the arguments, looks the name up
 * in Commands, checks the argument and fetches the networking manager before it calls the client.
 * Zolt and Decks print from callbacks that hold the host by reference, so the host has to outlive
 * a pending request.
 */
#include "app/ApiDemo.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "app/DesktopHost.h"
#include "app/ScriptsDemo.h"
#include "app/SocialApiDemo.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "net/api/SocialApiV4.h"
#include "net/api/ZoltApiProvider.h"
#include "net/v4/Deck.h"
#include "net/v4/User.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin::host {
namespace {

constexpr int ZOLT_PAGE_SIZE = 10;

// The unnamed text is there only to fit the signature shared by the table; RunApiCommand has
// already refused an argument.
void Zolt(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string&) {
    auto api = std::make_shared<ZoltApiProvider>(networking);
    // The provider stays alive in the callbacks until one of them has run.
    api->RequestZolt(
        0, ZOLT_PAGE_SIZE, "",
        [&host, api](const IZoltAPI::Items& items, int pageCount) {
            host.Print("api zolt: " + std::to_string(items.size()) + " items, " + std::to_string(pageCount) + " pages");
            for (const auto& item : items) host.Print("api zolt:   " + item->title + " [" + item->schemeId() + "]");
        },
        std::nullopt, "-score",
        [&host, api](const std::string& failure) { host.Print("api zolt failed: " + failure); }, false);
}

void Decks(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string&) {
    auto api = std::make_shared<SocialApiV4>(networking);
    api->GetMyDecks(-1, -1, "", "", "")
        .Done(
            [&host](const IDecksApiV4::Decks& decks) {
                host.Print("api decks: " + std::to_string(decks.size()) + " decks");
                for (const auto& deck : decks) {
                    // Owner, title and sources may each be missing: such a deck prints as nobody,
                    // an empty title or 0 sources.
                    std::string owner = deck->owner ? deck->owner->displayName.value_or("") : "nobody";
                    host.Print("api decks:   " + deck->title.value_or("") + " (" +
                               std::to_string(deck->sources ? deck->sources->size() : 0) + " sources, owner " + owner +
                               ")");
                }
            },
            [&host](const std::exception_ptr& error) { host.Print("api decks failed: " + engine::Message(error)); });
}

// The client's name, whether it takes an argument, and the call.
struct Command {
    bool takesArgument;
    std::function<void(DesktopHost&, const std::shared_ptr<INetworkingManager>&, const std::string&)> run;
};

// Built on the first call and kept for the process. A new client needs only an entry here to be
// run, listed among the names and checked for its argument.
const std::map<std::string, Command>& Commands() {
    static const std::map<std::string, Command> commands = {
        {"bookmark", {true, ApiBookmark}}, {"comment", {true, ApiComment}}, {"decks", {false, Decks}},
        {"events", {false, ApiEvents}},    {"feed", {false, ApiFeed}},       {"follow", {true, ApiFollow}},
        {"profile", {true, ApiProfile}},   {"zolt", {false, Zolt}},
    };
    return commands;
}

}  // namespace

std::vector<std::string> ApiCommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Commands()) names.push_back(name);
    // Not in the table because it takes its arguments as a list, so it is added by hand and the
    // names are sorted again.
    names.push_back(STREAMS_COMMAND);
    std::sort(names.begin(), names.end());
    return names;
}

void RunApiCommand(DesktopHost& host, const std::string& name, const std::vector<std::string>& args) {
    if (name == STREAMS_COMMAND) return RunStreamsCommand(host, args);
    // The social clients take their arguments as one text (an id, or an id and a comment).
    std::string argument;
    // The words 42, nice and clip become the text 42 nice clip.
    for (const auto& each : args) argument += (argument.empty() ? "" : " ") + each;
    auto found = Commands().find(name);
    if (found == Commands().end()) {
        std::string known;
        for (const auto& each : ApiCommandNames()) known += (known.empty() ? "" : ", ") + each;
        host.Print("api: no client named '" + name + "' (known: " + known + ")");
        return;
    }
    // Equal means wrong in both directions: true and true is a missing id, false and false an
    // argument that was not wanted.
    if (found->second.takesArgument == argument.empty()) {
        host.Print(std::string("api ") + name + (found->second.takesArgument ? " needs an id" : " takes no argument"));
        return;
    }
    auto networking = Container::GetInstance<INetworkingManager>();
    if (!networking) {
        host.Print("api " + name + " failed: start-up has not made the networking manager yet");
        return;
    }
    // Printed only after the checks and before the call, so this line precedes the client's own
    // output.
    host.Print("api " + name + (argument.empty() ? "" : " " + argument));
    found->second.run(host, networking, argument);
}

}  // namespace corvalin::host
