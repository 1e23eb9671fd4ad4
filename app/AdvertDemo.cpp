/*
 * Shows an advert card on demand and prints what happens to it. InstallAdvertDemo stores the
 * settings, points the plug-in at the local server if there is one and adds a watcher that owns
 * the AdvertDemo; RunAdvertCommand reaches the same object through a weak pointer, so the install
 * has to come first. The first show builds the card with MakeCard. From then on Watch compares the
 * card with what it printed last and prints the differences, and the commands follow and close
 * rely on the flags it leaves.
 */
#include "app/AdvertDemo.h"

#include <memory>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/events/EventPipe.h"
#include "core/events/NativeAdEvents.h"
#include "devservices/DevServer.h"
#include "engine/kernel/GameObject.h"
#include "social/ads/MoPubNativeAdLoader.h"
#include "social/ads/MoPubNativeAdPresentationBuilder.h"
#include "social/ads/NativeAdSettings.h"
#include "social/ads/NativeAdView.h"
#include "social/ads/NativeAdViewBuilder.h"

namespace corvalin::host {
namespace {

// This machine's event-data values (11 and 16 bytes); a phone gets the maker's from its settings.
constexpr const char* EVENT_DATA_0 = "desktop-ev1";
constexpr const char* EVENT_DATA_1 = "desktop-event-02";

// Stays registered with the EventPipe from construction to destruction. The pipe is given the bare
// this pointer, so each Register needs its Unregister in the destructor.
struct AdvertDemo : IEventHandler<NativeAdEvents::Loaded>,
                    IEventHandler<NativeAdEvents::Shown>,
                    IEventHandler<NativeAdEvents::Clicked> {
    explicit AdvertDemo(DesktopHost& host) : host(host) {
        EventPipe::Register<NativeAdEvents::Loaded>(this);
        EventPipe::Register<NativeAdEvents::Shown>(this);
        EventPipe::Register<NativeAdEvents::Clicked>(this);
    }
    ~AdvertDemo() override {
        EventPipe::Unregister<NativeAdEvents::Loaded>(this);
        EventPipe::Unregister<NativeAdEvents::Shown>(this);
        EventPipe::Unregister<NativeAdEvents::Clicked>(this);
    }
    void OnEvent(NativeAdEvents::Loaded) override { host.Print("advert event: Loaded"); }
    void OnEvent(NativeAdEvents::Shown) override { host.Print("advert event: Shown"); }
    void OnEvent(NativeAdEvents::Clicked) override { host.Print("advert event: Clicked"); }

    // What the watcher printed last.
    bool cardShown = false;
    bool closeShown = false;
    std::string closeCountdown;
    std::string closingCountdown;
    std::size_t reports = 0;

    DesktopHost& host;
    std::shared_ptr<MoPubNativeAdLoader> loader;
    NativeAdCard card;
    // Declared last and so destroyed first, before the card and the loader it was built with.
    std::shared_ptr<MoPubNativeAdPresentation<NativeAdView>> presentation;
};

// The running host's demo; it lives with the host's watcher.
std::weak_ptr<AdvertDemo>& Demo() {
    static std::weak_ptr<AdvertDemo> demo;
    return demo;
}

// A countdown label's text while it shows; printed once per change.
void PrintCountdown(DesktopHost& host, engine::ui::Text* label, std::string& printed) {
    // A missing or fully transparent label counts as empty text. Storing that empty text means a
    // countdown that hides and returns with the same number is printed again.
    const std::string text = label && label->color().a > 0 ? label->text() : std::string();
    if (text == printed) return;
    printed = text;
    if (!text.empty()) host.Print("advert countdown: " + text);
}

void Watch(DesktopHost& host, AdvertDemo& demo) {
    if (demo.card.view) {
        const bool shown = demo.card.view->gameObject()->activeSelf();
        // Only the change from hidden to shown prints the advert, not each pass while it stays up.
        if (shown && !demo.cardShown) {
            const MoPubAdData& data = demo.card.view->data();
            host.Print("advert: " + data.title + ", \"" + data.text + "\" [" + data.callToAction + "]");
        }
        demo.cardShown = shown;
        const bool close = demo.card.closeButton->gameObject()->activeSelf();
        if (close != demo.closeShown) host.Print(close ? "advert close button shown" : "advert close button hidden");
        demo.closeShown = close;
        PrintCountdown(host, demo.card.view->adClosingButtonSecondsRemainText(), demo.closeCountdown);
        PrintCountdown(host, demo.card.view->adClosingSecondsRemainText(), demo.closingCountdown);
    }
    const std::vector<std::string> reports = host.device().Adverts().Reports();
    // The counter is the index of the next report to print: with 2 printed and 3 present, only
    // index 2 is new.
    for (; demo.reports < reports.size(); ++demo.reports) host.Print("advert report: " + reports[demo.reports]);
}

// The card, its presentation and the demo's loader, made on the first "advert". The presentation
// takes its loader from the container when it is built: the demo's loader stands in for start-up's
// there only while it is built.
void MakeCard(AdvertDemo& demo) {
    demo.loader = std::make_shared<MoPubNativeAdLoader>(DEMO_UNIT, LogLevel::Debug);
    demo.loader->WarmUp();
    demo.card = NativeAdViewBuilder::Build(engine::GameObject::Create("AdvertDemoPlayer")->transform());
    // Fetched before it is unregistered so that it can be put back below; when it is null there
    // was nothing to replace, and nothing is restored.
    std::shared_ptr<IMoPubNativeAdLoader> appLoader = Container::GetInstance<IMoPubNativeAdLoader>();
    if (appLoader) Container::Unregister<IMoPubNativeAdLoader, MoPubNativeAdLoader>();
    Container::RegisterInstance<IMoPubNativeAdLoader>(demo.loader);
    demo.presentation =
        MoPubNativeAdPresentationBuilder().WithCloseButton(demo.card.closeButton).BuildWithView(demo.card.view);
    Container::Unregister<IMoPubNativeAdLoader, MoPubNativeAdLoader>();
    if (appLoader) Container::RegisterInstance<IMoPubNativeAdLoader>(appLoader);
}

}  // namespace

void InstallAdvertDemo(DesktopHost& host, const devservices::DevServer* services) {
    // Starts from the current settings so that only the two event-data values change.
    NativeAdSettings settings = NativeAdSettings::Current();
    settings.eventData0 = EVENT_DATA_0;
    settings.eventData1 = EVENT_DATA_1;
    NativeAdSettings::Set(settings);
    if (services) host.device().Adverts().SetAdvertNetwork(services->advertsBaseUrl());
    auto demo = std::make_shared<AdvertDemo>(host);
    Demo() = demo;
    host.AddWatcher([demo](DesktopHost& h) { Watch(h, *demo); });
}

void RunAdvertCommand(DesktopHost& host, const std::string& action) {
    std::shared_ptr<AdvertDemo> demo = Demo().lock();
    if (!demo) return;
    host.Print("advert " + action);
    if (action == "show") {
        if (!demo->presentation) MakeCard(*demo);
        // The promise's callbacks may run after this function has returned, so the host must still
        // exist when the card settles.
        DesktopHost* printer = &host;
        demo->presentation->ShowAd(std::function<bool()>([] { return false; }))
            .Then([printer](MoPubAdState state) { printer->Print("advert closed: " + NameOf(state)); },
                  [printer](const std::exception_ptr& error) {
                      printer->Print("advert failed: " + engine::Message(error));
                  });
        return;
    }
    // Refreshed by Watch, so this is the state at the last watcher pass; before the first show it
    // is false, which also keeps a null card.view from being used.
    if (!demo->cardShown) {
        host.Print("advert: no card is shown");
        return;
    }
    if (action == "follow") {
        demo->card.view->NavigationButton()->InvokeClick();
    } else if (action == "close") {
        if (!demo->closeShown) {
            host.Print("advert: the close button is not shown yet");
            return;
        }
        demo->card.closeButton->InvokeClick();
    }
}

}  // namespace corvalin::host
