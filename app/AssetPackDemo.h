// The desktop host's asset packs: the app's pack list names the embedded devservices' sample pack
// "demo" with the digest of the pack those services build, the packs on the list are loaded as soon
// as the main-thread pump exists, and the demo's logo (an image that takes its sprite through a
// projector) is switched on once they have loaded, so its projector binds then.
//
// The host prints "asset packs loaded: NAME (N assets)" (each pack, in list order) or "asset packs
// not loaded: " with the failure text, then the logo's sprite. Without embedded services the list
// stays as the app has it (empty by default, so the load fails with the system-level text).
// Main thread only.
#pragma once

namespace devservices {
class DevServer;
}

namespace corvalin::host {

class DesktopHost;

inline constexpr const char* LOGO = "Logo";

void InstallAssetPackDemo(DesktopHost& host, const devservices::DevServer* services);

}  // namespace corvalin::host
