/*
 * Binds the app's window objects to typed fields and opens them. InitWindows runs once, at the end
 * of Init, and fills the fields through Resolve from the registry in the base class; after that
 * each public operation passes its field, its name and a lambda to the private Open, which puts
 * the window's own open call between BeforeOpenWindow and AfterOpenWindow. The operations differ
 * only in that lambda, so stack, environment and visibility rules stay in the base. An operation
 * called before InitWindows finds its field empty and throws.
 */
#include "ui/navigation/Navigation.h"

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/MainThread.h"
#include "gallery/localvideo/LocalVideoFilesWindow.h"
#include "gallery/localvideo/LocalVideoFoldersWindow.h"
#include "gallery/photo/PhotoGalleryFoldersWindow.h"
#include "gallery/photo/PhotoGalleryImagesWindow.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"
#include "gallery/vimbla/VimblaComments.h"
#include "gallery/vimbla/VimblaWindow.h"
#include "media/apps/ExternalApplicationsWindow.h"
#include "media/apps/ExternalVRApplicationsWindow.h"
#include "media/browser/BrowserComponent.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/profile/ProfileWindow.h"
#include "sources/decks/ResourcesWindow.h"
#include "sources/vimeo/VimeoAppPanel.h"
#include "sources/youku/YoukuAppPanel.h"
#include "sources/youku/YoukuAppPlaylistsPanel.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"
#include "ui/navigation/MainWindow.h"

namespace corvalin {

// Two mismatches end differently: a name missing from the registry throws here, while a name held
// by another class makes dynamic_cast return null and leaves the field empty, which surfaces when
// Open is called on it. The cast needs the complete window class, hence the window headers
// included above where the header only forward-declares.
template <typename TWindow>
void Navigation::Resolve(const char* name, engine::Ref<TWindow>& field) {
    auto found = Windows().find(name);
    if (found == Windows().end()) {
        throw engine::KeyNotFoundException(std::string("The given key '") + name +
                                           "' was not present in the dictionary.");
    }
    field = dynamic_cast<TWindow*>(found->second);
}

// From a stack of MainWindow alone, OpenBrowserWindow hides MainWindow, pushes BrowserWindow, runs
// its Open and then shows it; a second call finds it on top, pushes nothing, but runs Open and
// Show again. The lambda is called once, before this returns, which is why callers may capture
// their parameters by reference and move out of them. `name` serves the error text only; the
// window comes from `field`.
template <typename TWindow, typename OpenCall>
void Navigation::Open(const engine::Ref<TWindow>& field, const char* name, OpenCall&& open) {
    ENGINE_ASSERT_MAIN_THREAD();
    TWindow* window = field.get();
    // Tested before BeforeOpenWindow, so a failure here leaves the top window visible and the
    // stack as it was.
    if (!window) {
        throw engine::NullReferenceException(std::string("the window \"") + name +
                                             "\" is not in the scene with its class");
    }
    BeforeOpenWindow(window);
    // The window is already on the stack but its object is not activated until AfterOpenWindow,
    // unless its own open call does that, as MainWindow::Open does. An exception here skips
    // AfterOpenWindow and leaves the window pushed.
    open(*window);
    AfterOpenWindow(window);
}

// The first missing name stops the run: without "YoukuApps2D", the eighth, the seven fields before
// it are set and the other 21 stay empty. A name of the wrong class does not stop it.
void Navigation::InitWindows() {
    Resolve("MainWindow", MainWindowField);
    Resolve("ProfileWindow", ProfileWindowField);
    Resolve("ResourcesWindow", ResourcesWindowField);
    Resolve("VimblaCommentsWindow", VimblaCommentsWindowField);
    Resolve("VideoPlayerWindow", VideoPlayerWindowField);
    Resolve("ExternalVRApplicationsWindow", ExternalVRApplicationsWindowField);
    Resolve("ExternalApplicationsWindow", ExternalApplicationsWindowField);
    // Several names share one class: YoukuAppPanel serves three windows and YoukuAppPlaylistsPanel
    // two, and the Youtube panels likewise. The cast accepts any of them, so a swapped name or
    // field in these lines raises no error and opens the wrong window.
    Resolve("YoukuApps2D", YoukuApps2DField);
    Resolve("YoukuAppsPlaylists360", YoukuAppsPlaylists360Field);
    Resolve("YoukuAppsPlaylists3D", YoukuAppsPlaylists3DField);
    Resolve("YoukuAppsVideoList3D", YoukuAppsVideoList3DField);
    Resolve("YoukuAppsVideoList360", YoukuAppsVideoList360Field);
    Resolve("YoutubeApps2D", YoutubeApps2DField);
    Resolve("YoutubeAppsPlaylists360", YoutubeAppsPlaylists360Field);
    Resolve("YoutubeAppsVideoList360", YoutubeAppsVideoList360Field);
    Resolve("YoutubeAppsPlaylists3D", YoutubeAppsPlaylists3DField);
    Resolve("YoutubeAppsVideoList3D", YoutubeAppsVideoList3DField);
    // This name has "Editors" and the next one "Editor"; each must match its scene object letter
    // for letter.
    Resolve("YoutubeAppsPlaylistsEditorsChoice", YoutubeAppsPlaylistsEditorsChoiceField);
    Resolve("YoutubeAppsVideoListEditorChoice", YoutubeAppsVideoListEditorChoiceField);
    Resolve("VimeoApp", VimeoAppField);
    Resolve("PhotoFoldersWindow", PhotoFoldersWindowField);
    Resolve("PhotoFilesWindow", PhotoFilesWindowField);
    Resolve("LocalVideoFoldersWindow", LocalVideoFoldersWindowField);
    Resolve("LocalVideoFilesWindow", LocalVideoFilesWindowField);
    Resolve("BrowserWindow", BrowserWindowField);
    Resolve("PhotoViewerWindow", PhotoViewerWindowField);
    Resolve("VimblaViewerWindow", VimblaViewerWindowField);
    Resolve("VimblaWindow", VimblaWindowField);
}

void Navigation::OpenMainWindow() {
    Open(MainWindowField, "MainWindow", [&](auto& w) { w.Open(); });
}

void Navigation::OpenProfileWindow() {
    Open(ProfileWindowField, "ProfileWindow", [&](auto& w) { w.OpenOwnProfile(); });
}

// The profile overloads share one window. Opening a second profile while one is on show refills
// that window without a push, so Back does not return to the first profile.
void Navigation::OpenProfileWindow(const std::string& profileUid) {
    Open(ProfileWindowField, "ProfileWindow", [&](auto& w) { w.Init(profileUid); });
}

void Navigation::OpenProfileWindow(std::shared_ptr<ProfileItem> profileItem) {
    Open(ProfileWindowField, "ProfileWindow", [&](auto& w) { w.Init(std::move(profileItem)); });
}

// Show(resources) is this window's own open call; the Show() without arguments follows from
// AfterOpenWindow.
void Navigation::OpenResourcesWindow(const std::vector<std::shared_ptr<Data::V4::Generated::Resource>>& resources) {
    Open(ResourcesWindowField, "ResourcesWindow", [&](auto& w) { w.Show(resources); });
}

void Navigation::OpenVimblaCommentsWindow(const std::vector<std::shared_ptr<CommentInfo>>& comments) {
    Open(VimblaCommentsWindowField, "VimblaCommentsWindow", [&](auto& w) { w.Open(comments); });
}

// The description is moved on to the window, so the window receives this operation's own reference
// to it.
void Navigation::OpenVideoPlayerWindow(std::shared_ptr<VideoItemDescription> description) {
    Open(VideoPlayerWindowField, "VideoPlayerWindow", [&](auto& w) { w.Open(std::move(description)); });
}

void Navigation::OpenVideoPlayerWindow(std::shared_ptr<VideoItemDescription> description, const EyeState& eyeState) {
    Open(VideoPlayerWindowField, "VideoPlayerWindow", [&](auto& w) { w.Open(std::move(description), eyeState); });
}

void Navigation::OpenExternalVRApplicationsWindow() {
    Open(ExternalVRApplicationsWindowField, "ExternalVRApplicationsWindow", [&](auto& w) { w.Open(); });
}

void Navigation::OpenExternalApplicationsWindow(const engine::java::JavaObject& applicationManager) {
    Open(ExternalApplicationsWindowField, "ExternalApplicationsWindow",
         [&](auto& w) { w.ShowAllApplications(applicationManager); });
}

// All three texts have the same type, so a changed order still compiles; the order here is
// playlist, keywords, title, as in the other operations of this shape.
void Navigation::OpenYoukuApps2D(const std::string& playlistId, const std::string& keywordsFilter,
                                 const std::string& title) {
    Open(YoukuApps2DField, "YoukuApps2D", [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

// Calls the window's own Open() rather than passing three empty texts, so the window can tell the
// two cases apart.
void Navigation::OpenYoukuApps2D() {
    Open(YoukuApps2DField, "YoukuApps2D", [&](auto& w) { w.Open(); });
}

// A separate window from YoukuApps2D despite the shared class: opening one from the other pushes a
// second entry, and Back returns to the first.
void Navigation::OpenYoukuAppsVideoList3D(const std::string& playlistId, const std::string& keywordsFilter,
                                          const std::string& title) {
    Open(YoukuAppsVideoList3DField, "YoukuAppsVideoList3D",
         [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

void Navigation::OpenYoukuAppsVideoList3D() {
    Open(YoukuAppsVideoList3DField, "YoukuAppsVideoList3D", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoukuAppsVideoList360(const std::string& playlistId, const std::string& keywordsFilter,
                                           const std::string& title) {
    Open(YoukuAppsVideoList360Field, "YoukuAppsVideoList360",
         [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

void Navigation::OpenYoukuAppsVideoList360() {
    Open(YoukuAppsVideoList360Field, "YoukuAppsVideoList360", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoukuAppsPlaylists360() {
    Open(YoukuAppsPlaylists360Field, "YoukuAppsPlaylists360", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoukuAppsPlaylists3D() {
    Open(YoukuAppsPlaylists3DField, "YoukuAppsPlaylists3D", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoutubeApps2D(const std::string& playlistId, const std::string& keywordsFilter,
                                   const std::string& title) {
    Open(YoutubeApps2DField, "YoutubeApps2D", [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

void Navigation::OpenYoutubeApps2D() {
    Open(YoutubeApps2DField, "YoutubeApps2D", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoutubeAppsVideoList360(const std::string& playlistId, const std::string& keywordsFilter,
                                             const std::string& title) {
    Open(YoutubeAppsVideoList360Field, "YoutubeAppsVideoList360",
         [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

void Navigation::OpenYoutubeAppsVideoList360() {
    Open(YoutubeAppsVideoList360Field, "YoutubeAppsVideoList360", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoutubeAppsVideoList3D(const std::string& playlistId, const std::string& keywordsFilter,
                                            const std::string& title) {
    Open(YoutubeAppsVideoList3DField, "YoutubeAppsVideoList3D",
         [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

void Navigation::OpenYoutubeAppsVideoList3D() {
    Open(YoutubeAppsVideoList3DField, "YoutubeAppsVideoList3D", [&](auto& w) { w.Open(); });
}

// Same class and arguments as the other Youtube video lists; only the field decides which window
// opens.
void Navigation::OpenYoutubeAppsVideoListEditorChoice(const std::string& playlistId, const std::string& keywordsFilter,
                                                      const std::string& title) {
    Open(YoutubeAppsVideoListEditorChoiceField, "YoutubeAppsVideoListEditorChoice",
         [&](auto& w) { w.Open(playlistId, keywordsFilter, title); });
}

void Navigation::OpenYoutubeAppsVideoListEditorChoice() {
    Open(YoutubeAppsVideoListEditorChoiceField, "YoutubeAppsVideoListEditorChoice", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoutubeAppsPlaylists360() {
    Open(YoutubeAppsPlaylists360Field, "YoutubeAppsPlaylists360", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoutubeAppsPlaylists3D() {
    Open(YoutubeAppsPlaylists3DField, "YoutubeAppsPlaylists3D", [&](auto& w) { w.Open(); });
}

void Navigation::OpenYoutubeAppsPlaylistsEditorsChoice() {
    Open(YoutubeAppsPlaylistsEditorsChoiceField, "YoutubeAppsPlaylistsEditorsChoice", [&](auto& w) { w.Open(); });
}

// The Vimeo window takes just the keywords, with no playlist or title.
void Navigation::OpenVimeoApp(const std::string& keywordsFilter) {
    Open(VimeoAppField, "VimeoApp", [&](auto& w) { w.Open(keywordsFilter); });
}

void Navigation::OpenVimeoApp() {
    Open(VimeoAppField, "VimeoApp", [&](auto& w) { w.Open(); });
}

void Navigation::OpenPhotoFoldersWindow() {
    Open(PhotoFoldersWindowField, "PhotoFoldersWindow", [&](auto& w) { w.Open(); });
}

void Navigation::OpenPhotoFilesWindow(ArraySlice<ImageInfoData> images) {
    Open(PhotoFilesWindowField, "PhotoFilesWindow", [&](auto& w) { w.Open(std::move(images)); });
}

void Navigation::OpenLocalVideoFoldersWindow() {
    Open(LocalVideoFoldersWindowField, "LocalVideoFoldersWindow", [&](auto& w) { w.Open(); });
}

void Navigation::OpenLocalVideoFilesWindow(const std::vector<std::shared_ptr<LocalVideoFileInfo>>& files,
                                           const std::string& folderName) {
    Open(LocalVideoFilesWindowField, "LocalVideoFilesWindow", [&](auto& w) { w.Open(files, folderName); });
}

// Supplies both arguments itself, so either form ends in a two-argument Open on the browser.
void Navigation::OpenBrowserWindow() {
    Open(BrowserWindowField, "BrowserWindow", [&](auto& w) { w.Open(std::string(), BrowserComponentParams{}); });
}

void Navigation::OpenBrowserWindow(const std::string& url, BrowserComponentParams browserParams) {
    Open(BrowserWindowField, "BrowserWindow", [&](auto& w) { w.Open(url, std::move(browserParams)); });
}

// `id` is passed on as given, together with the list; nothing here compares the two.
void Navigation::OpenPhotoViewerWindow(ArraySlice<ImageInfoData> images, int id) {
    Open(PhotoViewerWindowField, "PhotoViewerWindow", [&](auto& w) { w.Open(std::move(images), id); });
}

void Navigation::OpenVimblaViewerWindow(std::shared_ptr<PortInfo> portInfo) {
    Open(VimblaViewerWindowField, "VimblaViewerWindow", [&](auto& w) { w.Open(std::move(portInfo)); });
}

void Navigation::OpenVimblaWindow() {
    Open(VimblaWindowField, "VimblaWindow", [&](auto& w) { w.Open(); });
}

}  // namespace corvalin
