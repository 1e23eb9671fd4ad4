/*
 * Supplies the phone gallery with pictures, reports what the photo windows show and drives them
 * from text commands. Installing it sets the pictures folder and adds a watcher, which waits for
 * the navigator and its folders window and then compares list states, viewer loading and view mode
 * with those of the previous call. The commands share that state through one static pointer and
 * take the navigator from it, so they work only after the watcher has found it. They act through
 * the windows' own buttons and swipe component, and the watcher prints the results on its later
 * calls.
 */
#include "app/PhotoDemo.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/JpegEncoder.h"
#include "gallery/photo/PhotoGalleryFoldersWindow.h"
#include "gallery/photo/IPhotoViewerControlsView.h"
#include "gallery/photo/PhotoGalleryImagesWindow.h"
#include "gallery/photo/PhotoViewerWindow.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

namespace fs = std::filesystem;

// A JPEG of a colour gradient, so each generated picture looks different.
void WritePicture(const fs::path& path, int width, int height, int seed) {
    // The encoder asks for one row at a time, with three bytes for each pixel. The first byte
    // grows with x and the second with y, while the third is the same over the whole picture.
    const std::string bytes = engine::EncodeJpeg(width, height, 85, [&](int y, std::uint8_t* row) {
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<std::uint8_t>(x * 255 / width);
            row[x * 3 + 1] = static_cast<std::uint8_t>(y * 255 / height);
            // The cast keeps the low eight bits, so the value wraps: seed 12 gives 444, stored as
            // 188.
            row[x * 3 + 2] = static_cast<std::uint8_t>(seed * 37);
        }
    });
    std::ofstream(path, std::ios::binary) << bytes;
}

void MakeDemoPictures(const fs::path& folder) {
    fs::create_directories(folder / "Camera");
    fs::create_directories(folder / "Panoramas");
    for (int i = 1; i <= 12; ++i) {
        char name[32];
        // Four padded digits make the name order match the number order, from IMG_0001.jpg to
        // IMG_0012.jpg.
        std::snprintf(name, sizeof name, "IMG_%04d.jpg", i);
        WritePicture(folder / "Camera" / name, 640, 480, i);
    }
    WritePicture(folder / "Panoramas" / "pano.jpg", 4000, 3000, 20);
    WritePicture(folder / "Panoramas" / "pano_wide.jpg", 4096, 2048, 21);
    WritePicture(folder / "Panoramas" / "pano_tall.jpg", 1500, 2000, 22);
}

std::string FileName(const std::string& path) { return fs::path(path).filename().string(); }

// Watches one paged list by its state and prints when it enters Show or Error. A list that stays
// in one of these states prints nothing more until its state changes.
template <typename T>
class PhotoListWatch {
public:
    PhotoListWatch(AbstractPaginatedMenu<T>* menu, std::string name, std::function<std::string(const T&)> nameOf)
        : _menu(menu), _name(std::move(name)), _nameOf(std::move(nameOf)) {}

    void Check(DesktopHost& host) {
        if (!_menu) return;
        // A page is bound when the list starts showing it (or fails it).
        const int state = _menu->CurrentState();
        if (state != _state && (state == PaginatedMenuBase::Show || state == PaginatedMenuBase::Error))
            Print(host, state);
        _state = state;
    }

private:
    void Print(DesktopHost& host, int state) {
        if (state == PaginatedMenuBase::Error) {
            const auto& display = _menu->errorHandlingSettings();
            host.Print(_name + " error: " + (display.ErrorText ? display.ErrorText->text() : std::string()));
            return;
        }
        std::string names;
        _menu->RefreshActiveItems([&](T& item) { names += (names.empty() ? "" : " | ") + _nameOf(item); });
        // Pages are counted from 0 in the list and from 1 in the printed line, so page 0 of 2
        // reads "1/2".
        host.Print(_name + " " + std::to_string(_menu->CurrentPage() + 1) + "/" + std::to_string(_menu->TotalPages()) +
                   ": " + names);
    }

    engine::Ref<AbstractPaginatedMenu<T>> _menu;
    std::string _name;
    std::function<std::string(const T&)> _nameOf;
    int _state = -1;
};

// The folders watch doubles as the sign that set-up is done. The loading flag and mode are those
// of the last call in which the viewer was shown.
struct PhotoDemo {
    std::shared_ptr<Navigation> navigation;
    std::unique_ptr<PhotoListWatch<PhotoGalleryFolderItem>> folders;
    std::unique_ptr<PhotoListWatch<PhotoGalleryImageItemAdvanced>> pictures;
    bool loading = false;
    PhotoViewMode mode = PhotoViewMode::Spherical;
};

// The one state that the watcher and the commands share. It is null until the demo is installed,
// and the commands test for that.
std::shared_ptr<PhotoDemo>& Demo() {
    static std::shared_ptr<PhotoDemo> demo;
    return demo;
}

void PrintViewer(DesktopHost& host, AdvancedPhotoViewer& viewer) {
    SlicedPhotoView* view = viewer.slicedPhotoView();
    // The index is checked against the image list before the current image's info is read, so a
    // viewer with no picture chosen prints nothing.
    if (!view || viewer.Id() < 0 || viewer.Id() >= viewer.Images().Length()) return;
    const std::string name = FileName(viewer.ImageInfo().datapath());
    // A hidden mesh or an empty tile list is taken as a picture that could not be shown. This is
    // meant for after loading, since a picture still loading may look the same.
    if (!view->meshRenderer()->gameObject()->activeSelf() || view->TextureArray().empty()) {
        host.Print("photo viewer: " + name + " failed");
        return;
    }
    // The first tile's size is printed for the whole set: a 4000 x 3000 picture cut into 16 equal
    // tiles reads "16 tiles 1000x750".
    const auto& tile = view->TextureArray()[0];
    host.Print("photo viewer: " + name + " " + ToString(viewer.Mode()) + ", " +
               std::to_string(view->TextureArray().size()) + " tiles " + std::to_string(tile->width()) + "x" +
               std::to_string(tile->height()));
}

void Watch(DesktopHost& host, PhotoDemo& demo) {
    if (!demo.folders) {
        // Start-up registers the navigator before it is given the window root.
        demo.navigation = Container::GetInstance<Navigation>();
        // The navigator is stored before its windows are checked, so a command may already find it
        // while the lists are not yet watched. The next call looks again.
        if (!demo.navigation || !demo.navigation->PhotoFoldersWindowField) return;
        demo.folders = std::make_unique<PhotoListWatch<PhotoGalleryFolderItem>>(
            demo.navigation->PhotoFoldersWindowField.get(), "PhotoFoldersWindow",
            [](const PhotoGalleryFolderItem& item) {
                return item.nameText()->text() + " (" + item.countText()->text() + ")";
            });
        demo.pictures = std::make_unique<PhotoListWatch<PhotoGalleryImageItemAdvanced>>(
            demo.navigation->PhotoFilesWindowField.get(), "PhotoFilesWindow",
            [](const PhotoGalleryImageItemAdvanced& item) { return item.nameText()->text(); });
    }
    demo.folders->Check(host);
    demo.pictures->Check(host);
    PhotoGalleryFoldersWindow* folders = demo.navigation->PhotoFoldersWindowField.get();
    PhotoViewerWindow* window = demo.navigation->PhotoViewerWindowField.get();
    AdvancedPhotoViewer* viewer = window ? window->photoViewer() : nullptr;
    const bool viewing = viewer && viewer->gameObject()->activeInHierarchy();
    const bool loading = viewing && viewer->slicedPhotoView()->IsLoading();
    // Simulated time does not wait for the phone's threads either: while the gallery collects, a
    // frame waits for it; while a picture decodes, for the decoder, and then gives the tile resizes
    // a real frame's time, as at 60 Hz.
    if (folders && folders->isActiveAndEnabled() && !folders->alreadyLoaded()) host.device().Gallery().WaitIdle();
    // The flag was read before this wait and is not read again, so a picture that finishes
    // decoding here is printed by a later call, once the view no longer reports loading.
    if (loading) {
        host.device().Bitmaps().WaitIdle();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    if (!viewing) return;
    // Prints when a load has ended since the last call, or when the mode changed with no load
    // running. A mode change that starts a load is stored below without printing, so it gives one
    // line when the load ends, not two.
    if ((demo.loading && !loading) || (!loading && demo.mode != viewer->Mode())) PrintViewer(host, *viewer);
    demo.loading = loading;
    demo.mode = viewer->Mode();
}

// The entries of the list window on top of the navigator's stack.
std::vector<VRButton*> ShownEntries(Navigation& navigation) {
    std::vector<VRButton*> buttons;
    if (navigation.OpenedWindows().empty()) return buttons;
    IWindow* top = navigation.OpenedWindows().back();
    if (top == navigation.PhotoFoldersWindowField.get()) {
        for (const auto& item : navigation.PhotoFoldersWindowField->currentActiveItems())
            buttons.push_back(item->vrButton());
    } else if (top == navigation.PhotoFilesWindowField.get()) {
        for (const auto& item : navigation.PhotoFilesWindowField->currentActiveItems())
            buttons.push_back(item->vrButton());
    }
    return buttons;
}

}  // namespace

void InstallPhotoDemo(DesktopHost& host) {
    const fs::path pictures = fs::path(engine::Application::persistentDataPath()) / "Pictures";
    std::error_code error;
    // Pictures are generated only when the folder is missing, so an existing folder keeps its
    // contents. With the error code passed in, a failed check returns false instead of throwing,
    // and generation is then tried.
    if (!fs::exists(pictures, error)) MakeDemoPictures(pictures);
    host.device().Gallery().SetPicturesFolder(pictures.string());
    Demo() = std::make_shared<PhotoDemo>();
    // The closure holds its own reference to the state, so the watcher does not depend on the
    // static pointer staying the same.
    host.AddWatcher([demo = Demo()](DesktopHost& h) { Watch(h, *demo); });
}

// The first word picks the action and the rest is read as its argument. A blank line leaves the
// word empty, which opens the folders window.
void RunPhotoCommand(DesktopHost& host, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string verb;
    words >> verb;
    std::shared_ptr<PhotoDemo> demo = Demo();
    std::shared_ptr<Navigation> navigation = demo ? demo->navigation : nullptr;
    if (!navigation) {
        host.Print("photos: the navigator is not ready");
        return;
    }
    AdvancedPhotoViewer* viewer =
        navigation->PhotoViewerWindowField ? navigation->PhotoViewerWindowField->photoViewer() : nullptr;
    if (verb.empty()) {
        host.Print("photos");
        navigation->OpenPhotoFoldersWindow();
    } else if (verb == "pick") {
        int number = 0;
        words >> number;
        std::vector<VRButton*> entries = ShownEntries(*navigation);
        // A missing or unreadable number is left as 0 and is refused here like any other number
        // off the page. Entries count from 1, so "pick 3" presses index 2.
        if (number < 1 || number > static_cast<int>(entries.size())) {
            host.Print("photos pick: no entry " + std::to_string(number) + " on the page shown");
            return;
        }
        host.Print("photos pick " + std::to_string(number));
        entries[static_cast<std::size_t>(number - 1)]->InvokeClick();
    } else if (verb == "back") {
        // The Back button of the bottom row of the photo window on top.
        const BottomPanel* panel = nullptr;
        IWindow* top = navigation->OpenedWindows().empty() ? nullptr : navigation->OpenedWindows().back();
        if (top == navigation->PhotoFoldersWindowField.get())
            panel = navigation->PhotoFoldersWindowField->bottomPanel();
        if (top == navigation->PhotoFilesWindowField.get()) panel = navigation->PhotoFilesWindowField->bottomPanel();
        if (top == navigation->PhotoViewerWindowField.get()) panel = navigation->PhotoViewerWindowField->bottomPanel();
        // The first item of the row is taken as the Back button. The panel stays null when the top
        // window is not a photo window, and a row may have no buttons yet, so both are checked
        // before the click.
        if (!panel || panel->items().empty() || !panel->items()[0]) {
            host.Print("photos back: no photo window with a Back button is shown");
            return;
        }
        host.Print("photos back");
        panel->items()[0]->InvokeClick();
    } else if (verb == "swipe" && viewer) {
        std::string direction;
        words >> direction;
        host.Print("photos swipe " + direction);
        auto* swipable = navigation->PhotoViewerWindowField->gameObject()->GetComponentInChildren<OutsideSwipable>();
        // Only "right" swipes right; another word, or none, counts as left.
        if (swipable) swipable->Swipe(direction == "right" ? Swipe::Right : Swipe::Left);
    } else if (verb == "mode" && viewer) {
        host.Print("photos mode");
        // The mode button of the control set shown.
        auto controls = Container::GetInstance<IPhotoViewerControlsView>();
        if (!controls) return;
        // Flat mode has its own controls, while the other modes share one pane. The button is
        // taken from the pane that fits the mode at the time of the command.
        const PhotoViewerControlsPane& pane =
            viewer->Mode() == PhotoViewMode::Flat ? controls->FlatPane() : controls->NonFlatPane();
        if (pane.SwitchViewModeButton) pane.SwitchViewModeButton->InvokeClick();
    } else {
        host.Print("photos: unknown '" + verb + "'");
    }
}

}  // namespace corvalin::host
