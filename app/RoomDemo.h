// A shared-watching room on the host: "room join ROOM" subscribes to the room's event stream on the
// messaging service (the embedded stand-in when devservices run in-process) and prints each member
// who joins or leaves as the room's listeners hear of it ("room: alice joined", "room: bob left");
// "room leave" closes the stream. "room videos" shows the room screen's chooser of trending 360
// videos and "room buddies" its member chooser (the joined room's members marked "*"), each page
// printed as it binds ("room: trending videos page 1/2: ..."); "room videos next" (or "buddies
// next") turns the page. Main thread only.
#pragma once

#include <string>

namespace devservices {
class DevServer;
}

namespace corvalin::host {

class DesktopHost;

// With embedded services, starts their messaging stand-in and points the rooms client at it.
void InstallRoomDemo(DesktopHost& host, devservices::DevServer* services);
// `action` is join (with the room's id), leave, videos or buddies (`roomId` then "next" or empty).
void RunRoomCommand(DesktopHost& host, const std::string& action, const std::string& roomId);

}  // namespace corvalin::host
