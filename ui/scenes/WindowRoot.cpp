/*
 * Populates the main scene's window root: first the windows, then the environments, then the offer
 * pictures, all attached to one root object. Most of the work is delegated to each window's own
 * builder; what is decided here is the order and what is shared between windows. The two video
 * source bridges go to both the home window and the player, and one set of reaction pictures goes
 * to the profile window and the player.
 */
#include "ui/scenes/WindowRoot.h"

#include "core/settings/SkyboxView.h"
#include "gallery/localvideo/LocalVideoScenes.h"
#include "gallery/photo/PhotoScene.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"
#include "gallery/vimbla/VimblaComments.h"
#include "gallery/vimbla/VimblaEnvironment.h"
#include "gallery/vimbla/VimblaViewer.h"
#include "gallery/vimbla/VimblaWindow.h"
#include "media/apps/ExternalApplicationsWindow.h"
#include "media/apps/ExternalVRApplicationsWindow.h"
#include "media/browser/BrowserScene.h"
#include "media/player/VideoPlayerWindowBuilder.h"
#include "media/player/VideoSpheresBuilder.h"
#include "social/profile/ProfileWindowBuilder.h"
#include "social/rewards/BrimtokensScreensBuilder.h"
#include "sources/decks/DecksScene.h"
#include "sources/youku/YoukuApiBridge.h"
#include "sources/youku/YoukuRequests.h"
#include "sources/home/SourceGridsScene.h"
#include "sources/youtube/YoutubeAPIBridge.h"
#include "ui/input/ViewerDistanceView.h"
#include "ui/scenes/MainWindowBuilder.h"

namespace corvalin {
namespace {

template <typename TComponent>
void Add(engine::GameObject* root, const char* name, bool active = false) {
    engine::GameObject* object = engine::GameObject::Create(name, root->transform());
    object->SetActive(active);
    object->AddComponent<TComponent>();
}

void AddWindows(engine::GameObject* root) {
    // The catalogue's keyword search and the player share the sources' bridges.
    VideoPlayerComponent::SceneValues player;
    // The bridges are made before any window because the home window and the player take pointers
    // to them. They hang under the root, beside the windows.
    player.youtubeBridge = YoutubeAPIBridge::Build(root->transform());
    engine::GameObject* youku = engine::GameObject::Create("YoukuApiBridge", root->transform());
    youku->AddComponent<YoukuRequests>();
    player.youkuBridge = youku->AddComponent<YoukuApiBridge>();
    BuildMainWindow(root->transform(), player.youtubeBridge, player.youkuBridge);
    // Looks the home window up by name under the root, so it has to follow BuildMainWindow, and
    // the name must remain MAIN_WINDOW.
    BuildHomeDecksPanel(root->transform()->Find(MAIN_WINDOW));
    // One set of reaction pictures for the profile window and the player.
    std::shared_ptr<ReactionSprites> reactionSprites = ReactionSprites::LoadResources();
    ProfileWindowBuilder::Build(root->transform(), reactionSprites);
    BuildResourcesWindow(root->transform());
    VimblaComments::Build(root->transform(), "VimblaCommentsWindow");
    VideoPlayerWindowBuilder::Build(root->transform(), player, reactionSprites);
    ExternalVRApplicationsWindow::Build(root->transform());
    ExternalApplicationsWindow::Build(root->transform());
    // "YoukuApps2D" to "VimeoApp", in the navigator's order.
    BuildSourceGridWindows(root->transform());
    BuildPhotoWindows(root->transform());
    BuildLocalVideoFoldersWindow(root->transform());
    BuildLocalVideoFilesWindow(root->transform());
    BuildBrowserWindow(root->transform());
    VimblaWindow::Build(root->transform(), "VimblaWindow");
}

void AddEnvironments(engine::GameObject* root) {
    SkyboxView::Build(root->transform());
    VideoSpheresBuilder::Build(root->transform());
    // Both components of the 360-photo viewer mark the same object, so either one switches it.
    engine::GameObject* vimbla = engine::GameObject::Create("VimblaEnvironment", root->transform());
    // Switched off before its components are added, so the viewer's environment does not start out
    // visible.
    vimbla->SetActive(false);
    vimbla->AddComponent<VimblaEnvironment>();
    vimbla->AddComponent<VimblaViewer>();
    // Comes after the environment object, whose transform it takes.
    Vimbla360PhotoView::Build(root->transform(), vimbla->transform(), "VimblaViewerWindow");
}

}  // namespace

engine::GameObject* BuildWindowRoot(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(WINDOW_ROOT, parent);
    // The component gets the root's own transform, so a change of viewing distance carries
    // everything under the root along instead of moving windows one by one.
    root->AddComponent<ViewerDistanceView>(root->transform());
    AddWindows(root);
    AddEnvironments(root);
    BrimtokensScreensBuilder::BuildOfferPictures(root->transform());
    return root;
}

}  // namespace corvalin
