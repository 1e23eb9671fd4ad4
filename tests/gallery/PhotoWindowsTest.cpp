/*
 * Drives the photo folders, pictures and viewer windows through the navigator, over JPEG files
 * written under the fixture's root. The fixture puts the platform answers and the bottom buttons
 * into the container before it builds the window root, then initialises a navigator on that root
 * and opens the main window. A test writes its pictures, opens a window, turns frames until the
 * page's state settles, and reads the active items. The recorder's list of Java calls shows when a
 * window asks again and when it uses what it already has.
 */
#include <gtest/gtest.h>

#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "gallery/photo/PhotoGalleryFoldersWindow.h"
#include "gallery/photo/PhotoGalleryImagesWindow.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "tests/gallery/GallerySupport.h"
#include "core/config/IPlatformConfiguration.h"
#include "gallery/photo/LocalImageGallery.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;
using namespace gallerytest;

namespace {

// Fixed answers, so the windows can be built without a real platform. The null input origin agrees
// with HasPlatformSpecificOrigin returning false.
class NoPlatform : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return true; }
    void ShowExitApplicationDialog() override {}
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

class PhotoWindowsTest : public GalleryTest {
protected:
    // Kept apart from SetUp because NewScene resets the container and must register the same
    // services again before it builds the next root.
    static void RegisterSceneServices() {
        Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<NoPlatform>());
        // The main window's bottom row takes its buttons from the scene's assets.
        BottomButtons* bottomButtons = BuildBottomButtons();
        // The empty deleter makes this pointer non-owning: when the container drops it, the
        // buttons are not deleted.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(bottomButtons, [](BottomButtons*) {}));
    }
    void SetUp() override {
        GalleryTest::SetUp();
        RegisterSceneServices();
        device.Gallery().SetPicturesFolder((root / "pictures").string());
        NewScene();
    }
    // The window root and navigator afresh (the gallery bridge delivers once per scene).
    void NewScene() {
        // On the first call, from SetUp, there is no root yet, so nothing is torn down. Later
        // calls wait for the gallery's work before they destroy the windows.
        if (windowRoot) {
            device.Gallery().WaitIdle();
            engine::Object::DestroyImmediate(windowRoot);
            Container::ResetForTests();
            RegisterSceneServices();
        }
        // The services must be registered by now. The navigator goes into the container before
        // Init and OpenMainWindow, so code they run can find it there.
        windowRoot = BuildWindowRoot();
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(windowRoot);
        navigation->OpenMainWindow();
    }
    void TearDown() override {
        navigation.reset();
        GalleryTest::TearDown();
    }

    // The offsets keep the numbers equally long, so order by name is order by number: Folders(1,
    // 20) writes Folder100 with pic10.jpg to pic29.jpg.
    void Folders(int count, int picturesEach = 1) {
        for (int f = 0; f < count; ++f) {
            for (int p = 0; p < picturesEach; ++p) {
                WriteJpeg(root / "pictures" / ("Folder" + std::to_string(100 + f)) /
                              ("pic" + std::to_string(10 + p) + ".jpg"),
                          40, 30);
            }
        }
        // With a count of zero no picture is written, and this line alone makes sure that the
        // folder exists.
        fs::create_directories(root / "pictures");
    }

    template <typename T>
    bool Ready(AbstractPaginatedMenu<T>* menu) {
        // Error ends the wait too, so a true result does not mean that the page loaded. Where the
        // difference matters, the test checks the state afterwards.
        return TickUntil([&] {
            return menu->CurrentState() == PaginatedMenuBase::Ready || menu->CurrentState() == PaginatedMenuBase::Error;
        });
    }
    template <typename T>
    bool TurnPage(AbstractPaginatedMenu<T>* menu) {
        menu->pages()->NextPage();
        // One frame lets the page change begin. Without it, Ready could be satisfied by the state
        // of the page being left.
        Frames(1);
        return Ready(menu);
    }
    template <typename T>
    std::vector<std::string> Names(AbstractPaginatedMenu<T>* menu) {
        std::vector<std::string> names;
        for (const auto& item : menu->currentActiveItems()) names.push_back(item->nameText()->text());
        return names;
    }

    engine::GameObject* windowRoot = nullptr;
    std::shared_ptr<Navigation> navigation;
};

TEST_F(PhotoWindowsTest, FolderCountsGiveTheirPages) {
    struct Case {
        int folders, pages;
        std::vector<std::size_t> entries;
    };
    // A page holds nine entries: nine folders fill one page, a tenth opens a second with one
    // entry, and no folders give zero pages.
    for (const Case& c : {Case{0, 0, {0}}, Case{9, 1, {9}}, Case{10, 2, {9, 1}}}) {
        SCOPED_TRACE(c.folders);
        // The former case's pictures would add to the count. The scene is renewed as well, because
        // a folders window that has loaded does not ask again.
        fs::remove_all(root / "pictures");
        Folders(c.folders);
        NewScene();
        auto* window = navigation->PhotoFoldersWindowField.get();
        navigation->OpenPhotoFoldersWindow();
        EXPECT_EQ(window->TotalPages(), 1) << "one page before the data arrives";
        ASSERT_TRUE(TickUntil([&] { return window->alreadyLoaded(); }));
        ASSERT_TRUE(Ready(window));
        EXPECT_EQ(window->TotalPages(), c.pages);
        EXPECT_EQ(window->currentActiveItems().size(), c.entries[0]);
        // This holds for the case without folders too, whereas the pictures window reports an
        // empty list through its error text.
        EXPECT_FALSE(window->errorHandlingSettings().ErrorDataHolder->activeSelf());
        if (c.entries.size() > 1) {
            ASSERT_TRUE(TurnPage(window));
            // The tenth folder is f = 9, named 100 + 9.
            ASSERT_EQ(Names(window), std::vector<std::string>{"Folder109"});
        }
    }
}

TEST_F(PhotoWindowsTest, FolderEntriesOpenTheirPicturesAndThePicturesTheViewer) {
    // Folder100 comes before Solo, so the items below are index 0 with twenty pictures and index 1
    // with one.
    Folders(1, 20);
    WriteJpeg(root / "pictures" / "Solo" / "one.jpg", 40, 30);
    auto* folders = navigation->PhotoFoldersWindowField.get();
    navigation->OpenPhotoFoldersWindow();
    ASSERT_TRUE(TickUntil([&] { return folders->alreadyLoaded(); }));
    ASSERT_TRUE(Ready(folders));
    ASSERT_EQ(folders->currentActiveItems().size(), 2u);
    PhotoGalleryFolderItem* solo = folders->currentActiveItems()[1].get();
    EXPECT_EQ(solo->nameText()->text(), "Solo");
    EXPECT_EQ(solo->countText()->text(),
              LocalisationProvider::GetFormattedValues("image_count_format", std::string("1")));
    // The thumbnail arrives on its own, possibly after the page is ready, so it needs a wait of
    // its own.
    ASSERT_TRUE(TickUntil([&] { return solo->thumbnailImage()->texture() != nullptr; }));
    EXPECT_EQ(solo->thumbnailImage()->texture()->width(), 40);

    folders->currentActiveItems()[0]->vrButton()->InvokeClick();
    auto* pictures = navigation->PhotoFilesWindowField.get();
    // The folder's pictures are handed over by the click itself, so their number can be read
    // before any page has loaded.
    ASSERT_EQ(pictures->images().Length(), 20);
    ASSERT_TRUE(Ready(pictures));
    EXPECT_EQ(pictures->TotalPages(), 3);
    std::vector<std::size_t> sizes{pictures->currentActiveItems().size()};
    ASSERT_TRUE(TurnPage(pictures));
    sizes.push_back(pictures->currentActiveItems().size());
    ASSERT_TRUE(TurnPage(pictures));
    sizes.push_back(pictures->currentActiveItems().size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{9, 9, 2}));

    pictures->currentActiveItems().back()->vrButton()->InvokeClick();
    PhotoViewerWindow* viewerWindow = navigation->PhotoViewerWindowField.get();
    AdvancedPhotoViewer* viewer = viewerWindow->photoViewer();
    // The last entry of the last page is the twentieth picture. Counted from zero in the whole
    // folder, not in its page, that is 9 + 9 + 1 = 19.
    EXPECT_EQ(viewer->Id(), 19);
    // The same array and the same start show that the viewer got the window's slice and not a copy
    // of the pictures.
    EXPECT_EQ(viewer->Images().BackingArray(), pictures->images().BackingArray());
    EXPECT_EQ(viewer->Images().StartIndex(), pictures->images().StartIndex());

    // Back to the pictures keeps their page; back to the folders and into the other folder starts on page 0.
    navigation->Back();
    ASSERT_TRUE(Ready(pictures));
    EXPECT_EQ(pictures->CurrentPage(), 2);
    navigation->Back();
    ASSERT_TRUE(Ready(folders));
    folders->currentActiveItems()[1]->vrButton()->InvokeClick();
    ASSERT_TRUE(Ready(pictures));
    EXPECT_EQ(pictures->CurrentPage(), 0);
    EXPECT_EQ(Names(pictures), std::vector<std::string>{"one"});

    // Reopening the folders asks the Java side nothing.
    const std::size_t asked = recorder->Calls("requestImages").size();
    // The first step leads from the pictures to the folders, the second leaves the folders, so the
    // next call really reopens them.
    navigation->Back();
    navigation->Back();
    navigation->OpenPhotoFoldersWindow();
    ASSERT_TRUE(Ready(folders));
    EXPECT_EQ(folders->currentActiveItems().size(), 2u);
    EXPECT_EQ(recorder->Calls("requestImages").size(), asked);
    EXPECT_EQ(recorder->Calls("getBucketBytes").size(), 1u);
}

TEST_F(PhotoWindowsTest, AnEmptyFolderShowsNothingToShow) {
    // The array has one element but the slice has length 0, so the window must go by the slice's
    // length and not by the array's.
    auto list = std::make_shared<std::vector<ImageInfoData>>(1);
    navigation->OpenPhotoFilesWindow(ArraySlice<ImageInfoData>(list, 0, 0));
    auto* pictures = navigation->PhotoFilesWindowField.get();
    ASSERT_TRUE(Ready(pictures));
    EXPECT_EQ(pictures->errorHandlingSettings().ErrorText->text(), "Nothing to show");
}

TEST_F(PhotoWindowsTest, AFailedCollectionFailsTheWaitingPageAndIsAskedAgain) {
    device.Gallery().SetPicturesFolder((root / "missing").string());
    auto* folders = navigation->PhotoFoldersWindowField.get();
    navigation->OpenPhotoFoldersWindow();
    // The Java side's own error only logs; the page waits with the search text shown.
    ASSERT_TRUE(TickUntil([&] { return !Errors().empty(); }));
    engine::GameObject* search = windowRoot->transform()->Find("PhotoFoldersWindow/SearchPhotoText")->gameObject();
    EXPECT_TRUE(search->activeSelf());
    EXPECT_EQ(folders->CurrentState(), PaginatedMenuBase::Loading);

    // A failed pull or parse fails the page with its text; the next load asks again.
    auto* gallery = windowRoot->GetComponentInChildren<LocalImageGallery>();
    // Raised by hand, because the missing folder alone leaves the page loading.
    gallery->OnImageInfoFailed.Invoke("the list is broken");
    ASSERT_TRUE(Ready(folders));
    EXPECT_EQ(folders->CurrentState(), PaginatedMenuBase::Error);
    EXPECT_EQ(folders->errorHandlingSettings().ErrorText->text(), "the list is broken");
    EXPECT_FALSE(search->activeSelf());
    // Counted after the failure, so that the one extra call found below belongs to the retry.
    const std::size_t asked = recorder->Calls("requestImages").size();
    fs::create_directories(root / "pictures2" / "Camera");
    WriteJpeg(root / "pictures2" / "Camera" / "a.jpg", 40, 30);
    device.Gallery().SetPicturesFolder((root / "pictures2").string());
    // Loading the same page again is what makes the window ask once more. The window is neither
    // closed nor rebuilt.
    folders->UpdateActivePage();
    ASSERT_TRUE(TickUntil([&] { return folders->alreadyLoaded(); }));
    EXPECT_EQ(recorder->Calls("requestImages").size(), asked + 1);
    ASSERT_TRUE(Ready(folders));
    EXPECT_EQ(Names(folders), std::vector<std::string>{"Camera"});
}

}  // namespace
