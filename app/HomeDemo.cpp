/*
 * Prints the pages shown by the home window's three grids and the changes of the catalogue's
 * keyword. After each frame Check first looks for grids not found yet, then reports a changed
 * keyword, then lets each grid's PagedListWatch do its own check. The lambdas given to the watches
 * turn a tile into its printed name and supply the words in front of the page.
 */
#include "app/HomeDemo.h"

#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "app/PagedListWatch.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "sources/home/AppMenu.h"
#include "sources/home/FeedPanel2.h"
#include "sources/home/ZoltPanel2.h"

namespace corvalin::host {
namespace {

std::string Quoted(const std::string& text) { return "\"" + OneLine(text) + "\""; }

// The catalogue's prefix lambda captures this object's address, so it must not be copied or moved
// once Find has run.
struct HomeDemo {
    std::unique_ptr<PagedListWatch<AppButton>> launcher;
    std::unique_ptr<PagedListWatch<VideoElementButton>> catalogue;
    std::unique_ptr<PagedListWatch<VRFeedElement>> feed;
    engine::Ref<ZoltPanel2> zolt;
    // The last keyword reported. It starts empty, so a catalogue without a keyword prints nothing
    // at first.
    std::string keyword;

    // The grids live in the home window, inactive until it first opens.
    void Find() {
        // Each search is repeated every frame until it succeeds, and the watch it creates is then
        // kept for good.
        if (!launcher) {
            if (auto* menu = engine::WatchObjectOfType<AppMenu>(true)) {
                launcher = std::make_unique<PagedListWatch<AppButton>>(
                    menu, [](const AppButton& tile) { return tile.titleText() ? tile.titleText()->text() : ""; },
                    [] { return std::string("launcher"); });
            }
        }
        if (!catalogue) {
            if (auto* panel = engine::WatchObjectOfType<ZoltPanel2>(true)) {
                zolt = panel;
                catalogue = std::make_unique<PagedListWatch<VideoElementButton>>(
                    panel, [](const VideoElementButton& tile) {
                        std::string name = tile.titleText() ? tile.titleText()->text() : "";
                        engine::ui::Text* time = tile.timeText();
                        // The duration is added only while its label is active, so a tile with a
                        // hidden label is printed with its title alone.
                        if (time && time->gameObject()->activeSelf()) name += " (" + time->text() + ")";
                        return name;
                    },
                    [this] {
                        // Evaluated whenever the watch asks, so it follows the current keyword.
                        // The count covers all the results rather than one page, and the closing
                        // comma leads on to the page number: 12 results for alps give "catalogue
                        // keyword "alps": 12 videos,".
                        if (!zolt || zolt->keywordFilter().empty()) return std::string("catalogue");
                        return "catalogue keyword " + Quoted(zolt->keywordFilter()) + ": " +
                               std::to_string(zolt->remoteVideoItems().size()) + " videos,";
                    });
            }
        }
        if (!feed) {
            if (auto* panel = engine::WatchObjectOfType<FeedPanel2>(true)) {
                feed = std::make_unique<PagedListWatch<VRFeedElement>>(
                    panel, [](const VRFeedElement& row) { return row.titleText() ? row.titleText()->text() : ""; },
                    [] { return std::string("feed"); });
            }
        }
    }

    void Check(DesktopHost& host) {
        Find();
        // Done before the grids are checked, so the keyword's line comes ahead of any result page
        // printed in the same frame. Going from one keyword straight to another prints just the
        // new one.
        if (zolt && zolt->keywordFilter() != keyword) {
            keyword = zolt->keywordFilter();
            host.Print(keyword.empty() ? "catalogue keyword cleared" : "catalogue keyword: " + Quoted(keyword));
        }
        if (launcher) launcher->Check(host);
        if (catalogue) catalogue->Check(host);
        if (feed) feed->Check(host);
    }
};

}  // namespace

void InstallHomeDemo(DesktopHost& host) {
    // The shared_ptr makes the watcher copyable and keeps the HomeDemo at one address, which the
    // catalogue's lambda depends on.
    auto demo = std::make_shared<HomeDemo>();
    host.AddWatcher([demo](DesktopHost& h) { demo->Check(h); });
}

}  // namespace corvalin::host
