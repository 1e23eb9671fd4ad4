// The tabs controller on the web-engine stand-in: sessions opened, shown and killed, the close
// routines, and the tabs file across a restart and at quit.
#include "media/browser/BrowserTabsController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "core/events/EventPipe.h"
#include "core/util/Tools.h"
#include "engine/kernel/Application.h"
#include "media/browser/BrowserEventHandler.h"
#include "media/browser/IBrowserTabsListAdapter.h"
#include "tests/media/browser/BrowserTestSupport.h"

namespace corvalin {
namespace {

struct Adapter : IBrowserTabsListAdapter {
    void MarkDirty() override { dirty = true; }
    void SetStorage(TabInfoStorage* s) override { storage = s; }
    void SetView(IBrowserTabsListView*) override {}
    void SetController(IBrowserTabsController*) override {}
    std::atomic<bool> dirty{false};
    TabInfoStorage* storage = nullptr;
};

// Records the browser events posted.
struct EventLog : IEventHandler<BrowserEvent> {
    EventLog() { EventPipe::Register<BrowserEvent>(this); }
    ~EventLog() override { EventPipe::Unregister<BrowserEvent>(this); }
    void OnEvent(BrowserEvent e) override { events.push_back(e); }
    bool Has(BrowserEventType type, std::int32_t parameter) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const BrowserEvent& e) { return e.Type == type && e.Parameter == parameter; });
    }
    std::vector<BrowserEvent> events;
};

class TabsController : public testing::BrowserBridgeTest {
protected:
    static constexpr const char* START = "about:blank";

    void SetUp() override {
        BrowserBridgeTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("corvalin-tabs-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
    }
    void TearDown() override {
        // The engine holds the session proxy, which holds the controller, until its runtime ends.
        browser->ShutdownRuntime();
        controller.reset();
        std::filesystem::remove_all(folder);
        BrowserBridgeTest::TearDown();
    }
    // A controller over the configured stand-in (or none), its list read from the data folder.
    void Start(bool withEngine = true) {
        controller = std::make_shared<BrowserTabsController>(handler.get(), withEngine ? browser : nullptr, adapter,
                                                             START);
        if (withEngine) {
            Configure(controller);
            Settle();
        }
        controller->LoadTabsFromLocal(folder.string());
        controller->OpenFirstTab();
        Settle();
    }
    std::vector<std::string> Urls() {
        std::vector<std::string> urls;
        for (const auto& tab : controller->Storage()) urls.push_back(tab->Url);
        return urls;
    }
    std::string FileBytes() {
        std::ifstream in(folder / "tabs.bin", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Quit() {
        engine::Application::Quit();
        Frames(1);
    }

    std::filesystem::path folder;
    std::shared_ptr<Adapter> adapter = std::make_shared<Adapter>();
    std::shared_ptr<BrowserTabsController> controller;
    EventLog log;
};

TEST_F(TabsController, ThreeTabsAreSavedAtQuitBeforeTheShutdownAndReadBackWithoutSessions) {
    Start();
    EXPECT_EQ(adapter->storage, &controller->Storage());
    ASSERT_EQ(controller->Storage().Count(), 1u);  // no file: a fresh tab at the start address
    controller->UpdateActiveTabTitle("one");
    controller->UpdateActiveTabUrl("https://one.example/");
    for (const char* name : {"two", "three"}) {
        controller->OpenUrlInNewTab("about:blank", false);
        controller->UpdateActiveTabTitle(name);
        controller->UpdateActiveTabUrl(std::string("https://") + name + ".example/");
    }
    Settle();
    EXPECT_EQ(controller->ActiveTab()->SessionId, 3);
    EXPECT_TRUE(log.Has(BrowserEventType::OpenNewTab, 3));
    EXPECT_EQ(controller->ActiveTab()->ArticleId, Tools::GenerateArticleIdByUrl("https://three.example/"));
    // The presenter shuts the engine down on the same event, subscribed after the controller.
    bool savedBeforeShutdown = false;
    AsyncManager::OnApplicationClose().Add([&] {
        savedBeforeShutdown = std::filesystem::exists(folder / "tabs.bin");
        browser->ShutdownRuntime();
    });
    Quit();
    EXPECT_TRUE(savedBeforeShutdown);

    // The next run: ids start at 1 again; tabs not opened yet have no session.
    engine::Runtime::Reset();
    AsyncManager::Create();
    Start(false);
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://one.example/", "https://two.example/", "https://three.example/"}));
    EXPECT_EQ(controller->Storage()[0]->SessionId, 1);
    EXPECT_EQ(controller->Storage()[0]->Title, "one");
    EXPECT_EQ(controller->Storage()[1]->SessionId, -1);
    EXPECT_EQ(controller->Storage()[2]->SessionId, -1);
}

TEST_F(TabsController, ClosingTabsFollowsTheEnginesKillReports) {
    Start();
    auto first = controller->ActiveTab();
    auto middle = controller->OpenUrlInNewTab("", false);
    auto last = controller->OpenUrlInNewTab("", false);
    Settle();
    EXPECT_EQ(controller->SessionHistory(), (std::vector<std::int32_t>{1, 2, 3}));
    controller->CloseTab(middle);
    EXPECT_EQ(controller->Storage().Count(), 3u);  // listed until the kill is reported
    Settle();
    EXPECT_EQ(controller->Storage().IndexOf(middle), -1);
    EXPECT_TRUE(log.Has(BrowserEventType::OnSessionKilled, 2));
    // Closing the shown tab shows the one shown before it.
    controller->CloseTab(last);
    Settle();
    EXPECT_EQ(controller->ActiveTab(), first);
    EXPECT_EQ(Snap().displayedSession, 1);
    // Closing the only tab puts a fresh one in its place; the kill report then removes nothing.
    log.events.clear();
    controller->CloseTab(first);
    Settle();
    ASSERT_EQ(controller->Storage().Count(), 1u);
    EXPECT_EQ(controller->Storage()[0]->Url, START);
    EXPECT_EQ(controller->Storage()[0]->SessionId, 4);
    EXPECT_FALSE(log.Has(BrowserEventType::OnSessionKilled, 1));
    // A tab without a session leaves at once and nothing goes to the engine.
    auto unopened = std::make_shared<TabInfo>();
    unopened->Url = "https://later/";
    controller->Storage().Add(unopened);
    const auto killsBefore = Snap().killed.size();
    controller->CloseTab(unopened);
    EXPECT_EQ(controller->Storage().Count(), 1u);
    EXPECT_EQ(Snap().killed.size(), killsBefore);
}

TEST_F(TabsController, OpeningAnOpenedTabOnlySwitchesAndAShownTabReshowsItsStoredPage) {
    Start();
    auto first = controller->ActiveTab();
    controller->UpdateActiveTabTitle("First");
    controller->OpenUrlInNewTab("", false);
    Settle();
    log.events.clear();
    handler->calls.clear();
    controller->OpenTab(first);
    Settle();
    EXPECT_TRUE(log.Has(BrowserEventType::SwitchTab, 0));
    EXPECT_FALSE(log.Has(BrowserEventType::OpenNewTab, 1));
    EXPECT_EQ(controller->ActiveTab(), first);
    // Seen before: the stored title, then the address, before the engine's own page reports.
    ASSERT_GE(handler->calls.size(), 2u);
    EXPECT_EQ(handler->calls[0], "SetPageTitle First");
    EXPECT_EQ(handler->calls[1], "OnLocationChange about:blank");
    EXPECT_EQ(controller->SessionHistory(), (std::vector<std::int32_t>{2, 1}));
}

TEST_F(TabsController, CloseAllEndsWithCloseAllTabsAndOneFreshTab) {
    Start();
    controller->OpenUrlInNewTab("", false);
    controller->OpenUrlInNewTab("", false);
    Settle();
    int closedAll = 0;
    BrowserEventHandler::CreateAndRegister([&] { ++closedAll; }, -1, BrowserEventType::CloseAllTabs);
    controller->CloseAllTabs();
    for (int i = 0; i < 10 && closedAll == 0; ++i) Settle();
    EXPECT_EQ(closedAll, 1);
    ASSERT_EQ(controller->Storage().Count(), 1u);
    EXPECT_EQ(controller->Storage()[0]->SessionId, 4);
    EXPECT_EQ(Snap().killed, (std::vector<std::int32_t>{3, 2, 1}));
}

TEST_F(TabsController, AnUnopenedFirstTabSurvivesClosingTheShownOneAndCloseAllStillEnds) {
    // The file holds an unopened tab that stays at index 0 while the second is shown.
    {
        TabInfoStorage file({});
        for (const char* url : {"https://first/", "javascript:alert(1)"}) {
            auto tab = std::make_shared<TabInfo>();
            tab->Url = url;
            file.Add(tab);
        }
        ASSERT_TRUE(file.SaveToFile((folder / "tabs.bin").string()));
    }
    Start();
    EXPECT_EQ(Urls(), (std::vector<std::string>{"https://first/", START}));  // not http(s): the start address
    auto first = controller->Storage()[0];
    controller->OpenTab(controller->Storage()[1]);
    controller->CloseTab(first);  // first had a session; make a file-read one unopened again:
    Settle();
    ASSERT_EQ(controller->Storage().Count(), 1u);
    auto unopened = std::make_shared<TabInfo>();
    unopened->Url = "https://unopened/";
    controller->Storage().Insert(0, unopened);
    auto shown = controller->ActiveTab();
    controller->CloseTab(shown);
    Settle();
    ASSERT_EQ(controller->Storage().Count(), 2u);
    EXPECT_EQ(controller->Storage()[0], unopened);
    EXPECT_EQ(controller->Storage()[1]->Url, START);
    int closedAll = 0;
    BrowserEventHandler::CreateAndRegister([&] { ++closedAll; }, -1, BrowserEventType::CloseAllTabs);
    controller->CloseAllTabs();
    for (int i = 0; i < 10 && closedAll == 0; ++i) Settle();
    EXPECT_EQ(closedAll, 1);
    EXPECT_EQ(controller->Storage().Count(), 1u);
}

TEST_F(TabsController, AQuitBeforeTheListWasReadKeepsTheSavedTabs) {
    {
        TabInfoStorage file({});
        auto tab = std::make_shared<TabInfo>();
        tab->Url = "https://saved/";
        file.Add(tab);
        ASSERT_TRUE(file.SaveToFile((folder / "tabs.bin").string()));
    }
    const std::string before = FileBytes();
    controller = std::make_shared<BrowserTabsController>(handler.get(), nullptr, adapter, START);
    Quit();
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(TabsController, ADetachedListIsNeitherHeldNorMarkedByTheFileReader) {
    controller = std::make_shared<BrowserTabsController>(handler.get(), nullptr, adapter, START);
    controller->DetachListAdapter();
    EXPECT_EQ(adapter.use_count(), 1);  // the window's scene may go with its list
    controller->LoadTabsFromLocal(folder.string());
    controller->OpenFirstTab();
    EXPECT_FALSE(adapter->dirty);
}

}  // namespace
}  // namespace corvalin
