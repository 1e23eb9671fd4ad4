// The host's "api NAME" command: calls one client of the maker's API that has no screen yet and
// prints what came back (counts and titles) when it arrives, a few frames later. Names:
// "zolt" (the ranked video list, first page), "decks" (the device account's decks), "streams
// SOURCE ID" (a fetcher script's streams, ScriptsDemo.h) and the social ones of SocialApiDemo.h
// ("feed", "events", "profile ID", "follow ID", "bookmark ID", "comment ID TEXT"). Later
// clients add their names to the table in ApiDemo.cpp. The clients use the networking manager
// that start-up registered. Main thread only.
#pragma once

#include <string>
#include <vector>

namespace corvalin::host {

class DesktopHost;

// Prints an error line for an unknown name, or a social client given no id or an unwanted one.
void RunApiCommand(DesktopHost& host, const std::string& name, const std::vector<std::string>& args = {});
// The names the command knows, sorted.
std::vector<std::string> ApiCommandNames();

}  // namespace corvalin::host
