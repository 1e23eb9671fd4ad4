/*
 * Opens the port list window through the navigation against a scripted HTTP server and checks its
 * paging, its error display, its previews and its clicks. The fixture puts the API and the
 * navigation into the container and keeps a borrowed pointer to the window. A test scripts a
 * reply, opens or re-enables the list and ticks frames until the menu is Ready or Error, and only
 * then reads the bound items. Loads finish some frames after they are asked for, so a check made
 * without that wait could see the page from before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"
#include "gallery/vimbla/VimblaWindow.h"
#include "tests/gallery/vimbla/VimblaTestSupport.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;
using corvalin::testing::VimblaTest;

namespace {

class VimblaWindowTest : public VimblaTest {
protected:
    void SetUp() override {
        VimblaTest::SetUp();
        AsyncManager::Create();  // the pump of the preview downloads
        Container::RegisterInstance<VimblaApi>(api);
        root = BuildWindowRoot();
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(root);
        // Borrowed from the navigation's field, so it is used only while `navigation` is held.
        window = navigation->VimblaWindowField.get();
    }
    void TearDown() override {
        navigation.reset();
        VimblaTest::TearDown();
    }
    // Opens the list and waits for its first page to load and show.
    void OpenList() {
        navigation->OpenVimblaWindow();
        // A failed ASSERT here leaves only this helper, not the test that called it, so the test's
        // own checks still run afterwards.
        ASSERT_TRUE(TickUntil([&] { return Settled(); }));
    }
    // Enables the list again, which reloads its page, and waits for it.
    void Reopen() {
        window->gameObject()->SetActive(false);
        window->gameObject()->SetActive(true);
        // Right after the toggle the state may still be that of the previous load. Polling at once
        // could then succeed on the old items, so one frame runs first.
        Frames(1);
        ASSERT_TRUE(TickUntil([&] { return Settled(); }));
    }
    // Error counts as settled too, so a failed load ends the wait instead of running it out. A
    // test that cares which of the two it got must check the state itself.
    bool Settled() const {
        const int state = window->CurrentState();
        return state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error;
    }
    // Pages count from 0. The page number is part of the wait because the old page may still be
    // settled when the polling starts.
    void TurnTo(int page) {
        window->OnPageChanged(page);
        Frames(1);
        ASSERT_TRUE(TickUntil([&] { return Settled() && window->CurrentPage() == page; }));
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const auto& item : window->currentActiveItems()) titles.push_back(item->Title());
        return titles;
    }
    // A page of `count` ports named "P0", "P1", ... whose first slide has `preview`.
    static std::string Ports(int count, const std::string& preview = "") {
        // Ports(1, "u") gives [{"_id": "x0", "title": "P0", "slides": [{"_id": "s", "previewUrl":
        // "u"}]}], and a count of 0 gives []. The preview goes in unescaped, so it must not hold
        // quotes or backslashes.
        std::string body = "[";
        for (int i = 0; i < count; ++i) {
            body += std::string(i ? "," : "") + R"({"_id": "x)" + std::to_string(i) + R"(", "title": "P)" +
                    std::to_string(i) + R"(", "slides": [{"_id": "s", "previewUrl": ")" + preview + R"("}]})";
        }
        return body + "]";
    }
    // An empty `total` leaves the header out, which is not the same as sending "0". Earlier
    // replies are dropped first so that a leftover cannot answer the next list request.
    void ScriptPorts(int status, const std::string& total, const std::string& body) {
        devservices::ScriptedReply reply{status, {}, body, "application/json"};
        if (!total.empty()) reply.headers.push_back({"X-Total-Count", total});
        server().ClearScriptedReplies();
        server().ScriptReply("GET", "/photos/ports", reply);
    }

    engine::GameObject* root = nullptr;
    std::shared_ptr<Navigation> navigation;
    VimblaWindow* window = nullptr;
};

TEST_F(VimblaWindowTest, TwentyPortsMakeThreePagesAndTheThirdBindsTwo) {
    OpenList();
    EXPECT_EQ(window->totalCount(), 20);
    // 20 ports at 9 a page round up to 3 pages; the third holds what is left after 18, which is
    // two.
    EXPECT_EQ(window->TotalPages(), 3);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Alpine lake", "Old town", "Harbour at dawn", "Desert camp",
                                                  "Glacier cave", "Empty gallery", "Night market", "Forest trail",
                                                  "Lighthouse"}));
    server().ClearRequests();
    TurnTo(2);
    std::vector<std::string> pages;
    for (const auto& target : Targets()) {
        // The previews are fetched over HTTP as well, so only the list requests are picked out for
        // the comparison.
        if (target.starts_with("/photos/ports")) pages.push_back(target);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"/photos/ports?per_page=9&page=2"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Old mill", "Coral reef"}));
    EXPECT_FLOAT_EQ(window->gameObject()->GetComponentInChildren<engine::CanvasGroup>(true)->alpha(), 1.0f);
    EXPECT_EQ(window->Environment(), EnvironmentType::VimblaViewer);
}

TEST_F(VimblaWindowTest, PagesFollowTheTotalAndAPageBindsNineAtMost) {
    // 18 divides evenly and must not gain a third page. 20 comes with 12 ports in one reply, more
    // than a page holds, and binds just 9. A total of 0 gives no pages, not one empty page.
    const struct {
        std::string total;
        int ports;
        int pages;
        std::size_t bound;
    } cases[] = {{"18", 9, 2, 9}, {"20", 12, 3, 9}, {"0", 0, 0, 0}, {"1", 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        ScriptPorts(200, c.total, Ports(c.ports));
        // The navigation never opens the window in this test: enabling its object is enough to
        // load a page.
        Reopen();
        EXPECT_EQ(window->TotalPages(), c.pages);
        EXPECT_EQ(window->currentActiveItems().size(), c.bound);
    }
    // Without the header the total of the latest reply that had one stays.
    ScriptPorts(200, "", Ports(3));
    // The last case sent a total of 1, so three ports still make one page.
    Reopen();
    EXPECT_EQ(window->TotalPages(), 1);
}

TEST_F(VimblaWindowTest, AFailedPageShowsItsStatusAndLogsIt) {
    // Scripted before the list opens, so that the very first load is the one that fails.
    ScriptPorts(500, "", "oops");
    OpenList();
    EXPECT_EQ(window->CurrentState(), PaginatedMenuBase::Error);
    // The text is the bare status; the reply's body "oops" is not shown.
    EXPECT_EQ(window->errorHandlingSettings().ErrorText->text(), "500");
    const auto log = AppLogText();
    EXPECT_NE(std::find(log.begin(), log.end(), "VimblaWindow: 500"), log.end());
}

TEST_F(VimblaWindowTest, PreviewsLoadOverHttpOnlyAndAPortWithoutSlidesOpensNothing) {
    OpenList();
    const auto& items = window->currentActiveItems();
    ASSERT_EQ(items.size(), 9u);
    // A preview arrives after its page is Ready, so the wait goes on until the black placeholder
    // has been replaced.
    ASSERT_TRUE(TickUntil([&] { return items[0]->thumbnail()->texture() != engine::Texture2D::blackTexture(); }));
    EXPECT_EQ(items[0]->thumbnail()->texture()->width(), 128);

    // "Empty gallery" has no slides: black, titled, and its click is only logged.
    PortMenuItem* empty = items[5].get();
    EXPECT_EQ(empty->Title(), "Empty gallery");
    EXPECT_EQ(empty->thumbnail()->texture(), engine::Texture2D::blackTexture());
    empty->button()->InvokeClick();
    // ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(AppLogText().empty());
    EXPECT_EQ(AppLogText().back(), "PortMenuItem: The port \"Empty gallery\" has no slides; nothing to open");
    EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "VimblaWindow");

    // An address from the reply that is no http(s) is never read.
    ScriptPorts(200, "1", Ports(1, "file:///etc/passwd"));
    // Drops the lines logged so far, so the count of exactly one below covers the reload alone.
    appLogLines.clear();
    Reopen();
    // There is no event to wait for when nothing should load, so a fixed number of frames gives a
    // wrong load time to show.
    Frames(5);
    EXPECT_EQ(window->currentActiveItems()[0]->thumbnail()->texture(), engine::Texture2D::blackTexture());
    ASSERT_EQ(AppLogText().size(), 1u);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(AppLogText()[0].rfind("TextureExtensions: ", 0), 0u);
}

TEST_F(VimblaWindowTest, AClickOpensTheViewerOnThatPort) {
    OpenList();
    PortMenuItem* lake = window->currentActiveItems()[0].get();
    lake->button()->InvokeClick();
    EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "VimblaViewerWindow");
    EXPECT_EQ(navigation->VimblaViewerWindowField->portInfo(), lake->port());
    // Two null ports would pass the comparison above; reading the title shows that the item was
    // bound to a real one.
    EXPECT_EQ(lake->port()->Title(), "Alpine lake");
}

}  // namespace
