// The desktop host's start: the launch the phone's Java side reports (an online video with its
// launch mode and title, an image file) and the build's window name, set from the host's options
// before start-up; then, while the app runs, "tracking: EVENT" for each usage event the embedded
// maker's API receives and "initialized" once start-up has finished. Main thread only.
#pragma once

#include <optional>
#include <string>

namespace devservices {
class DevServer;
}

namespace corvalin::host {

class DesktopHost;

struct LaunchOptions {
    std::string videoId;  // a scheme id such as "youtube:abc"; empty: no online video
    int videoMode = 0;
    std::optional<std::string> videoTitle;
    std::string imagePath;  // empty: no image
    std::string buildWindow;
};

// Sets the launch intent and the build fields on the host's phone.
void ApplyLaunchOptions(DesktopHost& host, const LaunchOptions& launch);
// `services` may be null (no embedded services: no tracking lines).
void InstallStartupDemo(DesktopHost& host, devservices::DevServer* services);

}  // namespace corvalin::host
