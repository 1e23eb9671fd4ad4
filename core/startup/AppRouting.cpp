/*
 * Turns launch data or build settings into the first window. Route tries RouteLaunch, which reads
 * everything from Java before it opens anything, and falls back to OpenDefault on any exception.
 * OpenDefault puts the main window up first and then matches the build's window name against a
 * small table. The build settings object doubles as the mark that they have been read, so a later
 * OpenDefault opens just the main window.
 */
#include "core/startup/AppRouting.h"

#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/util/ArraySlice.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "proto/AndroidMessages.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {
namespace {

struct BuildRoute {
    const char* windowName;
    RoutingOverrideValue routingOverride;
};

// Tested in this order: a name holding both "youtubePlaylists" and "browser" is the playlist build.
constexpr BuildRoute BUILD_ROUTES[] = {
    {"youtubePlaylists", RoutingOverrideValue::VideoPlaylist},
    {"youtube360", RoutingOverrideValue::Video360},
    {"browser", RoutingOverrideValue::Browser},
};

}  // namespace

AppRouting::AppRouting(std::shared_ptr<Navigation> navigation, std::shared_ptr<SocialApi> socialApi)
    : _navigation(std::move(navigation)), _socialApi(std::move(socialApi)) {}

// Unpacks ModeEyeState into separate values, so the mode table exists in one place.
void AppRouting::ParseMode(int mode, bool& isPanoramic, StereoVideoType& stereoVideoType, SphericalType& sphericalType) {
    EyeState state = ModeEyeState(mode);
    isPanoramic = state.IsPanoramic;
    stereoVideoType = state.StereoVideoType;
    sphericalType = state.SphericalType;
}

EyeState AppRouting::ModeEyeState(int mode) {
    using S = SphericalType;
    using V = StereoVideoType;
    // Each row gives panoramic or flat, the sphere, then the stereo layout: mode 9 is a panoramic
    // ST180 picture in vertical stereo. The flat modes 0, 2 and 3 also carry ST360, so IsPanoramic
    // has to be read to tell them from the 360 ones. A mode such as 12 or -1 gives the same result
    // as mode 1.
    switch (mode) {
        case MODE_VIDEO_2D: return {false, S::ST360, V::Mono};
        case MODE_VIDEO_360: return {true, S::ST360, V::Mono};
        case MODE_VIDEO_H3D: return {false, S::ST360, V::HorizontalStereo};
        case MODE_VIDEO_V3D: return {false, S::ST360, V::VerticalStereo};
        case MODE_VIDEO_V360: return {true, S::ST360, V::VerticalStereo};
        case MODE_VIDEO_180: return {true, S::ST180, V::Mono};
        case MODE_VIDEO_270: return {true, S::ST270, V::Mono};
        case MODE_VIDEO_H360: return {true, S::ST360, V::HorizontalStereo};
        case MODE_VIDEO_H180: return {true, S::ST180, V::HorizontalStereo};
        case MODE_VIDEO_V180: return {true, S::ST180, V::VerticalStereo};
        case MODE_VIDEO_H270: return {true, S::ST270, V::HorizontalStereo};
        case MODE_VIDEO_V270: return {true, S::ST270, V::VerticalStereo};
        default: return {true, S::ST360, V::Mono};
    }
}

void AppRouting::Route() {
    ENGINE_ASSERT_MAIN_THREAD();
    // The try also covers opening the window, so a player or photo viewer that throws leads to the
    // main window too. An exception from the OpenDefault call in the handler is not caught here.
    try {
        RouteLaunch();
    } catch (...) {
        AppLog::e(TAG, "the launch data cannot be used, opening the main window: " +
                           engine::Clip(engine::FullText(std::current_exception())));
        OpenDefault();
    }
}

void AppRouting::RouteLaunch() {
    engine::java::JavaClass intent(INTENT_CLASS);
    std::optional<std::vector<std::uint8_t>> imageBytes;
    std::optional<std::vector<std::uint8_t>> localVideoBytes;
    std::optional<std::string> remoteId;
    std::int32_t remoteMode = 0;
    std::optional<std::string> remoteTitle;
    // All five values are read even when the first already decides the route. A failure in any one
    // of them, even the title of a video that is not wanted, therefore sends the launch to the
    // fallback with no window opened yet.
    try {
        imageBytes = intent.CallStatic<std::optional<std::vector<std::uint8_t>>>("getImageInfoBytes");
        localVideoBytes = intent.CallStatic<std::optional<std::vector<std::uint8_t>>>("getLocalVideoInfoBytes");
        remoteId = intent.CallStatic<std::optional<std::string>>("getRemoteVideoId");
        remoteMode = intent.CallStatic<std::int32_t>("getRemoteVideoMode");
        remoteTitle = intent.CallStatic<std::optional<std::string>>("getRemoteVideoTitle");
    } catch (...) {
        intent.Dispose();
        throw;
    }
    intent.Dispose();

    // Presence decides, not length: an empty byte array still counts as a photo launch. With
    // several kinds of data present, the photo wins over the local video, and that over the online
    // one.
    if (imageBytes) {
        OpenLaunchImage(*imageBytes);
        return;
    }
    if (localVideoBytes) {
        OpenLaunchLocalVideo(*localVideoBytes);
        return;
    }
    if (!remoteId) {
        OpenDefault();
        return;
    }
    // The mode is used only on this path, where an id exists. A missing title becomes an empty
    // one.
    auto description = std::make_shared<RemoteVideoItemDescription>();
    description->SetSchemeId(*remoteId);
    description->title = remoteTitle.value_or("");
    _navigation->OpenVideoPlayerWindow(description, ModeEyeState(remoteMode));
}

void AppRouting::OpenLaunchImage(const std::vector<std::uint8_t>& bytes) {
    auto images = std::make_shared<std::vector<ImageInfoData>>();
    // Parsing comes before the window call, so bad bytes throw while nothing is open. The slice
    // takes over the shared vector, and 0 and 1 cover its single element.
    images->push_back(proto::Parse<ImageInfoData>(bytes));
    _navigation->OpenPhotoViewerWindow(ArraySlice<ImageInfoData>(std::move(images), 0, 1), 0);
}

void AppRouting::OpenLaunchLocalVideo(const std::vector<std::uint8_t>& bytes) {
    _navigation->OpenVideoPlayerWindow(
        std::make_shared<LocalVideoItemDescription>(proto::Parse<LocalVideoFileData>(bytes)));
}

void AppRouting::OpenDefault() {
    ENGINE_ASSERT_MAIN_THREAD();
    _navigation->OpenMainWindow();
    std::string windowName;
    std::string playlistId;
    std::string appLabel;
    // If creating the class object throws, _buildConfig stays empty and the next call tries again.
    // If a field read throws, it is already set, so later calls skip the reading, keep the three
    // strings empty and match no route.
    if (!_buildConfig) {
        try {
            _buildConfig.emplace(BUILD_CONFIG_CLASS);
            windowName = _buildConfig->GetStatic<std::string>("externalWindowName");
            playlistId = _buildConfig->GetStatic<std::string>("externalPlaylistId");
            appLabel = _buildConfig->GetStatic<std::string>("appLabel");
        } catch (...) {
            AppLog::e(TAG, "the build configuration cannot be read: " +
                               engine::Clip(engine::FullText(std::current_exception())));
            return;
        }
    }
    for (const BuildRoute& route : BUILD_ROUTES) {
        // A substring is enough: a name like "my-youtube360-app" selects Video360. The first match
        // ends the search.
        if (windowName.find(route.windowName) == std::string::npos) continue;
        // Set before the window opens, so code that runs during the opening already sees it. With
        // no match, the override is left as it was.
        CommonNavigation::RoutingOverride = route.routingOverride;
        switch (route.routingOverride) {
            case RoutingOverrideValue::VideoPlaylist:
                _navigation->OpenYoutubeAppsVideoList360(playlistId, "", appLabel);
                break;
            case RoutingOverrideValue::Video360:
                _navigation->OpenYoutubeAppsPlaylists360();
                break;
            case RoutingOverrideValue::Browser:
                _navigation->OpenBrowserWindow();
                break;
            // No row of BUILD_ROUTES holds None; the case only completes the switch.
            case RoutingOverrideValue::None:
                break;
        }
        return;
    }
}

}  // namespace corvalin
