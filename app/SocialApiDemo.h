// The social commands of the host's "api" command, through the social API facade: "feed" (the
// friends' feed, first page: count and titles), "events" (the public event stream, first page: one
// line per event), "profile ID" (a user's profile and how the device account relates to them) and
// "follow ID" (follows the user, then prints how many followers they have). Each prints when its
// reply arrives, a few frames later. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace corvalin {
class INetworkingManager;
}

namespace corvalin::host {

class DesktopHost;

void ApiFeed(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& argument);
void ApiEvents(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& argument);
void ApiProfile(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& userId);
void ApiFollow(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& userId);

}  // namespace corvalin::host
