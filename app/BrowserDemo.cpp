/*
 * Reports what the browser window shows and drives it from script words. BrowserWatch gets
 * finished page loads as events, while the rest is polled by a watcher that compares the window's
 * texts with the last ones printed. RunBrowserCommand works on the same window but shares no state
 * with the watch, so the effects of a command appear in later passes. Opening the window is
 * possible at any time after it exists; the other actions need a ready browser.
 */
#include "app/BrowserDemo.h"

#include <memory>
#include <sstream>

#include "app/DesktopHost.h"
#include "core/config/ServiceAddresses.h"
#include "core/di/Container.h"
#include "core/events/BrowserEvent.h"
#include "core/events/EventPipe.h"
#include "media/browser/Browser.h"
#include "media/browser/BrowserAddress.h"
#include "media/browser/BrowserComponent.h"
#include "media/browser/BrowserTabsListAdapter.h"
#include "media/browser/BrowserTabsListView.h"
#include "ui/navigation/Navigation.h"

namespace corvalin::host {
namespace {

// The stand-in lays a page out as one 40-pixel row per link or field, from the top.
constexpr float ROW_PIXELS = 40.0f;

// The event pipe is given this object's own address, so the object must not be copied and has to
// unregister before it goes. The watcher's callback owns it and thereby keeps it registered.
class BrowserWatch : public IEventHandler<BrowserEvent> {
public:
    explicit BrowserWatch(DesktopHost& host) : _host(host) { EventPipe::Register<BrowserEvent>(this); }
    ~BrowserWatch() override { EventPipe::Unregister<BrowserEvent>(this); }
    BrowserWatch(const BrowserWatch&) = delete;
    BrowserWatch& operator=(const BrowserWatch&) = delete;

    void OnEvent(BrowserEvent message) override {
        if (message.Type == BrowserEventType::PageLoaded) {
            _host.Print("browser progress 100 (tab session " + std::to_string(message.Parameter) + ")");
        }
    }

    // Accepts null, and leaves the remembered texts alone while there is no window or presenter.
    // Readiness is printed on its rise only; if it is lost, the next rise prints again.
    void Check(BrowserComponent* window) {
        Browser* browser = window ? window->presenter() : nullptr;
        if (!browser) return;
        if (browser->IsBrowserReady() && !_ready) _host.Print("browser ready");
        _ready = browser->IsBrowserReady();
        Changed(_title, window->titleText() ? window->titleText()->text() : "", "browser title: ");
        Changed(_address, window->urlText() ? window->urlText()->text() : "", "browser address: ");
        std::string tabs;
        // Rebuilds the whole list on each pass and compares it as one text, so a new title,
        // address or active tab prints all the tabs again. A private tab's address goes through
        // WithoutQuery first.
        for (const auto& tab : browser->TabsController().Storage()) {
            tabs += std::string(tabs.empty() ? "" : ", ") + "[" + std::to_string(++_count) + "] " + tab->Title + " " +
                    (tab->Private ? BrowserAddress::WithoutQuery(tab->Url) : tab->Url) +
                    (tab == browser->ActiveTab() ? " *" : "");
        }
        // The numbering has to start over for the next pass. Without this, two tabs listed as 1
        // and 2 would come back as 3 and 4 and look like a change.
        _count = 0;
        Changed(_tabs, tabs, "tabs: ");
    }

private:
    // An empty text is remembered but not printed. A title that goes from "News" to empty and back
    // to "News" is therefore printed twice.
    void Changed(std::string& shown, const std::string& now, const char* label) {
        if (now == shown) return;
        shown = now;
        if (!now.empty()) _host.Print(label + now);
    }

    // Held by reference, so the host must outlive the watch.
    DesktopHost& _host;
    bool _ready = false;
    int _count = 0;
    std::string _title;
    std::string _address;
    std::string _tabs;
};

Navigation* BrowserNavigation() { return Container::GetInstance<Navigation>().get(); }

}  // namespace

void InstallBrowserDemo(DesktopHost& host) {
    // The base is joined as it stands, so it must end in a slash. Both addresses are fixed here,
    // and a base changed afterwards does not reach them.
    BrowserSettings::StartUrl = ServiceAddresses::StaticContentBase + "web/start.html";
    BrowserSettings::TabsStartUrl = BrowserSettings::StartUrl;
    auto watch = std::make_shared<BrowserWatch>(host);
    host.AddWatcher([watch](DesktopHost&) {
        Navigation* navigation = BrowserNavigation();
        watch->Check(navigation ? navigation->BrowserWindowField.get() : nullptr);
    });
}

void RunBrowserCommand(DesktopHost& host, const std::string& arguments) {
    std::istringstream words(arguments);
    std::string what;
    words >> what;
    Navigation* navigation = BrowserNavigation();
    BrowserComponent* window = navigation ? navigation->BrowserWindowField.get() : nullptr;
    if (!window) {
        host.Print("browser: the window is not there yet");
        return;
    }
    host.Print("browser" + (arguments.empty() ? "" : " " + arguments));
    if (what.empty()) {
        navigation->OpenBrowserWindow();
        return;
    }
    if (what == "open") {
        std::string url;
        // Reads up to the next white space. With no word after "open" the address stays empty and
        // is passed on like that.
        words >> url;
        BrowserComponentParams params;
        params.ShowLoadingPlaneOnOpenUrl = true;
        navigation->OpenBrowserWindow(url, std::move(params));
        return;
    }
    // Checked only now, so that the two opening forms above also work before the browser is ready.
    Browser* browser = window->presenter();
    if (!browser || !browser->IsBrowserReady()) {
        host.Print("browser: not ready");
        return;
    }
    int n = 0;
    words >> n;
    // A missing number leaves n at 0. A "link" without a number, or a "tab" past the last row,
    // fails its condition and ends in the "unknown action" line.
    if (what == "link" && n > 0) {
        // Aims at the middle of the row, as a fraction of the page height: for n = 3 that is 2.5 *
        // 40 = 100 pixels from the top, divided by HEIGHT.
        const float y = (static_cast<float>(n) - 0.5f) * ROW_PIXELS / Browser::HEIGHT;
        browser->ClickDown(0.5f, y);
        browser->ClickUp(0.5f, y);
    } else if (what == "newtab") {
        window->tabsListAdapter()->openNewTabButton()->InvokeClick();
    } else if (what == "tab" && n > 0 && n <= static_cast<int>(window->tabsListView()->currentActiveItems().size())) {
        window->tabsListView()->currentActiveItems()[static_cast<std::size_t>(n - 1)]->enterButton()->InvokeClick();
    } else if (what == "back") {
        window->backButton()->InvokeClick();
    } else if (what == "forward") {
        window->forwardButton()->InvokeClick();
    } else {
        host.Print("browser: unknown action " + arguments);
    }
}

}  // namespace corvalin::host
