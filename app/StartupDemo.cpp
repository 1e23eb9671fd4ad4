/*
 * Writes the launch options into the host's simulated phone, then installs a watcher that prints
 * usage events and the end of start-up as they appear. ApplyLaunchOptions has to run before the
 * app reads the intent.
 */
#include "app/StartupDemo.h"

#include "app/DesktopHost.h"
#include "core/startup/AppState.h"
#include "devservices/DevServer.h"
#include "devservices/MakerApiService.h"
#include "engine/kernel/Exceptions.h"
#include "proto/AndroidMessages.h"

namespace corvalin::host {

void ApplyLaunchOptions(DesktopHost& host, const LaunchOptions& launch) {
    android_side::Device& device = host.device();
    if (!launch.imagePath.empty()) {
        ImageInfoData image;
        image.set_datapath(launch.imagePath);
        std::size_t slash = launch.imagePath.find_last_of('/');
        // "/pics/a.jpg" gets the title "a.jpg"; a path without a slash is its own title.
        image.set_title(slash == std::string::npos ? launch.imagePath : launch.imagePath.substr(slash + 1));
        device.LaunchIntent().SetImage(image);
    }
    if (!launch.videoId.empty()) device.LaunchIntent().SetRemoteVideo(launch.videoId, launch.videoMode, launch.videoTitle);
    if (!launch.buildWindow.empty()) device.Build().Set(launch.buildWindow, "", "Corvalin VR");
}

void InstallStartupDemo(DesktopHost& host, devservices::DevServer* services) {
    // `services` is kept as a raw pointer and must outlive the watcher.
    host.AddWatcher([services, printed = std::size_t{0}, initialized = false](DesktopHost& h) mutable {
        if (services) {
            auto events = services->makerApi().inboxEvents();
            // `printed` carries over between runs: with 3 printed and 5 in the inbox, only indexes
            // 3 and 4 follow.
            for (; printed < events.size(); ++printed) h.Print("tracking: " + engine::Clip(events[printed].payload));
        }
        if (!initialized && AppState::IsInitialized()) {
            initialized = true;
            h.Print("initialized");
        }
    });
}

}  // namespace corvalin::host
