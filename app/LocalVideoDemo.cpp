/*
 * Points the device's gallery and video folders at the media folder, then reports what the video
 * windows show. A watcher compares both windows with remembered state and prints only what has
 * changed: a page whose load ended, a tile's new thumbnail, a file's first metadata. Script
 * commands go to the navigation or click a tile and print only their own line; the resulting page
 * is reported later by the watcher. Installation must come first for those reports to appear.
 */
#include "app/LocalVideoDemo.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/util/NumericExtension.h"
#include "gallery/localvideo/LocalVideoFileInfo.h"
#include "gallery/localvideo/LocalVideoFilesWindow.h"
#include "gallery/localvideo/LocalVideoFoldersWindow.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

// The last part of the path: "Movies/trips/a.mp4" gives "a.mp4".
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Prints a paged window's page each time a load of it ends.
template <typename Window, typename Item>
class PageWatch {
public:
    explicit PageWatch(std::function<std::string(Item&)> describe) : _describe(std::move(describe)) {}

    // Meant to be called repeatedly with the current window, which may be null. It compares the
    // window's state with the one kept from the previous call, so a change between two states
    // other than loading prints nothing.
    void Check(DesktopHost& host, Window* window) {
        // -1 stands for a window that is missing or hidden. Showing it again therefore counts as a
        // fresh load and prints its page once more.
        const int state = window && window->isActiveAndEnabled() ? window->CurrentState() : -1;
        // A load ended: after a wait, or within the frame that showed the window.
        if ((_state == PaginatedMenuBase::Loading || _state < 0) && state >= 0 && state != PaginatedMenuBase::Loading) {
            // CurrentPage() counts from 0, so the first of three pages prints as "1/3".
            std::string line = window->TAG() + " " + std::to_string(window->CurrentPage() + 1) + "/" +
                               std::to_string(window->TotalPages()) + ":";
            if (state == PaginatedMenuBase::Error) {
                const auto& display = window->errorHandlingSettings();
                line += " error " + (display.ErrorText ? display.ErrorText->text() : std::string());
            }
            // A space goes before the first item and " | " before the later ones, so an empty page
            // ends at the colon.
            const char* separator = " ";
            window->RefreshActiveItems([&](Item& item) {
                line += separator + _describe(item);
                separator = " | ";
            });
            host.Print(line);
        }
        // Stored even when nothing was printed; otherwise the end of a load could not be told from
        // a page that stays as it is.
        _state = state;
    }

private:
    std::function<std::string(Item&)> _describe;
    int _state = -1;
};

struct LocalVideoDemo {
    PageWatch<LocalVideoFoldersWindow, LocalVideosFolderItem> folders{[](LocalVideosFolderItem& item) {
        return item.Name() + " (" + item.Count() + ")";
    }};
    PageWatch<LocalVideoFilesWindow, LocalVideosFileItem> files{[](LocalVideosFileItem& item) {
        return item.Name() + (item.Duration().empty() ? "" : " " + item.Duration());
    }};
    // What was printed already: the texture each tile shows (by instance id: a new texture may take
    // a freed one's address), and the holders with metadata.
    std::map<const void*, int> thumbnails;
    // Used only as identities to print each holder's metadata once; the pointers are never
    // followed from here.
    std::set<const LocalVideoFileInfo*> withMetadata;
};

// Null until InstallLocalVideoDemo fills it.
std::shared_ptr<LocalVideoDemo>& Demo() {
    static std::shared_ptr<LocalVideoDemo> demo;
    return demo;
}

Navigation* TheNavigation() { return Container::GetInstance<Navigation>().get(); }

// Prints a tile's thumbnail when its texture differs from the one last recorded for that tile.
template <typename Item>
void PrintThumbnails(DesktopHost& host, LocalVideoDemo& demo, const std::vector<engine::Ref<Item>>& items,
                     const char* kind) {
    for (const engine::Ref<Item>& ref : items) {
        Item* item = ref.get();
        if (!item || !item->thumbnail()) continue;
        const engine::Texture* shown = item->thumbnail()->texture().get();
        // 0 stands for no texture. A tile seen for the first time always goes on to the checks
        // below, whatever its id.
        auto [entry, first] = demo.thumbnails.try_emplace(item, 0);
        const int id = shown ? shown->GetInstanceID() : 0;
        if (!first && entry->second == id) continue;
        entry->second = id;
        // The id is recorded before this test, so the default picture counts as a change but stays
        // silent. A tile going from none to default to a 320x180 picture prints one line, for the
        // last.
        if (!shown || shown == item->defaultTexture().get()) continue;
        host.Print(std::string("thumbnail ") + kind + " " + item->Name() + ": " + std::to_string(shown->width()) +
                   "x" + std::to_string(shown->height()));
    }
}

void Watch(DesktopHost& host, LocalVideoDemo& demo) {
    Navigation* navigation = TheNavigation();
    if (!navigation) return;
    LocalVideoFoldersWindow* folders = navigation->LocalVideoFoldersWindowField.get();
    LocalVideoFilesWindow* files = navigation->LocalVideoFilesWindowField.get();
    // Pages are checked before thumbnails, so a page's line comes ahead of the thumbnail lines
    // found in the same pass.
    demo.folders.Check(host, folders);
    demo.files.Check(host, files);
    if (folders) {
        PrintThumbnails(host, demo, folders->currentActiveItems(), "folder");
        for (const std::string& path : folders->folderNames()) {
            for (const auto& holder : folders->Folder(path)) {
                // The order matters: a holder enters the set only once it has metadata. Inserted
                // earlier, it would be skipped when its metadata arrived.
                if (!holder->FileData.has_metadata() || !demo.withMetadata.insert(holder.get()).second) continue;
                const auto& metadata = holder->FileData.metadata();
                host.Print("metadata " + FileName(holder->FileData.path()) + ": \"" + metadata.title() + "\" " +
                           NumericExtension::ToTimeFormat(static_cast<std::int64_t>(metadata.duration())) +
                           (metadata.pathtotumbnail().empty() ? ", no thumbnail" : ", thumbnail " +
                                                                                        FileName(metadata.pathtotumbnail())));
            }
        }
    }
    if (files) PrintThumbnails(host, demo, files->currentActiveItems(), "file");
}

// The N-th bound tile (from 1) of the window, or null.
template <typename Window>
auto* Tile(Window* window, int n) {
    using Item = std::remove_reference_t<decltype(*window->currentActiveItems().front())>;
    // With three tiles, 1 to 3 are accepted, while 0 and 4 give null. The front() in the alias
    // above sits inside decltype and is never evaluated, so an empty page or a null window does no
    // harm there.
    if (!window || n < 1 || n > static_cast<int>(window->currentActiveItems().size())) return static_cast<Item*>(nullptr);
    return window->currentActiveItems()[static_cast<std::size_t>(n - 1)].get();
}

}  // namespace

void InstallLocalVideoDemo(DesktopHost& host, const std::string& mediaDir) {
    const std::filesystem::path media(mediaDir);
    host.device().Gallery().SetPicturesFolder((media / "Pictures").string());
    host.device().Videos().SetVideosFolder((media / "Movies").string());
    host.Print("media folder " + mediaDir);
    Demo() = std::make_shared<LocalVideoDemo>();
    // The watcher holds its own shared pointer, so its state lives as long as the watcher does.
    host.AddWatcher([demo = Demo()](DesktopHost& h) { Watch(h, *demo); });
}

void RunLocalVideoCommand(DesktopHost& host, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string what;
    int n = 0;
    // "folder 2" gives "folder" and 2. A missing or unreadable number leaves n at 0, which Tile
    // refuses; an empty line leaves the word empty and opens the folders window.
    words >> what >> n;
    Navigation* navigation = TheNavigation();
    if (!navigation) {
        host.Print("videos: the windows are not there yet");
        return;
    }
    VRButton* button = nullptr;
    if (what.empty()) {
        host.Print("videos");
        navigation->OpenLocalVideoFoldersWindow();
        return;
    }
    if (what == "back") {
        host.Print("videos back");
        navigation->Back();
        return;
    }
    if (what == "folder") {
        if (auto* tile = Tile(navigation->LocalVideoFoldersWindowField.get(), n)) button = tile->vrButton();
    } else if (what == "file") {
        if (auto* tile = Tile(navigation->LocalVideoFilesWindowField.get(), n)) button = tile->vrButton();
    }
    // Printed before the click so that this line precedes any output the click causes. An unknown
    // word also ends here with no button, and so reads "no such tile".
    host.Print("videos " + arguments + (button ? "" : ": no such tile"));
    if (button) button->InvokeClick();
}

}  // namespace corvalin::host
