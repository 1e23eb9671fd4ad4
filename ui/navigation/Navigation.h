// The app's navigator: knows the 28 windows of the app by object name and offers one open operation
// per window and argument set. Every open operation is BeforeOpenWindow(W), the window's own open
// operation with the arguments, then AfterOpenWindow(W); opening the window on top runs its open
// operation again and shows it again, without a push.
//
// Start-up makes one, registers it in the container under its own type, calls Init with the main
// scene's window root and registers it with the input presenter as a buttons observer. A window
// field stays empty when the scene holds the name with a component of another class; opening it then
// throws engine::NullReferenceException before anything changes. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/util/ArraySlice.h"
#include "engine/kernel/Object.h"
#include "media/browser/BrowserComponentParams.h"
#include "media/player/EyeState.h"
#include "proto/AndroidMessagesFwd.h"
#include "ui/navigation/CommonNavigation.h"

namespace engine::java {
class JavaObject;
}

namespace corvalin {

namespace Data::V4::Generated {
struct Resource;
}

class MainWindow;
class ProfileWindow;
class ResourcesWindow;
class VimblaComments;
class VideoPlayerComponent;
class ExternalVRApplicationsWindow;
class ExternalApplicationsWindow;
class YoukuAppPanel;
class YoukuAppPlaylistsPanel;
class YoutubeAppPanel;
class YoutubeAppPlaylistsPanel;
class VimeoAppPanel;
class PhotoGalleryFoldersWindow;
class PhotoGalleryImagesWindow;
class LocalVideoFoldersWindow;
class LocalVideoFilesWindow;
class BrowserComponent;
class PhotoViewerWindow;
class Vimbla360PhotoView;
class VimblaWindow;

class ProfileItem;
class CommentInfo;
class VideoItemDescription;
class LocalVideoFileInfo;
class PortInfo;

class Navigation : public CommonNavigation {
public:
    Navigation() = default;

    void OpenMainWindow();
    void OpenProfileWindow();
    void OpenProfileWindow(const std::string& profileUid);
    void OpenProfileWindow(std::shared_ptr<ProfileItem> profileItem);
    void OpenResourcesWindow(const std::vector<std::shared_ptr<Data::V4::Generated::Resource>>& resources);
    void OpenVimblaCommentsWindow(const std::vector<std::shared_ptr<CommentInfo>>& comments);
    void OpenVideoPlayerWindow(std::shared_ptr<VideoItemDescription> description);
    void OpenVideoPlayerWindow(std::shared_ptr<VideoItemDescription> description, const EyeState& eyeState);
    void OpenExternalVRApplicationsWindow();
    void OpenExternalApplicationsWindow(const engine::java::JavaObject& applicationManager);

    void OpenYoukuApps2D(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title);
    void OpenYoukuApps2D();
    void OpenYoukuAppsVideoList3D(const std::string& playlistId, const std::string& keywordsFilter,
                                  const std::string& title);
    void OpenYoukuAppsVideoList3D();
    void OpenYoukuAppsVideoList360(const std::string& playlistId, const std::string& keywordsFilter,
                                   const std::string& title);
    void OpenYoukuAppsVideoList360();
    void OpenYoukuAppsPlaylists360();
    void OpenYoukuAppsPlaylists3D();

    void OpenYoutubeApps2D(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title);
    void OpenYoutubeApps2D();
    void OpenYoutubeAppsVideoList360(const std::string& playlistId, const std::string& keywordsFilter,
                                     const std::string& title);
    void OpenYoutubeAppsVideoList360();
    void OpenYoutubeAppsVideoList3D(const std::string& playlistId, const std::string& keywordsFilter,
                                    const std::string& title);
    void OpenYoutubeAppsVideoList3D();
    void OpenYoutubeAppsVideoListEditorChoice(const std::string& playlistId, const std::string& keywordsFilter,
                                              const std::string& title);
    void OpenYoutubeAppsVideoListEditorChoice();
    void OpenYoutubeAppsPlaylists360();
    void OpenYoutubeAppsPlaylists3D();
    void OpenYoutubeAppsPlaylistsEditorsChoice();

    void OpenVimeoApp(const std::string& keywordsFilter);
    void OpenVimeoApp();
    void OpenPhotoFoldersWindow();
    void OpenPhotoFilesWindow(ArraySlice<ImageInfoData> images);
    void OpenLocalVideoFoldersWindow();
    void OpenLocalVideoFilesWindow(const std::vector<std::shared_ptr<LocalVideoFileInfo>>& files,
                                   const std::string& folderName);
    // With an empty address and default parameters (no new tab, no loading plane, no check).
    void OpenBrowserWindow();
    void OpenBrowserWindow(const std::string& url, BrowserComponentParams browserParams);
    void OpenPhotoViewerWindow(ArraySlice<ImageInfoData> images, int id);
    void OpenVimblaViewerWindow(std::shared_ptr<PortInfo> portInfo);
    void OpenVimblaWindow();

    // The windows, in the order InitWindows resolves them.
    engine::Ref<MainWindow> MainWindowField;
    engine::Ref<ProfileWindow> ProfileWindowField;
    engine::Ref<ResourcesWindow> ResourcesWindowField;
    engine::Ref<VimblaComments> VimblaCommentsWindowField;
    engine::Ref<VideoPlayerComponent> VideoPlayerWindowField;
    engine::Ref<ExternalVRApplicationsWindow> ExternalVRApplicationsWindowField;
    engine::Ref<ExternalApplicationsWindow> ExternalApplicationsWindowField;
    engine::Ref<YoukuAppPanel> YoukuApps2DField;
    engine::Ref<YoukuAppPlaylistsPanel> YoukuAppsPlaylists360Field;
    engine::Ref<YoukuAppPlaylistsPanel> YoukuAppsPlaylists3DField;
    engine::Ref<YoukuAppPanel> YoukuAppsVideoList3DField;
    engine::Ref<YoukuAppPanel> YoukuAppsVideoList360Field;
    engine::Ref<YoutubeAppPanel> YoutubeApps2DField;
    engine::Ref<YoutubeAppPlaylistsPanel> YoutubeAppsPlaylists360Field;
    engine::Ref<YoutubeAppPanel> YoutubeAppsVideoList360Field;
    engine::Ref<YoutubeAppPlaylistsPanel> YoutubeAppsPlaylists3DField;
    engine::Ref<YoutubeAppPanel> YoutubeAppsVideoList3DField;
    engine::Ref<YoutubeAppPlaylistsPanel> YoutubeAppsPlaylistsEditorsChoiceField;
    engine::Ref<YoutubeAppPanel> YoutubeAppsVideoListEditorChoiceField;
    engine::Ref<VimeoAppPanel> VimeoAppField;
    engine::Ref<PhotoGalleryFoldersWindow> PhotoFoldersWindowField;
    engine::Ref<PhotoGalleryImagesWindow> PhotoFilesWindowField;
    engine::Ref<LocalVideoFoldersWindow> LocalVideoFoldersWindowField;
    engine::Ref<LocalVideoFilesWindow> LocalVideoFilesWindowField;
    engine::Ref<BrowserComponent> BrowserWindowField;
    engine::Ref<PhotoViewerWindow> PhotoViewerWindowField;
    engine::Ref<Vimbla360PhotoView> VimblaViewerWindowField;
    engine::Ref<VimblaWindow> VimblaWindowField;

protected:
    // Looks up the 28 names in table order; a missing name throws engine::KeyNotFoundException and
    // leaves the later fields empty.
    void InitWindows() override;

private:
    template <typename TWindow>
    void Resolve(const char* name, engine::Ref<TWindow>& field);
    // The three steps of every open operation on the window in `field`.
    template <typename TWindow, typename OpenCall>
    void Open(const engine::Ref<TWindow>& field, const char* name, OpenCall&& open);
};

}  // namespace corvalin
