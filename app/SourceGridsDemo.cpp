/*
 * Prints what the online source grids show by polling them from a host watcher, with no events
 * involved. The watcher builds a list of GridWatch objects once the navigation windows exist, then
 * calls Check on each of them at every run. Check compares the loading state and the heading with
 * what it saw last time, and hands the pages to a callback that keeps its own memory, so only
 * changes are printed. YouTube and Vimeo pages go through PagedListWatch, while Youku pages are
 * noticed by a counter of populated lists.
 */
#include "app/SourceGridsDemo.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopHost.h"
#include "app/PagedListWatch.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "sources/vimeo/VimeoAppPanel.h"
#include "sources/youku/YoukuAppPanel.h"
#include "sources/youku/YoukuAppPlaylistsPanel.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/youtube/YoutubeAppPlaylistsPanel.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

// A tile without a title label gives an empty string, so in a Youku line the tiles "A", untitled
// and "B" read "A, , B".
std::string TileTitle(const VideoElementButton& tile) { return tile.titleText() ? tile.titleText()->text() : ""; }

// One window: its loading text, its title and keyword, and its pages (through `pages`).
struct GridWatch {
    GridWatch(std::string name, std::function<bool()> loading, std::function<std::string()> heading,
              std::function<void(DesktopHost&)> pages)
        : name(std::move(name)), loading(std::move(loading)), heading(std::move(heading)), pages(std::move(pages)) {}

    std::string name;
    // Check calls this and `pages` without testing them, so both must hold a function; only
    // `heading` may be empty.
    std::function<bool()> loading;
    std::function<std::string()> heading;  // title and keyword, or "" for none
    std::function<void(DesktopHost&)> pages;
    bool wasLoading = false;
    std::string lastHeading;

    void Check(DesktopHost& host) {
        const bool now = loading();
        // Prints only on the change from not loading to loading, not on every check while the text
        // stays up.
        if (now && !wasLoading) host.Print(name + " loading...");
        wasLoading = now;
        // The playlist grids pass nullptr as their heading, and calling an empty std::function
        // would throw.
        const std::string current = heading ? heading() : std::string();
        if (current != lastHeading && !current.empty()) host.Print(name + " " + current);
        // An empty heading is remembered too, so a title that goes away and comes back is printed
        // again.
        lastHeading = current;
        // Comes last so that a new title stands above the page it belongs to.
        pages(host);
    }
};

bool Shown(const engine::Component* window) { return window && window->gameObject()->activeInHierarchy(); }

// Title "Walks" and keyword "lake" give: title: Walks, keyword: "lake". With one of them empty the
// comma goes as well, and with both empty the result is "", which Check does not print.
std::string Heading(const std::string& title, const std::string& keyword) {
    std::string heading = title.empty() ? std::string() : "title: " + OneLine(title);
    if (!keyword.empty()) heading += (heading.empty() ? "" : ", ") + std::string("keyword: \"") + OneLine(keyword) + "\"";
    return heading;
}

// A paged grid of the sources (YouTube, Vimeo).
template <typename TWindow>
GridWatch PagedGrid(const std::string& name, TWindow* window, std::function<std::string()> heading) {
    // Shared, because std::function may copy the closure and all copies must keep one memory of
    // what was printed.
    auto watch = std::make_shared<PagedListWatch<VideoElementButton>>(window, TileTitle, [name] { return name; });
    engine::Ref<TWindow> self(window);
    return GridWatch(name, [self] { return Shown(self.get()) && self->loadingShown(); }, std::move(heading),
                     [watch](DesktopHost& host) { watch->Check(host); });
}

// A Youku grid: a page is printed each time a list is shown.
GridWatch YoukuGrid(const std::string& name, YoukuGridWindow* window, std::function<std::string()> heading) {
    engine::Ref<YoukuGridWindow> self(window);
    // Starts at 0, so a window that was populated before the first check is still printed, and one
    // never populated is not.
    auto shown = std::make_shared<int>(0);
    return GridWatch(name, [self] { return Shown(self.get()) && self->loadingShown(); }, std::move(heading),
            [self, name, shown](DesktopHost& host) {
                // Lists are compared by count alone: if it goes from 3 to 5 between two checks,
                // one line is printed, for the list on show by then.
                if (!self || self->populatedCount() == *shown) return;
                *shown = self->populatedCount();
                std::string titles;
                for (const auto& tile : self->currentActiveItems()) {
                    if (tile) titles += (titles.empty() ? "" : ", ") + TileTitle(*tile);
                }
                const int pages = self->pages() ? self->pages()->TotalPages() : 0;
                // shownPage() counts from 0, so 0 with two pages prints "page 1/2"; without a
                // pages object the total is 0.
                host.Print(name + " page " + std::to_string(self->shownPage() + 1) + "/" + std::to_string(pages) +
                           ": " + titles);
            });
}

// The window pointers are read from Navigation once, here; a field assigned later is not picked
// up. The order of the list is the order of the lines within one run.
std::vector<GridWatch> Watches(Navigation& n) {
    std::vector<GridWatch> watches;
    auto youtube = [&](const char* name, YoutubeAppPanel* w) {
        // The heading closure outlives this function, so it holds the window by value through a
        // Ref and tests it at each call.
        engine::Ref<YoutubeAppPanel> self(w);
        watches.push_back(PagedGrid(name, w, [self] { return self ? Heading(self->title(), self->keywordsFilter()) : ""; }));
    };
    auto youku = [&](const char* name, YoukuAppPanel* w) {
        engine::Ref<YoukuAppPanel> self(w);
        watches.push_back(YoukuGrid(name, w, [self] { return self ? Heading(self->title(), self->keywordsFilter()) : ""; }));
    };
    youku("YoukuApps2D", n.YoukuApps2DField.get());
    watches.push_back(YoukuGrid("YoukuAppsPlaylists360", n.YoukuAppsPlaylists360Field.get(), nullptr));
    watches.push_back(YoukuGrid("YoukuAppsPlaylists3D", n.YoukuAppsPlaylists3DField.get(), nullptr));
    youku("YoukuAppsVideoList3D", n.YoukuAppsVideoList3DField.get());
    youku("YoukuAppsVideoList360", n.YoukuAppsVideoList360Field.get());
    youtube("YoutubeApps2D", n.YoutubeApps2DField.get());
    watches.push_back(PagedGrid("YoutubeAppsPlaylists360", n.YoutubeAppsPlaylists360Field.get(), nullptr));
    youtube("YoutubeAppsVideoList360", n.YoutubeAppsVideoList360Field.get());
    watches.push_back(PagedGrid("YoutubeAppsPlaylists3D", n.YoutubeAppsPlaylists3DField.get(), nullptr));
    youtube("YoutubeAppsVideoList3D", n.YoutubeAppsVideoList3DField.get());
    watches.push_back(
        PagedGrid("YoutubeAppsPlaylistsEditorsChoice", n.YoutubeAppsPlaylistsEditorsChoiceField.get(), nullptr));
    youtube("YoutubeAppsVideoListEditorChoice", n.YoutubeAppsVideoListEditorChoiceField.get());
    engine::Ref<VimeoAppPanel> vimeo(n.VimeoAppField.get());
    watches.push_back(PagedGrid("VimeoApp", n.VimeoAppField.get(), [vimeo] {
        return vimeo ? Heading("", vimeo->keywordsFilter()) : std::string();
    }));
    return watches;
}

}  // namespace

void InstallSourceGridsDemo(DesktopHost& host) {
    auto watches = std::make_shared<std::vector<GridWatch>>();
    host.AddWatcher([watches](DesktopHost& h) {
        if (watches->empty()) {
            std::shared_ptr<Navigation> navigation = Container::GetInstance<Navigation>();
            // The list is built once and kept, so building waits until Navigation exists and has
            // its VimeoAppField, the one field tested as the sign of readiness. Until then each
            // run tries again.
            if (!navigation || !navigation->VimeoAppField) return;
            *watches = Watches(*navigation);
        }
        for (GridWatch& watch : *watches) watch.Check(h);
    });
}

}  // namespace corvalin::host
