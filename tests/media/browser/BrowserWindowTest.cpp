// The browser window and its presenter on the web-engine stand-in: gaze input, the page callbacks'
// window updates, opening an address, the progress bar, the tab list with its limit and its rows,
// a web login's tab, the bottom row's Back and the refusals of addresses and popups.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/config/IPlatformConfiguration.h"
#include "core/di/Container.h"
#include "core/events/BrowserEvent.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/browser/Browser.h"
#include "media/browser/BrowserBookmarkListView.h"
#include "media/browser/BrowserScene.h"
#include "net/records/BookmarkItem.h"
#include "media/browser/BrowserComponent.h"
#include "media/browser/BrowserTabsListAdapter.h"
#include "media/browser/BrowserTabsListView.h"
#include "media/browser/GeckoEventHandlerWrapperProxy.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/BottomButtonsBuilder.h"
#include "ui/scenes/WindowRoot.h"
#include "ui/text/ITextInputView.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/BottomButtonComponent.h"
#include "ui/widgets/BottomPanel.h"
#include "ui/widgets/LoadingImages.h"
#include "ui/widgets/Toast.h"

namespace corvalin {
namespace {

namespace fs = std::filesystem;
using android_side::BrowserSnapshot;

// START and TABS_START serve the same page under different addresses, so a test can tell which
// setting was used: the engine is initialised with START, while the first tab opens at TABS_START.
constexpr const char* START = "https://start.test/";
constexpr const char* SECOND = "https://start.test/second.html";
constexpr const char* TABS_START = "https://tabs.test/";
constexpr const char* LOGIN = "https://login.test/";
// The query is the part that the window's label must not show; the login test expects the label to
// end at "result".
constexpr const char* RESULT = "https://login.test/result?fbtoken=secret";
// The first row of a stand-in page (each link or field is one 40-pixel row from the top).
constexpr float ROW0 = 20.0f / Browser::HEIGHT;

// Says yes to bookmarks alone. The null origin goes together with HasPlatformSpecificOrigin being
// false.
class Platform : public IPlatformConfiguration {
public:
    bool MicrophoneAvailable() const override { return false; }
    void ShowExitApplicationDialog() override {}
    std::shared_ptr<IOrigin> PlatformInputOrigin() override { return nullptr; }
    bool HasPlatformSpecificOrigin() const override { return false; }
    bool BookmarksAvailable() const override { return true; }
};

// The text input panel as a test types into it: Submit or Cancel settle the open request.
class TypedInput : public ITextInputView {
public:
    void SetText(const std::string&) override {}
    // Nothing is displayed; the call is only counted.
    void Show(bool, engine::Transform*) override { ++shown; }
    engine::EventToken AddOnSubmit(std::function<void(const std::string&)> handler) override { return submit.Add(std::move(handler)); }
    void RemoveOnSubmit(engine::EventToken token) override { submit.Remove(token); }
    engine::EventToken AddOnCancel(std::function<void()> handler) override { return cancel.Add(std::move(handler)); }
    void RemoveOnCancel(engine::EventToken token) override { cancel.Remove(token); }
    std::string Reaction() const override { return ""; }

    // Raising one of these events plays the user's part, and reaches the handlers added through
    // AddOnSubmit or AddOnCancel.
    engine::Event<const std::string&> submit;
    engine::Event<> cancel;
    int shown = 0;
};

// The pipe is given a plain pointer to this object, so the destructor has to unregister it;
// otherwise later events would go to a dead object.
class EventLog : public IEventHandler<BrowserEvent> {
public:
    EventLog() { EventPipe::Register<BrowserEvent>(this); }
    ~EventLog() override { EventPipe::Unregister<BrowserEvent>(this); }
    void OnEvent(BrowserEvent message) override {
        // Stored before the hook runs, so a hook that searches the list already finds the current
        // event.
        events.push_back(message);
        if (onEvent) onEvent(message);
    }
    // Type and parameter must match in the same event: a PageLoaded for session 4 does not satisfy
    // Has(PageLoaded, 5).
    bool Has(BrowserEventType type, std::int32_t parameter) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const BrowserEvent& e) { return e.Type == type && e.Parameter == parameter; });
    }
    std::vector<BrowserEvent> events;
    // Runs inside OnEvent, which lets a test look at the state at the moment of the event instead
    // of afterwards. It may be empty.
    std::function<void(const BrowserEvent&)> onEvent;
};

class BrowserWindowTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's tabs file.
        folder = fs::temp_directory_path() / ("corvalin-browser-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early can leave a folder behind, and an old tabs file would change
        // which tabs a test starts with.
        fs::remove_all(folder);
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
        device = std::make_unique<android_side::Device>();
        // Both start addresses show the start page: a link, a field and a popup link.
        const std::string start = "<title>Start page</title><a href='https://start.test/second.html'>Second</a>"
                                  "<input name='q'><a href='https://start.test/popup.html' target='_blank'>Popup</a>";
        // The page's elements lie in rows of 40 pixels, so the first link is centred at y 20, the
        // field at 60 and the popup link at 100. The tests touch the page by these heights, so a
        // change in the order of the elements moves their targets.
        Page(START, start);
        Page(TABS_START, start);
        Page(SECOND, "<title>Second page</title><a href='/'>Home</a>");
        // The page's only link leads to the result address, so a touch on the first row plays the
        // end of a login.
        Page(LOGIN, std::string("<title>Log in</title><a href='") + RESULT + "'>Done</a>");
        Page(RESULT, "<title>Logged in</title>");
        // These settings are static and outlive the test, which is why TearDown sets them again.
        BrowserSettings::StartUrl = START;
        BrowserSettings::TabsStartUrl = TABS_START;
        engine::GameObject::Create("Localisation")
            ->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        BottomButtons* buttons = BuildBottomButtons();
        // The empty deleter keeps the container from owning the buttons. With the default one, the
        // last shared_ptr would delete an object that BuildBottomButtons handed out as a plain
        // pointer.
        Container::RegisterInstance<BottomButtons>(std::shared_ptr<BottomButtons>(buttons, [](BottomButtons*) {}));
        Container::RegisterInstance<IPlatformConfiguration>(std::make_shared<Platform>());
        Container::RegisterInstance<IExternalTexturesPool>(std::make_shared<WrappedExternalTexturesPool>());
        Container::RegisterInstance<TextInput>(std::make_shared<TextInput>(&typed));
        toast = engine::GameObject::Create("Toast")->AddComponent<Toast>();
        // One small texture serves for all three loading images. The bookmark test looks for this
        // very texture on a bookmark that was given no picture.
        avatar = engine::Texture2D::Create(2, 2);
        engine::GameObject::Create("LoadingImages")->AddComponent<LoadingImages>(avatar, avatar, avatar);
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        // Comes after the registrations above, so that the services are in place when the window
        // root is built and the first window opens.
        navigation->Init(BuildWindowRoot());
        navigation->OpenMainWindow();
    }
    void TearDown() override {
        navigation.reset();
        // The window ends its presenter and the engine's runtime with the scene.
        engine::Runtime::Reset();
        // Goes only after the runtime's reset, because the presenter that ends there works with
        // this device's engine.
        device.reset();
        BrowserSettings::StartUrl = "https://m.youtube.com/";
        BrowserSettings::TabsStartUrl = BrowserTabsController::DEFAULT_START_URL;
        EngineTest::TearDown();
        fs::remove_all(folder);
    }

    void Page(const std::string& url, const std::string& html) { device->Browser().SetPage(url, html); }
    BrowserSnapshot Snap() { return device->Browser().Snapshot(); }
    // Lets the engine's thread, the workers and the main thread's queue run until `done` holds, a
    // frame at a time (workers get a moment between frames, more so under the sanitizers).
    bool SettleUntil(const std::function<bool()>& done, int rounds = 3000) {
        for (int i = 0; i < rounds; ++i) {
            if (done()) return true;
            device->Browser().WaitIdle();
            Frames(1);
            // Sleeps only if this frame has not met the condition, so a wait that succeeds is not
            // slowed down.
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // For cases without a condition to wait for, such as showing that nothing more happens. The
    // number of rounds is fixed and workers get no extra time, so results that depend on them need
    // SettleUntil.
    void Settle() {
        for (int i = 0; i < 6; ++i) {
            device->Browser().WaitIdle();
            Frames(1);
        }
    }
    BrowserComponent& Window() { return *navigation->BrowserWindowField; }
    // Dereferences the presenter without a check, so the window must have been opened first;
    // OpenReady tests the pointer before it uses this.
    Browser& Presenter() { return *Window().presenter(); }
    BrowserTabsController& Tabs() { return Presenter().TabsController(); }
    // Opens the window without an address and waits until its first page has loaded.
    void OpenReady() {
        navigation->OpenBrowserWindow();
        // Being ready does not yet mean that the first page has loaded; the Settle below lets that
        // load finish.
        ASSERT_TRUE(SettleUntil([&] { return Window().presenter() && Presenter().IsBrowserReady(); }));
        Settle();
    }
    // A click is a press and a release at the same point, given in fractions of the page's size
    // with y from the top.
    void Touch(float x, float y) {
        Presenter().ClickDown(x, y);
        Presenter().ClickUp(x, y);
    }
    // The engine's input recorded since `from`.
    std::vector<std::string> InputSince(std::size_t from) {
        // The snapshot is copied into a local because both iterators must come from the same
        // vector. The std::min keeps a start beyond the end in range: from 5 with 3 entries gives
        // an empty list.
        std::vector<std::string> input = Snap().input;
        return {input.begin() + static_cast<std::ptrdiff_t>(std::min(from, input.size())), input.end()};
    }
    float ProgressWidth() { return static_cast<engine::RectTransform*>(Window().progressImage()->transform())->rect().width; }
    std::string TopWindow() {
        // The last entry of the opened windows counts as the top one; with none open the name is
        // empty.
        const auto& opened = navigation->OpenedWindows();
        return opened.empty() ? "" : navigation->NameOf(opened.back());
    }

    fs::path folder;
    std::unique_ptr<android_side::Device> device;
    TypedInput typed;
    Toast* toast = nullptr;
    std::shared_ptr<engine::Texture2D> avatar;
    std::shared_ptr<Navigation> navigation;
    // As a member it is constructed before SetUp, so it is listening before the window exists.
    EventLog log;
};

TEST_F(BrowserWindowTest, GazeInputReachesTheEngineAsPagePixelsAndScrollSteps) {
    OpenReady();
    engine::RaycastHit hit;
    // The texture's v runs from the bottom while page pixels run from the top. The hit therefore
    // lands at x 0.25 * 1024 = 256 and y (1 - 0.75) * 512 = 128.
    hit.textureCoord = {0.25f, 0.75f};
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> input;
    };
    // A touch is scaled to the 1024 by 512 page, so the centre becomes 512 256. A gaze near an
    // edge sends one step of 0.2 towards that edge, positive for the top and the right. A corner
    // lies in two bands but must send a single step, the vertical one.
    const std::vector<Case> cases = {
        {"touch at the centre", [&] { Presenter().ClickDown(0.5f, 0.5f); }, {"touchDown 512 256"}},
        {"top band", [&] { Presenter().Focus(0.5f, 0.1f); }, {"scroll 0 0.2"}},
        {"bottom band", [&] { Presenter().Focus(0.5f, 0.9f); }, {"scroll 0 -0.2"}},
        {"left band", [&] { Presenter().Focus(0.1f, 0.5f); }, {"scroll -0.2 0"}},
        {"right band", [&] { Presenter().Focus(0.9f, 0.5f); }, {"scroll 0.2 0"}},
        {"corner: the vertical band first", [&] { Presenter().Focus(0.1f, 0.1f); }, {"scroll 0 0.2"}},
        {"centre: no scroll", [&] { Presenter().Focus(0.5f, 0.5f); }, {}},
        {"swipe up", [&] { Presenter().Swipe(Swipe::Up); }, {"scroll 0 0.2"}},
        {"swipe down", [&] { Presenter().Swipe(Swipe::Down); }, {"scroll 0 -0.2"}},
        {"a hit on the surface, v from the bottom", [&] { Window().ClickDown(hit); }, {"touchDown 256 128"}},
    };
    for (const Case& c : cases) {
        // The engine's record grows over the whole test, so each case compares only what was added
        // after this count.
        const std::size_t before = Snap().input.size();
        c.act();
        EXPECT_EQ(InputSince(before), c.input) << c.name;
    }
    try {
        // The cast makes a value outside the cases above. It must be rejected with an
        // ArgumentException that names the swipe; the ADD_FAILURE is reached only if nothing was
        // thrown.
        Presenter().Swipe(static_cast<Swipe>(7));
        ADD_FAILURE() << "an unknown swipe was accepted";
    } catch (const engine::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("swipe"), std::string::npos);
    }
}

TEST_F(BrowserWindowTest, TwoTitlesInOneDrainLeaveTheSecondAndBackIsPostedBeforeTheEngineGoesBack) {
    OpenReady();
    // Both titles are set before a frame runs, so a single drain handles the two. They must be
    // applied in order, leaving the label and the tab with the second.
    Presenter().SetPageTitle("One");
    Presenter().SetPageTitle("Two");
    Frames(1);
    EXPECT_EQ(Window().titleText()->text(), "Two");
    EXPECT_EQ(Presenter().ActiveTab()->Title, "Two");

    Touch(0.5f, ROW0);  // the link to the second page
    ASSERT_TRUE(SettleUntil([&] { return Window().urlText()->text() == SECOND; }));
    // No valid history index is negative, so the check below also fails if the event never comes.
    int historyIndexAtEvent = -1;
    log.onEvent = [&](const BrowserEvent& e) {
        if (e.Type != BrowserEventType::BackArrow) return;
        // A step back requested before the post would be carried out here and show as index 0.
        // Finding index 1, the second page, proves that the event comes first.
        device->Browser().WaitIdle();  // anything asked of the engine before the post has run
        historyIndexAtEvent = Snap().sessions.at(Snap().displayedSession).historyIndex;
    };
    Window().backButton()->InvokeClick();
    EXPECT_EQ(historyIndexAtEvent, 1);
    // The start page is the first entry of the history, so after the step Back has nowhere to go
    // and Forward leads to the second page.
    ASSERT_TRUE(SettleUntil([&] { return Window().urlText()->text() == TABS_START; }));
    EXPECT_FALSE(Window().backButton()->active());
    EXPECT_TRUE(Window().forwardButton()->active());
}

TEST_F(BrowserWindowTest, ADamagedTabsFileStillEndsReadyWithATabAtTheStartAddress) {
    // Written before the window opens, so the first loading of the tabs meets the damaged content.
    std::ofstream(folder / "tabs.bin", std::ios::binary) << "not a tabs file at all";
    OpenReady();
    ASSERT_EQ(Tabs().Storage().Count(), 1u);
    EXPECT_EQ(Tabs().Storage()[0]->Url, TABS_START);
    const BrowserSnapshot engine = Snap();
    EXPECT_EQ(engine.width, 1024);
    EXPECT_EQ(engine.height, 512);
    // The engine's initial address comes from StartUrl, while the tab above uses TabsStartUrl;
    // neither may replace the other.
    EXPECT_EQ(engine.initUrl, START);
    EXPECT_EQ(engine.textureBridgeId, "BROWSER_DISPLAY");
}

TEST_F(BrowserWindowTest, AnOpeningBeforeReadyWaitsThenLoadsUnderThePlaneUntilThePageHasLoaded) {
    BrowserComponentParams params;
    params.ShowLoadingPlaneOnOpenUrl = true;
    navigation->OpenBrowserWindow(SECOND, params);
    // No frame has run yet, so the address can only be waiting. The plane must stay hidden until
    // its loading really begins.
    EXPECT_FALSE(Presenter().IsBrowserReady());
    EXPECT_FALSE(Window().loadingPlane()->activeSelf());
    // Holding the loads keeps the page between its start and its end. Without this the load could
    // finish within one round, and the wait below would miss the plane.
    device->Browser().SetHoldLoads(true);
    ASSERT_TRUE(SettleUntil([&] { return Window().loadingPlane()->activeSelf(); }));
    // The hold is lifted before the release, so that a load starting in between is not caught
    // again.
    device->Browser().SetHoldLoads(false);
    device->Browser().ReleaseLoads();
    ASSERT_TRUE(SettleUntil([&] { return !Window().loadingPlane()->activeSelf(); }));
    EXPECT_EQ(Presenter().ActiveTab()->Url, SECOND);
    EXPECT_EQ(Window().urlText()->text(), SECOND);
}

TEST_F(BrowserWindowTest, TheLoadingPlaneGoesWhenAnotherTabIsShown) {
    OpenReady();
    std::shared_ptr<TabInfo> first = Presenter().ActiveTab();
    // The new tab's load is held, so its end cannot take the plane away; only the change of tab
    // below can.
    device->Browser().SetHoldLoads(true);
    BrowserComponentParams params;
    params.ShowLoadingPlaneOnOpenUrl = true;
    params.OpenInNewTab = true;
    navigation->OpenBrowserWindow(SECOND, params);
    Frames(1);
    ASSERT_TRUE(Window().loadingPlane()->activeSelf());
    Tabs().OpenTab(first);
    // Checked without a frame in between: the plane has to go during OpenTab itself.
    EXPECT_FALSE(Window().loadingPlane()->activeSelf());
    device->Browser().SetHoldLoads(false);
    device->Browser().ReleaseLoads();
}

TEST_F(BrowserWindowTest, ProgressSetsTheBarsWidthAndAlphaAndTheFullBarPostsPageLoaded) {
    OpenReady();
    // The width at rest, measured before any progress, is the base for the checks: 50 percent must
    // give half of it and an alpha of 0.5.
    const float full = ProgressWidth();
    ASSERT_GT(full, 0.0f);
    // The log keeps its events, so 100 has to come last; otherwise the checks that nothing was
    // posted at 0 and 50 would find the earlier event.
    for (int percent : {0, 50, 100}) {
        Presenter().OnProgressChange(5, percent);
        Frames(1);
        EXPECT_FLOAT_EQ(ProgressWidth(), full * static_cast<float>(percent) / 100) << percent;
        EXPECT_FLOAT_EQ(Window().progressImage()->alpha(), static_cast<float>(percent) / 100) << percent;
        EXPECT_EQ(log.Has(BrowserEventType::PageLoaded, 5), percent == 100) << percent;
    }
    // The end of the page hides the bar through its alpha and gives it back its full width.
    Presenter().OnPageStop(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Window().progressImage()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(ProgressWidth(), full);
}

TEST_F(BrowserWindowTest, SixTabsLetASeventhOpenAndSevenShowTheToastOncePerEnabledPeriod) {
    OpenReady();
    VRButton* newTab = Window().tabsListAdapter()->openNewTabButton();
    // OpenReady leaves one tab, so five clicks make six. No frame runs between the clicks, so the
    // count has to change within the click.
    for (int i = 0; i < 5; ++i) newTab->InvokeClick();
    ASSERT_EQ(Tabs().Storage().Count(), 6u);
    newTab->InvokeClick();
    EXPECT_EQ(Tabs().Storage().Count(), 7u);
    EXPECT_EQ(toast->queuedCount(), 0u);

    // With seven tabs neither click opens another. The first queues the toast and the second adds
    // none.
    newTab->InvokeClick();
    newTab->InvokeClick();
    EXPECT_EQ(Tabs().Storage().Count(), 7u);
    EXPECT_EQ(toast->queuedCount(), 1u);

    engine::GameObject* list = Window().tabsListAdapter()->gameObject();
    // Switching the list off and on begins a new period, in which the refusal may be announced
    // once more.
    list->SetActive(false);
    list->SetActive(true);
    newTab->InvokeClick();
    EXPECT_EQ(toast->queuedCount(), 2u);
    EXPECT_EQ(Tabs().Storage().Count(), 7u);
}

TEST_F(BrowserWindowTest, TabButtonsDoNothingBeforeTheBrowserIsReady) {
    navigation->OpenBrowserWindow();
    // The presenter exists as soon as the window is opened, but no frame has run to make it ready.
    ASSERT_FALSE(Presenter().IsBrowserReady());
    Window().tabsListAdapter()->openNewTabButton()->InvokeClick();
    Window().tabsListAdapter()->closeAllTabsButton()->InvokeClick();
    EXPECT_EQ(Tabs().Storage().Count(), 0u);
    EXPECT_TRUE(Snap().sessions.empty());
    ASSERT_TRUE(SettleUntil([&] { return Presenter().IsBrowserReady(); }));
    Settle();
    // The early clicks must not be carried out later either: a remembered one would show here as a
    // second tab.
    EXPECT_EQ(Tabs().Storage().Count(), 1u);
}

TEST_F(BrowserWindowTest, RowsShowTheTabsWithTheirThumbnailsAndNineTabsMakeTwoMoreRows) {
    OpenReady();
    BrowserTabsListView& rows = *Window().tabsListView();
    // While the tabs fit, rows in use and spare rows together make up the prepared number.
    EXPECT_EQ(rows.spareCount() + rows.currentActiveItems().size(), BrowserTabsListView::SPARE_ITEMS);
    // Starts at 1 because the first tab is already open; eight more make nine. That is more than
    // the prepared rows, so the missing ones are created and no spare is left.
    for (int i = 1; i < 9; ++i) Tabs().OpenUrlInNewTab("", false);
    Frames(1);
    ASSERT_EQ(rows.currentActiveItems().size(), 9u);
    EXPECT_EQ(rows.spareCount(), 0u);
    EXPECT_EQ(rows.currentActiveItems()[0]->titleText()->text(), "Start page");

    struct Case {
        std::size_t bytes;
        bool shown;
    };
    // A thumbnail is used only at its exact length. One byte too few, or none at all, must leave a
    // different texture in the row, but not an empty one.
    for (Case c : {Case{TabInfo::THUMB_BYTES, true}, Case{TabInfo::THUMB_BYTES - 1, false}, Case{0, false}}) {
        Tabs().Storage()[0]->ThumbBytes.assign(c.bytes, 7);
        // Writing the bytes directly tells the list nothing, so it has to be marked before the
        // next frame refreshes the rows.
        Window().tabsListAdapter()->MarkDirty();
        Frames(1);
        const auto& texture = rows.currentActiveItems()[0]->thumbnailImage()->texture();
        ASSERT_TRUE(texture) << c.bytes;
        EXPECT_EQ(texture->width() == TabInfo::THUMB_WIDTH && texture->height() == TabInfo::THUMB_HEIGHT, c.shown)
            << c.bytes;
    }

    // A row's close button closes its tab; the row goes back to the spares once the kill is reported.
    rows.currentActiveItems()[8]->closeButton()->InvokeClick();
    ASSERT_TRUE(SettleUntil([&] { return rows.currentActiveItems().size() == 8; }));
    EXPECT_EQ(Tabs().Storage().Count(), 8u);
    // Rows are kept once they are made: eight in use and one spare still add up to nine.
    EXPECT_EQ(rows.spareCount(), 1u);
}

TEST_F(BrowserWindowTest, AWebLoginsTabClosesAtItsResultAddressGoesBackAndIsNeverSaved) {
    OpenReady();
    ASSERT_EQ(TopWindow(), "BrowserWindow");
    BrowserComponentParams params;
    params.OpenInNewTab = true;
    std::string labelAtResult;
    // Captures by reference, which holds because the string and the fixture outlive both openings
    // that use these params.
    params.CheckUrl = [&](const std::string& url) {
        if (url != RESULT) return false;
        // The label is read inside the check because the tab is closed soon after the check
        // returns true.
        labelAtResult = Window().urlText()->text();
        return true;
    };
    navigation->OpenBrowserWindow(LOGIN, params);
    ASSERT_TRUE(SettleUntil([&] { return Window().urlText()->text() == LOGIN; }));
    std::shared_ptr<TabInfo> login = Presenter().ActiveTab();
    EXPECT_TRUE(login->Private);
    Frames(1);

    Touch(0.5f, ROW0);  // "Done": the page reaches the result address
    ASSERT_TRUE(SettleUntil([&] { return !Tabs().Storage().Contains(login); }));
    // CheckUrl receives the full address with its query, while the label at that moment already
    // shows it without one.
    EXPECT_EQ(labelAtResult, "https://login.test/result");
    EXPECT_TRUE(log.Has(BrowserEventType::OnSessionKilled, login->SessionId));
    // No button was pressed for this: the window leaves by itself once the login has reached its
    // result.
    ASSERT_TRUE(SettleUntil([&] { return TopWindow() == "MainWindow"; }));

    // A login tab left open is not written to the tabs file.
    navigation->OpenBrowserWindow(LOGIN, params);
    ASSERT_TRUE(SettleUntil([&] { return Window().urlText()->text() == LOGIN; }));
    // Saved by a direct call, so the check does not depend on when the window would save by
    // itself.
    Tabs().SaveTabsToLocal(folder.string());
    std::ifstream in(folder / "tabs.bin", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.find("login.test"), std::string::npos);
    // Supports the search before it: an empty or missing file would not contain the login address
    // either.
    EXPECT_NE(bytes.find("tabs.test"), std::string::npos);
}

TEST_F(BrowserWindowTest, TheBottomBackWaitsWhilePageCallbacksAreQueued) {
    OpenReady();
    auto proxy = Presenter().EventHandlerProxy();
    // The title comes in through the proxy's Java object, as from the engine, and is queued for
    // the main thread. Until a frame runs it, the busy count stays above zero.
    engine::java::JavaObject java = engine::java::JavaObject::Wrap(proxy, device->Runtime());
    java.Call("SetPageTitle", std::string("Queued"));
    ASSERT_GT(Presenter().BusyEventHandlerUpdaterCount(), 0);
    BottomButtonComponent* back = Window().bottomPanel()->items().front().get();
    back->InvokeClick();
    EXPECT_EQ(TopWindow(), "BrowserWindow");
    // The press is put off, not dropped. Five rounds are allowed, so it must follow soon after the
    // queue is empty, and by then the queued title has been applied.
    ASSERT_TRUE(SettleUntil([&] { return TopWindow() == "MainWindow"; }, 5));
    EXPECT_EQ(Window().titleText()->text(), "Queued");
}

TEST_F(BrowserWindowTest, AddressesAndPopupsOutsideTheirLimitsAreRefused) {
    OpenReady();
    struct Case {
        const char* uri;
        bool allowed;
    };
    // The scheme decides: http, https, about, data and blob pass, while file, content, intent and
    // javascript are refused.
    for (Case c : {Case{"https://a.test/", true}, Case{"http://a.test/", true}, Case{"about:blank", true},
                   Case{"data:text/html,hi", true}, Case{"blob:https://a.test/1", true}, Case{"file:///sdcard/x", false},
                   Case{"content://contacts/1", false}, Case{"intent://scan#Intent;end", false},
                   Case{"javascript:alert(1)", false}}) {
        EXPECT_EQ(Presenter().OnLoadRequest(c.uri, "", 1, false), c.allowed) << c.uri;
    }
    // A refused address gives a null tab from LoadUrl, and opening the window with it must leave
    // the current page as it was.
    for (const char* refused : {"file:///sdcard/x", "content://contacts/1", "intent://scan#Intent;end"}) {
        EXPECT_EQ(Presenter().LoadUrl(refused, false), nullptr) << refused;
        Window().Open(refused, {});
    }
    Settle();
    EXPECT_EQ(Presenter().ActiveTab()->Url, TABS_START);
    EXPECT_EQ(Presenter().LoadUrl("second.test/page", false)->Url, TABS_START);
    ASSERT_TRUE(SettleUntil([&] { return Presenter().ActiveTab()->Url == "http://second.test/page"; }));
    Presenter().LoadUrl(START, false);
    ASSERT_TRUE(SettleUntil([&] { return Presenter().ActiveTab()->Url == START; }));

    // Popups: refused without a click, allowed right after one, refused more than a second after.
    device->Browser().RequestPopup("https://start.test/unasked.html");
    Settle();
    // The third row covers y 80 to 120, so 100 is its middle.
    Touch(0.5f, 100.0f / Browser::HEIGHT);  // the page's own popup link
    Settle();
    // Lets the second after the click run out before the next request.
    Frames(70);
    device->Browser().RequestPopup("https://start.test/late.html");
    Settle();
    std::vector<std::string> answers;
    // Other kinds of request are left out. The three remaining answers stand in the order of the
    // three popups.
    for (const auto& answer : Snap().answers) {
        if (answer.kind == android_side::BrowserRequestKind::Popup) answers.push_back(answer.values.at(0));
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"false", "true", "false"}));
}

TEST_F(BrowserWindowTest, ABookmarkEntryOpensTheBrowserAtItsAddressUnderTheLoadingPlane) {
    OpenReady();  // the carousel is enabled with the window
    // Brings another window to the front, so that the later check proves that the entry itself
    // opens the browser.
    navigation->OpenMainWindow();
    auto* carousel = Window().transform()->Find("Bookmarks")->gameObject()->GetComponent<BrowserBookmarkListView>();
    ASSERT_NE(carousel, nullptr);
    // The view is built without a parent and bound by hand, so the test does not depend on which
    // bookmarks the carousel has loaded.
    BrowserBookmarkView* view = BuildBrowserBookmarkView(nullptr);
    auto bookmark = std::make_shared<BookmarkItem>();
    bookmark->Title = "An article";
    bookmark->URL = SECOND;
    carousel->Bind(view, bookmark);
    EXPECT_EQ(view->TitleText()->text(), "An article");
    EXPECT_EQ(view->UrlText()->text(), SECOND);
    EXPECT_EQ(view->ThumbImg()->texture(), avatar);
    carousel->Animate(view, -2.0f);
    EXPECT_FLOAT_EQ(view->Offset(), -0.6f);  // the scene's spacing, 0.3, per step

    // Keeps the page from finishing before the loading plane has been seen.
    device->Browser().SetHoldLoads(true);
    view->NavButton()->InvokeClick();
    EXPECT_EQ(TopWindow(), "BrowserWindow");
    EXPECT_TRUE(Window().params().ShowLoadingPlaneOnOpenUrl);
    // The address replaces the page of the current tab and does not add one.
    EXPECT_FALSE(Window().params().OpenInNewTab);
    ASSERT_TRUE(SettleUntil([&] { return Window().loadingPlane()->activeSelf(); }));
    device->Browser().SetHoldLoads(false);
    device->Browser().ReleaseLoads();
    ASSERT_TRUE(SettleUntil([&] { return !Window().loadingPlane()->activeSelf(); }));
    EXPECT_EQ(Presenter().ActiveTab()->Url, SECOND);

    // Unbinding must also remove the click listener; a view used again would otherwise still open
    // the earlier bookmark's address.
    carousel->Unbind(view);
    EXPECT_EQ(view->TitleText()->text(), "");
    EXPECT_EQ(view->NavButton()->OnButtonClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace corvalin
