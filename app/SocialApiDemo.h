// The social commands of the host's "api" command, through the social API facade: "feed" (the
// friends' feed, first page: count and titles), "events" (the public event stream, first page: one
// line per event), "profile ID" (a user's profile and how the device account relates to them) and
// "follow ID" (follows the user, then prints how many followers they have), "bookmark ID" (checks
// the resource's bookmark, adds it, checks again, lists the bookmarks, removes it) and "comment ID
// TEXT" (posts the comment, then prints the resource's comment count). Each prints when its reply
// arrives, a few frames later. Main thread only.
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
void ApiBookmark(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking,
                 const std::string& resourceId);
// `argument` is the resource id, a blank, then the comment's text.
void ApiComment(DesktopHost& host, const std::shared_ptr<INetworkingManager>& networking, const std::string& argument);

}  // namespace corvalin::host
