// Start routing: decides the first window. A launch by another app may carry a photo, a video file
// on the phone or an online video with its launch mode and title; otherwise the main window opens,
// and a build configured for one window (the 360 playlist panel, the 360 playlists, the browser)
// opens that window on top and sets the navigator's routing override, so Back there offers to
// leave the app. Made once by start-up; Route runs once, when the main scene is attached and input
// runs. Main thread only (the Java calls are synchronous).
#pragma once

#include <memory>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/di/Injected.h"
#include "engine/java/JavaClass.h"
#include "media/player/EyeState.h"

namespace corvalin {

class Navigation;
class SocialApi;

class AppRouting : public Injected {
public:
    static constexpr const char* TAG = "AppRouting";
    static constexpr const char* INTENT_CLASS = "com.corvalin.intents.IntentFilterHelper";
    static constexpr const char* BUILD_CONFIG_CLASS = "com.corvalin.main.BuildConfig";

    // The launch modes the Android side reports for an online video.
    static constexpr int MODE_VIDEO_2D = 0;
    static constexpr int MODE_VIDEO_360 = 1;
    static constexpr int MODE_VIDEO_H3D = 2;
    static constexpr int MODE_VIDEO_V3D = 3;
    static constexpr int MODE_VIDEO_V360 = 4;
    static constexpr int MODE_VIDEO_180 = 5;
    static constexpr int MODE_VIDEO_270 = 6;
    static constexpr int MODE_VIDEO_H360 = 7;
    static constexpr int MODE_VIDEO_H180 = 8;
    static constexpr int MODE_VIDEO_V180 = 9;
    static constexpr int MODE_VIDEO_H270 = 10;
    static constexpr int MODE_VIDEO_V270 = 11;

    AppRouting(std::shared_ptr<Navigation> navigation, std::shared_ptr<SocialApi> socialApi);

    // Opens the first window: the launch's image in the photo viewer, else its local video, else its
    // online video in the player, else OpenDefault. Launch data that cannot be read (a Java failure,
    // bytes that are not the expected message) is logged and OpenDefault runs instead, so a window
    // always opens.
    void Route();
    // The main window, then the build's window on top when its window name asks for one ("youtubePlaylists",
    // "youtube360", "browser", first case-sensitive match). The build fields are read once per
    // process; a failure reading them is logged and selects no route.
    void OpenDefault();
    // The projection of a launch mode; modes outside the table give a panoramic 360 mono picture.
    static void ParseMode(int mode, bool& isPanoramic, StereoVideoType& stereoVideoType, SphericalType& sphericalType);
    static EyeState ModeEyeState(int mode);

private:
    // Route without the fallback: every failure reaches the caller.
    void RouteLaunch();
    // One ImageInfoData message: the photo viewer with that one image.
    void OpenLaunchImage(const std::vector<std::uint8_t>& bytes);
    // One LocalVideoFileData message: the player with the file.
    void OpenLaunchLocalVideo(const std::vector<std::uint8_t>& bytes);

    std::shared_ptr<Navigation> _navigation;
    std::shared_ptr<SocialApi> _socialApi;
    std::optional<engine::java::JavaClass> _buildConfig;
};

}  // namespace corvalin
