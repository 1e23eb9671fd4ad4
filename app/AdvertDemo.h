// The advert card before a video on the host, until the player shows it: the script command
// "advert" shows one card from the phone's advert plug-in (its adverts come from the embedded
// devservices' advert network), "advert follow" clicks the card's call to action and "advert close"
// its close button. Start-up's own loader has no offer on this machine (the rewards programme is
// not here), so the demo's card takes adverts from a loader of its own unit DEMO_UNIT.
//
// Prints "advert: TITLE ...", each countdown text as it changes, "advert close button shown",
// "advert event: Loaded|Shown|Clicked" as the bus carries them, "advert report: impression N"
// (and click, close) as they reach the plug-in, and "advert closed: STATE" or
// "advert failed: TEXT" when the card's promise settles. Main thread only.
#pragma once

#include <string>

namespace devservices {
class DevServer;
}

namespace corvalin::host {

class DesktopHost;

inline constexpr const char* DEMO_UNIT = "desktop-demo-unit";

void InstallAdvertDemo(DesktopHost& host, const devservices::DevServer* services);
// `action` is show, follow or close.
void RunAdvertCommand(DesktopHost& host, const std::string& action);

}  // namespace corvalin::host
