/*
 * Reports the recommendations window, the deck cards and the deck window as they change, and
 * clicks their tiles and cards for the script. A single DecksDemo holds the screens found and the
 * last lines printed; the watcher and both commands share it through Demo. The watcher calls
 * Check, which finds missing screens before comparing texts. The commands also call Find first, so
 * they do not depend on a watcher pass having run, but before InstallDecksDemo they can only
 * report that nothing is there.
 */
#include "app/DecksDemo.h"

#include <map>
#include <memory>
#include <sstream>

#include "app/DesktopHost.h"
#include "app/PagedListWatch.h"
#include "core/di/Container.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "sources/decks/DecksPanel.h"
#include "sources/decks/ResourcesWindow.h"
#include "sources/recommendations/RecommendationsWindow.h"

namespace corvalin::host {
namespace {

// T has to be named by the caller, because it cannot be deduced from a lambda passed as a
// std::function.
template <typename T>
std::string Join(const std::vector<T*>& items, const std::function<std::string(T*)>& nameOf) {
    std::string text;
    for (T* item : items) text += (text.empty() ? "" : ", ") + OneLine(nameOf(item));
    return text;
}

// The text fields hold what was last printed for each area, and a line is printed only when it
// differs from them. The cards are kept by deck id, not by view, so a deck that moves to another
// view is not printed again.
struct DecksDemo {
    engine::Ref<RecommendationsWindow> recommendations;
    engine::Ref<DecksPanel> panel;
    engine::Ref<ResourcesWindow> window;
    bool open = false;
    std::string tiles;
    std::string rows;
    std::map<std::string, std::string> cards;
    std::string windowPage;

    // Searches only for what is not held yet, inactive objects included, so it is cheap to repeat
    // and finds screens before they are first opened.
    void Find() {
        if (!recommendations) recommendations = engine::WatchObjectOfType<RecommendationsWindow>(true);
        if (!panel) panel = engine::WatchObjectOfType<DecksPanel>(true);
        if (!window) window = engine::WatchObjectOfType<ResourcesWindow>(true);
    }

    void CheckRecommendations(DesktopHost& host) {
        if (!recommendations || !recommendations->gameObject()->activeInHierarchy()) {
            // Clearing all of this makes the next opening print its title, tiles and comments
            // again, even for the same video.
            tiles.clear();
            rows.clear();
            open = false;
            return;
        }
        if (!open) {
            open = true;
            host.Print("recommendations for " + OneLine(recommendations->titleText()->text()));
        }
        const std::string now = Join<VideoElementButton>(recommendations->currentActiveVideoItems(), [](VideoElementButton* tile) {
            return tile->titleText() ? tile->titleText()->text() : std::string();
        });
        const VRPages* pages = recommendations->recommendationPages();
        const std::string tilesLine = "page " + std::to_string(pages->ActivePageId() + 1) + "/" +
                                      std::to_string(pages->TotalPages()) + ": " + now;
        // An empty page is neither printed nor remembered. If the tiles vanish for a while and the
        // same ones return, nothing is printed again, unlike after a closing of the window. The
        // page number is part of the comparison, so two pages with equal titles both print.
        if (!now.empty() && tilesLine != tiles) {
            tiles = tilesLine;
            host.Print("recommendations " + tiles);
        }
        std::string rowLines;
        for (CommentItem* row : recommendations->currentActiveCommentItems()) {
            // Each row starts with its own line break, so all the rows follow the page number as
            // one block, which is compared as a whole.
            rowLines += "\n  comment " + OneLine(row->userNameText()->text()) + ": " + OneLine(row->messageText()->text());
        }
        const VRPages* commentPages = recommendations->commentPages();
        const std::string rowsLine = "page " + std::to_string(commentPages->ActivePageId() + 1) + "/" +
                                     std::to_string(commentPages->TotalPages()) + ":" + rowLines;
        if (!rowLines.empty() && rowsLine != rows) {
            rows = rowsLine;
            host.Print("recommendations comments " + rows);
        }
    }

    void CheckDecks(DesktopHost& host) {
        if (panel && panel->isActiveAndEnabled() && panel->menu()) {
            for (DeckView* card : panel->menu()->Instances()) {
                // A card without a count text is passed over until it has one, so a half-filled
                // card is not printed.
                if (!card || !card->gameObject()->activeSelf() || card->resourceCount()->text().empty()) continue;
                const std::string line = OneLine(card->title()->text()) + ": " + card->resourceCount()->text();
                // A deck seen for the first time gets an empty entry here, which differs from any
                // finished line and so lets it print.
                if (cards[card->deckId()] == line) continue;
                cards[card->deckId()] = line;
                host.Print("deck card: " + line);
            }
        }
        if (!window || !window->isActiveAndEnabled() || !window->menu()) {
            // Lets the same page print again when the window is next shown.
            windowPage.clear();
            return;
        }
        const int page = window->vrPages()->ActivePageId();
        for (ResourcesPageView* view : window->menu()->Instances()) {
            if (!view || !view->gameObject()->activeSelf()) continue;
            std::vector<ResourceView*> shown = view->views();
            // Without a resource on its first card a view cannot be matched to a page, so it is
            // left for a later pass.
            if (shown.empty() || !shown.front()->resource()) continue;
            // The page bound for the dots' page: its first card is that page's first resource.
            const auto& resources = window->resources();
            // With 6 resources to a page, for example, page index 2 starts at resource 12.
            const std::size_t first = static_cast<std::size_t>(page) * ResourcesWindow::PER_PAGE;
            // The bound is tested before the index is used, which also covers an empty resource
            // list. Views bound to another page fail the comparison, so the titles printed belong
            // to the page number printed.
            if (first >= resources.size() || shown.front()->resource() != resources[first]) continue;
            const std::string line = "deck window page " + std::to_string(page + 1) + "/" +
                                     std::to_string(window->vrPages()->TotalPages()) + ": " +
                                     Join<ResourceView>(shown, [](ResourceView* card) {
                                         return card->title() ? card->title()->text() : std::string();
                                     });
            if (line != windowPage) {
                windowPage = line;
                host.Print(line);
            }
        }
    }

    void Check(DesktopHost& host) {
        // Has to come first, since the two checks only use what is already held.
        Find();
        CheckRecommendations(host);
        CheckDecks(host);
    }
};

// Empty until InstallDecksDemo assigns it through the returned reference. This is how the commands
// reach the state that the watcher uses.
std::shared_ptr<DecksDemo>& Demo() {
    static std::shared_ptr<DecksDemo> demo;
    return demo;
}

// Card `n` (from 1) of the window's current page.
ResourceView* CurrentCard(int n) {
    // Finds the page's view by its first resource, as CheckDecks does, so that a number means the
    // card printed at that place. Null stands for every failure: no window, a number below 1, no
    // matching view, or a number past the view's cards, such as 5 when it has 4.
    DecksDemo* demo = Demo().get();
    if (!demo || !demo->window || n < 1) return nullptr;
    const int page = demo->window->vrPages()->ActivePageId();
    const auto& resources = demo->window->resources();
    const std::size_t first = static_cast<std::size_t>(page) * ResourcesWindow::PER_PAGE;
    for (ResourcesPageView* view : demo->window->menu()->Instances()) {
        std::vector<ResourceView*> shown = view ? view->views() : std::vector<ResourceView*>{};
        if (shown.empty() || first >= resources.size() || shown.front()->resource() != resources[first]) continue;
        return static_cast<std::size_t>(n) <= shown.size() ? shown[static_cast<std::size_t>(n - 1)] : nullptr;
    }
    return nullptr;
}

}  // namespace

void InstallDecksDemo(DesktopHost& host) {
    Demo() = std::make_shared<DecksDemo>();
    // The callback keeps its own share of the state, so the state lives as long as the watcher
    // does.
    host.AddWatcher([demo = Demo()](DesktopHost& h) { demo->Check(h); });
}

void RunDecksCommand(DesktopHost& host, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string what;
    int n = 0;
    words >> what >> n;
    DecksDemo* demo = Demo().get();
    if (demo) demo->Find();
    // Panel and window are both required, even for an action that uses just one of them.
    if (!demo || !demo->panel || !demo->window) {
        host.Print("decks: the screens are not there yet");
        return;
    }
    host.Print(arguments.empty() ? std::string("decks") : "decks " + arguments);
    if (what.empty() || what == "hide") {
        // The panel is a tab of the home window.
        if (what.empty()) {
            // Done before the panel is activated, because a panel inside a closed home window
            // would stay invisible. Hiding does not open the home window.
            if (auto navigation = Container::GetInstance<Navigation>()) navigation->OpenMainWindow();
        }
        demo->panel->gameObject()->SetActive(what.empty());
        // CheckDecks keeps the card lines while the panel is hidden, so they are dropped here to
        // have the cards printed again at the next showing.
        if (!what.empty()) demo->cards.clear();
    } else if (what == "open") {
        // The number counts along the panel's deck list, while the views come in an order of their
        // own, so the id links the two. Only active views are entered.
        std::map<std::string, DeckView*> byId;
        for (DeckView* card : demo->panel->menu()->Instances()) {
            if (card && card->gameObject()->activeSelf()) byId[card->deckId()] = card;
        }
        const auto& decks = demo->panel->decks();
        // The range is tested before the list is indexed. A deck whose id has no active view gets
        // a null entry from the map and ends as "no such card".
        DeckView* card = n >= 1 && static_cast<std::size_t>(n) <= decks.size()
                             ? byId[decks[static_cast<std::size_t>(n - 1)]->id.value_or("")]
                             : nullptr;
        if (card) {
            card->enterDeckButton()->InvokeClick();
        } else {
            host.Print("decks: no such card");
        }
    } else if (what == "next" || what == "prev") {
        // Going forward is a swipe to the left, as if the next page were pulled in from the right.
        demo->window->Swipe(what == "next" ? Swipe::Left : Swipe::Right);
    } else if (what == "card") {
        if (ResourceView* card = CurrentCard(n)) {
            card->playButton()->InvokeClick();
        } else {
            host.Print("decks: no such card");
        }
    } else {
        host.Print("decks: unknown action " + what);
    }
}

void RunRecommendationsCommand(DesktopHost& host, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string what;
    int n = 0;
    words >> what >> n;
    DecksDemo* demo = Demo().get();
    if (demo) demo->Find();
    RecommendationsWindow* window = demo ? demo->recommendations.get() : nullptr;
    // Unlike the deck command, this one does not open anything: the window must already be
    // visible.
    if (!window || !window->gameObject()->activeInHierarchy()) {
        host.Print("recommendations: the window is not open");
        return;
    }
    host.Print("recommendations " + arguments);
    if (what == "replay") {
        window->Replay();
        return;
    }
    // The tiles are fetched at the time of the command, so the number refers to the page shown
    // now. A number out of range and an unknown action both end in the "no such tile" line.
    std::vector<VideoElementButton*> tiles = window->currentActiveVideoItems();
    if (what == "tile" && n >= 1 && static_cast<std::size_t>(n) <= tiles.size()) {
        tiles[static_cast<std::size_t>(n - 1)]->InvokeClick();
    } else {
        host.Print("recommendations: no such tile");
    }
}

}  // namespace corvalin::host
