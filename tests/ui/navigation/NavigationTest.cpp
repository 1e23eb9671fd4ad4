/*
 * Checks how Navigation finds windows under a root object, opens them on a stack and leaves them
 * again. SetUp fills the container, builds the complete root and creates a Navigation, but leaves
 * Init to each test so that a test can damage the root beforehand. Opening a window pushes it
 * unless it is already on top, and Back either pops it or asks for the exit dialog, depending on
 * the window and the routing override. The override and the dialog counter are globals, so they
 * are reset around the tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "gallery/vimbla/VimblaWindow.h"
#include "media/browser/BrowserComponent.h"
#include "media/player/VideoPlayerComponent.h"
#include "social/profile/ProfileWindow.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"
#include "tests/support/EngineFixture.h"
#include "ui/navigation/MainWindow.h"
#include "ui/navigation/Navigation.h"
#include "ui/navigation/PlaceholderWindow.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;
using engine::GameObject;

namespace {

// A global, because the counting object is handed straight to the container and the fixture keeps
// no pointer to it.
int g_exitDialogs = 0;

// Stands in for the platform so that a request to leave the app becomes a number a test can
// compare.
class ExitDialogCounter : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return true; }
    void ShowExitApplicationDialog() override { ++g_exitDialogs; }
    // No origin is supplied, and HasPlatformSpecificOrigin answers false to match.
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

class NavigationTest : public corvalin::testing::EngineTest {
protected:
    // The container is emptied before anything is registered, so entries from an earlier test
    // cannot be picked up. The registrations then come before the root is built, so that its
    // windows can find them.
    void SetUp() override {
        EngineTest::SetUp();
        Container::ResetForTests();
        // The source grids ask their services for lists when they open.
        AsyncManager::Create();
        Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<ExitDialogCounter>());
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        g_exitDialogs = 0;
        // The home window's bottom row takes the main scene's bottom-button assets.
        BottomButtons* bottomButtons = BuildBottomButtons();
        // A non-owning entry: with an empty deleter, ResetForTests releases the pointer without
        // deleting the buttons.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
        root = BuildWindowRoot();
        navigation = std::make_shared<Navigation>();
    }
    // Navigation is released first, while the container and the scene objects its window fields
    // refer to still exist.
    void TearDown() override {
        navigation.reset();
        Container::ResetForTests();
        CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
        EngineTest::TearDown();
    }
    // Name of the window on top of the stack. At least one window must be open, since back() has
    // no valid result on an empty stack.
    std::string Top() const { return navigation->NameOf(navigation->OpenedWindows().back()); }
    std::size_t Depth() const { return navigation->OpenedWindows().size(); }
    // Looks through the direct children and returns the first match, active or not. A wrong name
    // gives nullptr, which the callers dereference without a check, so the names must match the
    // root's exactly.
    GameObject* Child(const std::string& name) const {
        for (std::size_t i = 0; i < root->childCount(); ++i) {
            if (root->GetChild(i)->name() == name) return root->GetChild(i);
        }
        return nullptr;
    }

    GameObject* root = nullptr;
    std::shared_ptr<Navigation> navigation;
};

TEST_F(NavigationTest, TheWindowRootHoldsEveryWindowUnderItsNameWithItsClassAndEveryEnvironment) {
    navigation->Init(root);
    EXPECT_EQ(navigation->Windows().size(), 28u);
    EXPECT_EQ(navigation->MainWindowField.get(), Child("MainWindow")->GetComponent<MainWindow>());
    EXPECT_EQ(navigation->YoutubeAppsVideoList3DField.get(),
              Child("YoutubeAppsVideoList3D")->GetComponent<YoutubeAppPanel>());
    // Both fields hold a panel of the same class, so the class alone could not tell them apart:
    // they have to be resolved by name.
    EXPECT_NE(navigation->YoutubeAppsVideoList3DField.get(), navigation->YoutubeApps2DField.get());
    EXPECT_TRUE(navigation->VimblaWindowField);
    // The state after Init with nothing opened yet: windows are off, and the skybox is the
    // environment showing.
    EXPECT_FALSE(Child("MainWindow")->activeSelf());
    EXPECT_TRUE(Child("Skybox")->activeSelf());
    EXPECT_FALSE(Child("VideoSpheres")->activeSelf());
}

// Every open operation whose arguments can be made here opens the window of its name and runs that
// window's open operation once.
TEST_F(NavigationTest, EachOpenOperationOpensItsWindowAndRunsItsOpenOperation) {
    navigation->Init(root);
    using Op = std::function<void(Navigation&)>;
    // The cases run in this order on one Navigation, so the stack keeps growing and neighbouring
    // entries with the same name also cover reopening. The first ProfileWindow case takes the
    // depth from 1 to 2; the next two find that window on top and leave the depth at 2. Inserting
    // a case between such neighbours turns a reopening into a push.
    const std::vector<std::pair<std::string, Op>> cases = {
        {"MainWindow", [](Navigation& n) { n.OpenMainWindow(); }},
        {"ProfileWindow", [](Navigation& n) { n.OpenProfileWindow(); }},
        {"ProfileWindow", [](Navigation& n) { n.OpenProfileWindow(std::string("uid-7")); }},
        {"ProfileWindow", [](Navigation& n) { n.OpenProfileWindow(std::shared_ptr<ProfileItem>()); }},
        {"ResourcesWindow", [](Navigation& n) { n.OpenResourcesWindow({}); }},
        {"VimblaCommentsWindow", [](Navigation& n) { n.OpenVimblaCommentsWindow({}); }},
        {"VideoPlayerWindow", [](Navigation& n) { n.OpenVideoPlayerWindow(nullptr); }},
        {"VideoPlayerWindow", [](Navigation& n) { n.OpenVideoPlayerWindow(nullptr, EyeState()); }},
        {"ExternalVRApplicationsWindow", [](Navigation& n) { n.OpenExternalVRApplicationsWindow(); }},
        {"YoukuApps2D", [](Navigation& n) { n.OpenYoukuApps2D("p", "k", "t"); }},
        {"YoukuApps2D", [](Navigation& n) { n.OpenYoukuApps2D(); }},
        {"YoukuAppsVideoList3D", [](Navigation& n) { n.OpenYoukuAppsVideoList3D("p", "k", "t"); }},
        {"YoukuAppsVideoList3D", [](Navigation& n) { n.OpenYoukuAppsVideoList3D(); }},
        {"YoukuAppsVideoList360", [](Navigation& n) { n.OpenYoukuAppsVideoList360("p", "k", "t"); }},
        {"YoukuAppsVideoList360", [](Navigation& n) { n.OpenYoukuAppsVideoList360(); }},
        {"YoukuAppsPlaylists360", [](Navigation& n) { n.OpenYoukuAppsPlaylists360(); }},
        {"YoukuAppsPlaylists3D", [](Navigation& n) { n.OpenYoukuAppsPlaylists3D(); }},
        {"YoutubeApps2D", [](Navigation& n) { n.OpenYoutubeApps2D("p", "k", "t"); }},
        {"YoutubeApps2D", [](Navigation& n) { n.OpenYoutubeApps2D(); }},
        {"YoutubeAppsVideoList360", [](Navigation& n) { n.OpenYoutubeAppsVideoList360("p", "k", "t"); }},
        {"YoutubeAppsVideoList360", [](Navigation& n) { n.OpenYoutubeAppsVideoList360(); }},
        {"YoutubeAppsVideoList3D", [](Navigation& n) { n.OpenYoutubeAppsVideoList3D("p", "k", "t"); }},
        {"YoutubeAppsVideoList3D", [](Navigation& n) { n.OpenYoutubeAppsVideoList3D(); }},
        {"YoutubeAppsVideoListEditorChoice",
         [](Navigation& n) { n.OpenYoutubeAppsVideoListEditorChoice("p", "k", "t"); }},
        {"YoutubeAppsVideoListEditorChoice", [](Navigation& n) { n.OpenYoutubeAppsVideoListEditorChoice(); }},
        {"YoutubeAppsPlaylists360", [](Navigation& n) { n.OpenYoutubeAppsPlaylists360(); }},
        {"YoutubeAppsPlaylists3D", [](Navigation& n) { n.OpenYoutubeAppsPlaylists3D(); }},
        {"YoutubeAppsPlaylistsEditorsChoice", [](Navigation& n) { n.OpenYoutubeAppsPlaylistsEditorsChoice(); }},
        {"VimeoApp", [](Navigation& n) { n.OpenVimeoApp("k"); }},
        {"VimeoApp", [](Navigation& n) { n.OpenVimeoApp(); }},
        {"PhotoFoldersWindow", [](Navigation& n) { n.OpenPhotoFoldersWindow(); }},
        {"PhotoFilesWindow", [](Navigation& n) { n.OpenPhotoFilesWindow({}); }},
        {"LocalVideoFoldersWindow", [](Navigation& n) { n.OpenLocalVideoFoldersWindow(); }},
        {"LocalVideoFilesWindow", [](Navigation& n) { n.OpenLocalVideoFilesWindow({}, "Camera"); }},
        {"BrowserWindow", [](Navigation& n) { n.OpenBrowserWindow(); }},
        {"BrowserWindow", [](Navigation& n) { n.OpenBrowserWindow("https://example.org/", {}); }},
        {"PhotoViewerWindow", [](Navigation& n) { n.OpenPhotoViewerWindow({}, 3); }},
        {"VimblaViewerWindow", [](Navigation& n) { n.OpenVimblaViewerWindow(nullptr); }},
        {"VimblaWindow", [](Navigation& n) { n.OpenVimblaWindow(); }},
    };
    for (const auto& [name, open] : cases) {
        SCOPED_TRACE(name);
        IWindow* expected = navigation->Windows().at(name);
        // Null for a window that does not derive from the placeholder base; the counter checks are
        // then skipped while the stack, activity and environment checks still apply.
        auto* placeholder = dynamic_cast<PlaceholderWindowBase*>(expected);
        // The home window is a real window now: it has no open counter.
        const int opened = placeholder ? placeholder->openCount() : 0;
        const std::size_t depth = Depth();
        // Taken before the call, because afterwards the expected window is on top in either case.
        // The depth test comes first so that back() is not called on the empty stack of the first
        // case.
        const bool onTop = depth > 0 && navigation->OpenedWindows().back() == expected;
        open(*navigation);
        EXPECT_EQ(navigation->OpenedWindows().back(), expected);
        EXPECT_EQ(Depth(), onTop ? depth : depth + 1);
        EXPECT_TRUE(Child(name)->activeSelf());
        // The environment has to follow the window on top, including when one window replaces
        // another that uses a different environment.
        EXPECT_EQ(navigation->CurrentEnvironment()->EnvironmentType(), expected->Environment());
        if (placeholder) {
            EXPECT_EQ(placeholder->openCount(), opened + 1);
        }
    }
}

TEST_F(NavigationTest, OpenOperationsPassTheirArgumentsToTheWindow) {
    navigation->Init(root);
    // Three different values, so that swapped arguments would show up in the checks below.
    navigation->OpenYoutubeAppsVideoList360("PL360", "vr", "360 videos");
    YoutubeAppPanel& list = *navigation->YoutubeAppsVideoList360Field;
    EXPECT_EQ(list.playlistId(), "PL360");
    EXPECT_EQ(list.keywordsFilter(), "vr");
    EXPECT_EQ(list.title(), "360 videos");

    const EyeState topBottom(true, SphericalType::ST180, StereoVideoType::VerticalStereo);
    navigation->OpenVideoPlayerWindow(nullptr, topBottom);
    EXPECT_EQ(navigation->VideoPlayerWindowField->eyeState(), topBottom);

    BrowserComponentParams params;
    // Set to a value that differs from what the later plain call leaves behind; otherwise the
    // checks could not tell replaced parameters from kept ones.
    params.OpenInNewTab = true;
    navigation->OpenBrowserWindow("https://example.org/", params);
    navigation->OpenBrowserWindow();  // the window on top: opened again with an empty address
    BrowserComponent& browser = *navigation->BrowserWindowField;
    // Both calls reached the same window. The second one replaced the address and the parameters
    // instead of keeping those of the first.
    EXPECT_EQ(browser.openCount(), 2);
    EXPECT_EQ(browser.url(), "");
    EXPECT_FALSE(browser.params().OpenInNewTab);
    EXPECT_FALSE(browser.params().CheckUrl);

    navigation->OpenProfileWindow(std::string("uid-7"));
    EXPECT_EQ(navigation->ProfileWindowField->profileUid(), "uid-7");
    // The video list, the player, the browser and the profile. The second browser call found its
    // window on top and added nothing, so five open calls give a depth of 4.
    EXPECT_EQ(Depth(), 4u);
}

TEST_F(NavigationTest, ReopeningTheTopWindowRerunsItsOpenOperationWithoutAPush) {
    navigation->Init(root);
    navigation->OpenMainWindow();
    navigation->OpenPhotoViewerWindow({}, 1);
    navigation->OpenPhotoViewerWindow({}, 4);
    PhotoViewerWindow& viewer = *navigation->PhotoViewerWindowField;
    // The second call's index has replaced the first one's 1, so the open operation ran again even
    // though the window was already showing.
    EXPECT_EQ(viewer.photoViewer()->Id(), 4);
    // The main window and one viewer: a push for the second call would have made it 3.
    EXPECT_EQ(Depth(), 2u);
    EXPECT_TRUE(Child("AdvancedPhotoViewer")->activeSelf());
    EXPECT_FALSE(Child("Skybox")->activeSelf());
}

TEST_F(NavigationTest, BackFromThePlayerReturnsToTheListWithTheSkyboxAndWithoutReopeningIt) {
    navigation->Init(root);
    navigation->OpenMainWindow();
    // The title given here is what a repeated open would restore, which is how the test can later
    // tell a return from a reopening.
    navigation->OpenYoutubeApps2D("PL", "", "Popular");
    navigation->OpenVideoPlayerWindow(nullptr);
    // The player brings its own environment, and the skybox has to be switched off for it rather
    // than stay on behind it.
    EXPECT_TRUE(Child("VideoSpheres")->activeSelf());
    EXPECT_FALSE(Child("Skybox")->activeSelf());
    // Opening the list again would give it its title back.
    navigation->YoutubeApps2DField->SetTitle("Seen");

    navigation->Back();
    EXPECT_EQ(Top(), "YoutubeApps2D");
    EXPECT_EQ(navigation->YoutubeApps2DField->title(), "Seen");
    EXPECT_FALSE(Child("VideoPlayerWindow")->activeSelf());
    EXPECT_TRUE(Child("YoutubeApps2D")->activeSelf());
    EXPECT_FALSE(Child("VideoSpheres")->activeSelf());
    EXPECT_TRUE(Child("Skybox")->activeSelf());

    // Leaves the list, so that the main window is alone on the stack for the next call.
    navigation->Back();
    navigation->Back();  // the main window stays: the exit dialog is asked for instead
    EXPECT_EQ(Top(), "MainWindow");
    EXPECT_EQ(Depth(), 1u);
    EXPECT_EQ(g_exitDialogs, 1);
}

// Where Back asks to leave the app instead of going back, by routing override.
TEST_F(NavigationTest, TheRoutingOverrideDecidesWhichWindowsAskForTheExitDialog) {
    struct Case {
        RoutingOverrideValue routing;
        std::function<void(Navigation&)> openTop;
        bool asksForExit;
    };
    // The two overrides mirror each other: Video360 asks for the exit dialog on the 3D playlists
    // but not on the 3D list, and VideoPlaylist does the reverse. The None and Browser rows show
    // an ordinary step back.
    const std::vector<Case> cases = {
        {RoutingOverrideValue::None, [](Navigation& n) { n.OpenYoutubeAppsPlaylists3D(); }, false},
        {RoutingOverrideValue::Browser, [](Navigation& n) { n.OpenBrowserWindow(); }, false},
        {RoutingOverrideValue::Video360, [](Navigation& n) { n.OpenYoutubeAppsPlaylists3D(); }, true},
        {RoutingOverrideValue::Video360, [](Navigation& n) { n.OpenYoutubeAppsVideoList3D(); }, false},
        {RoutingOverrideValue::VideoPlaylist, [](Navigation& n) { n.OpenYoutubeAppsVideoList3D(); }, true},
        {RoutingOverrideValue::VideoPlaylist, [](Navigation& n) { n.OpenYoutubeAppsPlaylists3D(); }, false},
    };
    navigation->Init(root);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const Case& c = cases[i];
        CommonNavigation::RoutingOverride = c.routing;
        // Pushes the main window in the first round. In later rounds the clean-up below has left
        // it on top, so it is reopened without a push and every case starts from the same depth.
        navigation->OpenMainWindow();
        navigation->OpenYoutubeAppsPlaylists360();
        c.openTop(*navigation);
        // Cleared after the windows are open, so the count belongs to the single Back below.
        g_exitDialogs = 0;
        navigation->Back();
        EXPECT_EQ(g_exitDialogs, c.asksForExit ? 1 : 0);
        // Three windows are open before Back: main, 360 playlists and the case's own. Asking for
        // the exit dialog leaves all 3 in place, while going back leaves 2.
        EXPECT_EQ(Depth(), c.asksForExit ? 3u : 2u);
        // Unwinds to the main window for the next case. The override is set to None first, because
        // under the case's own routing Back could keep asking for the dialog without popping, and
        // the loop would not end.
        while (Depth() > 1 && navigation->OpenedWindows().back() != navigation->MainWindowField.get()) {
            CommonNavigation::RoutingOverride = RoutingOverrideValue::None;
            navigation->Back();
        }
    }
}

TEST_F(NavigationTest, AMissingWindowNameStopsInitWindows) {
    // The child has to be gone before Init looks it up, hence the immediate form of destruction.
    engine::Object::DestroyImmediate(Child("VimblaWindow"));
    EXPECT_THROW(navigation->Init(root), engine::KeyNotFoundException);
    EXPECT_TRUE(navigation->MainWindowField);  // resolved before the missing one
}

TEST_F(NavigationTest, AWindowOfAnotherClassLeavesItsFieldEmptyAndOpeningItChangesNothing) {
    GameObject* profile = Child("ProfileWindow");
    // The object keeps its name but carries another window class. The lookup by name therefore
    // succeeds and Init does not throw; the mismatch shows only as an empty field.
    engine::Object::DestroyImmediate(profile->GetComponent<ProfileWindow>());
    profile->AddComponent<VimblaWindow>();
    navigation->Init(root);
    EXPECT_FALSE(navigation->ProfileWindowField);

    navigation->OpenMainWindow();
    // The failure comes when the empty field is used, before the stack or the current window is
    // touched, so the main window is still on top and active afterwards.
    EXPECT_THROW(navigation->OpenProfileWindow(), engine::NullReferenceException);
    EXPECT_EQ(Top(), "MainWindow");
    EXPECT_TRUE(Child("MainWindow")->activeSelf());
}

}  // namespace
