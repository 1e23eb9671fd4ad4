/*
 * Drives the home panel through its public calls and reaction buttons, then checks what it
 * requests, shows and tracks. Catalogue pages go over HTTP to the fixture's server and are read
 * back from its log, while keyword lists go to a scripted source for YouTube or Youku that answers
 * within the call. The panel is built under an inactive holder, so nothing loads until a test
 * activates it. After each change a test calls Settled before it looks at results, since pages
 * change over several frames. The switches object is shared with the panel's container, so tests
 * alter settings in place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/startup/AppState.h"
#include "core/util/ITracking.h"
#include "engine/kernel/Exceptions.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/home/HomeScene.h"
#include "sources/home/VRReactionButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/ApiTestFixture.h"
#include "tests/sources/home/HomeTestSupport.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisationTable.h"

namespace corvalin {
namespace {

using engine::GameObject;
using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;

// A source whose composite list answers as the test says; every other operation is unused.
class ScriptedSource : public ServerApiBridge {
public:
    // Grows by one with each call, before the callbacks run, so its size is the number of lists
    // asked for.
    std::vector<CompositedVideolistRequestParams> requests;
    std::optional<Items> answer;  // none: Failed

    void RequestCompositedVideolist(const CompositedVideolistRequestParams& params, ItemsCallback callback) override {
        requests.push_back(params);
        // Both callbacks run before this method returns, so the answer has to be set before the
        // panel is told to ask.
        callback(RequestResult<RemoteVideoItemDescription>::Loading());
        if (answer) callback(RequestResult<RemoteVideoItemDescription>::Complete(*answer));
        else callback(RequestResult<RemoteVideoItemDescription>::Failed());
    }
    // Returns without calling back, unlike the operations below, which throw when reached.
    void GetVideoByProvider(const std::string&, std::int32_t, std::int32_t, const std::string&, ItemsCallback) override {}
    void RequestPlaylists(const PlaylistRequestParams&, ItemsCallback) override { throw engine::NotImplementedException(); }
    void RequestListOfVideos(const VideoByPlaylistRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestListOfVideos(const VideoByKeywordsRequestParams&, ItemsCallback) override {
        throw engine::NotImplementedException();
    }
    void RequestVideo(const VideoRequestParams&, StreamsCallback) override { throw engine::NotImplementedException(); }
    void RequestStream(const StreamRequestParams&, StreamCallback) override { throw engine::NotImplementedException(); }
};

// Always reports itself active, whatever SetActive is given, and keeps a copy of each table passed
// to TrackZolt so that a test can read it after the page has loaded.
class RecordingTracking : public ITracking {
public:
    bool Active() const override { return true; }
    void SetActive(bool) override {}
    void TrackZolt(Table& table) override { pages.push_back(table); }
    void TrackYoutube(const std::string&) override {}
    void TrackVideo(const std::string&) override {}
    std::vector<Table> pages;
};

class ZoltPanelTest : public testing::ApiTest {
public:  // the steps of a table reach the fixture
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        GameObject::Create("l10n")->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        // Start-up counts as finished by default; the test of an early load sets this back before
        // it activates the holder.
        AppState::SetIsInitialized(true);
        // The container gets the same shared objects the fixture keeps, so a later change to
        // switches is seen by the panel and its tracking calls land in tracking.
        Container::RegisterInstance<IConfiguration>(switches);
        Container::RegisterInstance<INetworkingManager>(manager);
        Container::RegisterInstance<SocialApi>(std::make_shared<SocialApi>(manager));
        Container::RegisterInstance<ITracking>(tracking);
        navigation = testing::MakeNavigation();
        GameObject* bridges = GameObject::Create("Bridges");
        // Two separate sources let a test tell which one a keyword was sent to.
        youtube = bridges->AddComponent<ScriptedSource>();
        youku = bridges->AddComponent<ScriptedSource>();
        holder = GameObject::Create("Home");
        // Has to come before the panel is built, so that activation, and with it the first load,
        // is left to the test.
        holder->SetActive(false);
        GameObject* row = GameObject::Create("Reactions", holder->transform());
        ZoltPanel2::SceneValues values;
        values.youtubeApiBridge = youtube;
        values.youkuApiBridge = youku;
        values.emojiHolder = row;
        panel = BuildZoltPanel(holder->transform(), values, row->transform());
    }

    // Keeps the server's order, so back() is the latest catalogue request.
    std::vector<devservices::LoggedRequest> Zolts() const {
        std::vector<devservices::LoggedRequest> zolts;
        for (const auto& request : server().requests()) {
            if (request.path == "/api/v2/zolt") zolts.push_back(request);
        }
        return zolts;
    }
    static std::string Param(const devservices::LoggedRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.params) {
            if (key == name) return value;
        }
        // Tells a parameter that was not sent from one sent empty. The first match wins if a name
        // occurs twice.
        return "(none)";
    }
    // Looks the text up by its path under the holder, so it depends on the object names ZoltPanel
    // and LoadingText.
    bool Loading() const { return holder->transform()->Find("ZoltPanel/LoadingText")->gameObject()->activeSelf(); }
    // Runs frames until the page shows (or fails) and its fade-in is over.
    void Settled() {
        Frames(2);  // a page change is taken up by the next tick, which starts the fade-out
        // Error ends the wait as well as Ready, so failed pages settle too. A failed assertion
        // here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(TickUntil([&] {
            const int state = panel->CurrentState();
            return !Loading() && (state == PaginatedMenuBase::Ready || state == PaginatedMenuBase::Error);
        }));
        Frames(5);
    }
    void Show() {
        holder->SetActive(true);
        Settled();
    }
    // Empty when the error holder is hidden, so a page without an error never compares equal to an
    // expected message.
    std::string ErrorText() const {
        const auto& errors = panel->errorHandlingSettings();
        return errors.ErrorDataHolder->activeSelf() ? errors.ErrorText->text() : std::string();
    }
    // The name is that of the button's object in the Reactions row, such as "Love" or "Trending";
    // an unknown name is not handled.
    VRReactionButton* Reaction(const char* name) const {
        return holder->transform()->Find(std::string("Reactions/") + name)->gameObject()->GetComponent<VRReactionButton>();
    }
    // Numbering starts at 0, so Listed(20) ends with the title "Alps 19".
    static Items Listed(int count) {
        Items items;
        for (int i = 0; i < count; ++i) {
            auto item = std::make_shared<RemoteVideoItemDescription>();
            item->SetSchemeId("youtube:k" + std::to_string(i));
            item->title = "Alps " + std::to_string(i);
            items.push_back(item);
        }
        return items;
    }

    std::shared_ptr<testing::HomeSwitches> switches = std::make_shared<testing::HomeSwitches>();
    std::shared_ptr<RecordingTracking> tracking = std::make_shared<RecordingTracking>();
    std::shared_ptr<Navigation> navigation;
    ScriptedSource* youtube = nullptr;
    ScriptedSource* youku = nullptr;
    GameObject* holder = nullptr;
    ZoltPanel2* panel = nullptr;
};

TEST_F(ZoltPanelTest, CataloguePagesCarryTheSourceSafeFilterReactionsAndTrendingAsLogged) {
    const std::string youtube360 = "metaTags:$in:360,source:youtube";
    struct Step {
        const char* what;
        std::function<void(ZoltPanelTest&)> act;
        bool requested;  // false: the panel must not reload
        std::string filter, reactions, trending;
    };
    // Order matters: each step starts from the source, reactions and trending state the one before
    // it left. The expected strings of a step that must not reload are left empty, as they are not
    // compared.
    const std::vector<Step> steps = {
        {"first page", [](ZoltPanelTest& t) { t.holder->SetActive(true); }, true, youtube360, "(none)", "true"},
        {"youku", [](ZoltPanelTest& t) { t.panel->SwitchToYouku(); }, true, "source:youku", "(none)", "true"},
        {"youku again", [](ZoltPanelTest& t) { t.panel->SwitchToYouku(); }, false, "", "", ""},
        {"youtube", [](ZoltPanelTest& t) { t.panel->SwitchToYoutube(); }, true, youtube360, "(none)", "true"},
        {"safe filter",
         [](ZoltPanelTest& t) {
             // Trending is already on here. Setting it again still reloads the page, and that
             // reload picks up the changed switch.
             t.switches->safeFilter = true;
             t.panel->SetTrending(true);
         },
         true, "age:$lt:18," + youtube360, "(none)", "true"},
        {"love",
         [](ZoltPanelTest& t) {
             // Switched off before the click, so the reload the click causes already goes out
             // without the age prefix.
             t.switches->safeFilter = false;
             t.Reaction("Love")->InvokeClick();
         },
         true, youtube360, "love", "true"},
        {"lol", [](ZoltPanelTest& t) { t.panel->AddReactionFlag("lol"); }, true, youtube360, "love,lol", "true"},
        {"lol twice", [](ZoltPanelTest& t) { t.panel->AddReactionFlag("lol"); }, false, "", "", ""},
        {"LOL", [](ZoltPanelTest& t) { t.panel->AddReactionFlag("LOL"); }, false, "", "", ""},
        {"not a reaction", [](ZoltPanelTest& t) { t.panel->AddReactionFlag("meh"); }, false, "", "", ""},
        {"remove unselected", [](ZoltPanelTest& t) { t.panel->RemoveReactionFlag("wow"); }, false, "", "", ""},
        {"love off", [](ZoltPanelTest& t) { t.Reaction("Love")->InvokeClick(); }, true, youtube360, "lol", "true"},
        {"lol off", [](ZoltPanelTest& t) { t.panel->RemoveReactionFlag("lol"); }, true, youtube360, "(none)", "true"},
        {"trending off", [](ZoltPanelTest& t) { t.Reaction("Trending")->InvokeClick(); }, true, youtube360, "(none)",
         "false"},
        {"trending on", [](ZoltPanelTest& t) { t.Reaction("Trending")->InvokeClick(); }, true, youtube360, "(none)",
         "true"},
    };
    for (const Step& step : steps) {
        // Taken before the step acts, so that any request it causes shows as growth of the log.
        const std::size_t before = Zolts().size();
        step.act(*this);
        Settled();
        const auto zolts = Zolts();
        if (!step.requested) {
            EXPECT_EQ(zolts.size(), before) << step.what;
            continue;
        }
        // Asks for growth rather than exactly one more request; the checks below read the latest.
        ASSERT_GT(zolts.size(), before) << step.what;
        EXPECT_EQ(Param(zolts.back(), "filter"), step.filter) << step.what;
        EXPECT_EQ(Param(zolts.back(), "reactions"), step.reactions) << step.what;
        EXPECT_EQ(Param(zolts.back(), "trending"), step.trending) << step.what;
        // Each reload starts again at the first page, which the server counts from 1.
        EXPECT_EQ(Param(zolts.back(), "page"), "1") << step.what;
        EXPECT_EQ(Param(zolts.back(), "per_page"), "9") << step.what;
        EXPECT_EQ(Param(zolts.back(), "sort"), "-score") << step.what;
    }
    // Twice pressed, the trending button looks as it started and the switch is on again.
    EXPECT_TRUE(panel->Trending());
    EXPECT_TRUE(Reaction("Trending")->Active->activeSelf());
    EXPECT_FALSE(Reaction("Trending")->InActive->activeSelf());
    EXPECT_TRUE(panel->reactionsFilter().empty());
}

TEST_F(ZoltPanelTest, ACataloguePageShowsItsTilesCountsItsPagesAndIsTracked) {
    Show();
    // Eight tiles fit on one page of nine, hence the single page expected below.
    ASSERT_EQ(panel->currentActiveItems().size(), 8u);  // the fixture's YouTube 360 videos
    EXPECT_EQ(panel->currentActiveItems()[0]->titleText()->text(), "Zolt video 1");
    EXPECT_EQ(panel->TotalPages(), 1);
    ASSERT_EQ(tracking->pages.size(), 1u);
    // Refers into the tracking vector, so it is to be read before another page is tracked, which
    // may move the elements.
    const Table& page = tracking->pages[0];
    // The tracked page counts from 0, although the request for the same page says 1.
    EXPECT_EQ(std::get<std::int32_t>(page.values.at("page")), 0);
    EXPECT_EQ(std::get<std::int32_t>(page.values.at("perPage")), 9);
    EXPECT_EQ(std::get<std::string>(page.values.at("filter")), "metaTags:$in:360,source:youtube");
    // With no reaction selected the table holds an empty variant, not an empty string.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(page.values.at("reactions")));
    EXPECT_TRUE(std::get<bool>(page.values.at("trending")));
    // Compares only the start of the joined list, which fixes the first two videos and their
    // order.
    EXPECT_EQ(std::get<std::string>(page.values.at("videos")).rfind("youtube:zt01, youtube:zt07, ", 0), 0u);

    switches->pageLimitOn = true;
    // The limit replaces the computed count instead of capping it: the eight videos fill one page,
    // yet four are reported. Setting trending again forces the reload that reads the switch.
    switches->pageLimit = 4;
    panel->SetTrending(true);
    Settled();
    EXPECT_EQ(panel->TotalPages(), 4);

    // A tile plays its own item.
    panel->currentActiveItems()[1]->InvokeClick();
    ASSERT_EQ(testing::TopWindow(*navigation), "VideoPlayerWindow");
    auto played = std::dynamic_pointer_cast<RemoteVideoItemDescription>(navigation->VideoPlayerWindowField->description());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->schemeId(), "youtube:zt07");
}

TEST_F(ZoltPanelTest, AKeywordIsAskedOnceAndPagedThroughLocally) {
    youtube->answer = Listed(20);
    // On for the whole test, so that the missing age prefix in the keyword's filter below means
    // something.
    switches->safeFilter = true;
    Show();
    // Baseline for two later checks: no catalogue request while the keyword is set, and a new one
    // once it is cleared.
    const std::size_t catalogue = Zolts().size();
    panel->SetKeyWord("alps");
    Settled();
    ASSERT_EQ(youtube->requests.size(), 1u);
    // Refers into the source's vector and is valid only until the next request is added.
    const CompositedVideolistRequestParams& sent = youtube->requests[0];
    // The whole list is asked for in one go, up to 100 items and with no page size, and the panel
    // cuts it into pages itself.
    EXPECT_EQ(sent.count, 100);
    EXPECT_EQ(sent.perPage, 0);
    EXPECT_EQ(sent.fields, "icon, title, metaTags");
    EXPECT_EQ(sent.query, "alps");
    EXPECT_EQ(sent.type, 2);
    EXPECT_EQ(sent.filter, "metaTags:$in:360,source:youtube");  // no age prefix on a keyword
    EXPECT_EQ(sent.tag, "360");
    EXPECT_EQ(sent.sort, "");
    EXPECT_FALSE(sent.isTrending);
    // 20 items at 9 a page give 9 + 9 + 2, so three pages.
    EXPECT_EQ(panel->TotalPages(), 3);
    std::vector<std::size_t> shown;
    for (int page : {0, 1, 2}) {
        panel->OnPageChanged(page);
        Settled();
        shown.push_back(panel->currentActiveItems().size());
    }
    EXPECT_EQ(shown, (std::vector<std::size_t>{9, 9, 2}));
    // The last page starts at item 18, so its second tile shows item 19.
    EXPECT_EQ(panel->currentActiveItems()[1]->titleText()->text(), "Alps 19");

    // The same keyword again: no request, page 0 of the list held; reactions change nothing sent.
    panel->SetKeyWord("alps");
    panel->AddReactionFlag("wow");
    Settled();
    EXPECT_EQ(youtube->requests.size(), 1u);
    // The loop above ended on page 2, so setting the same keyword again goes back to the start.
    EXPECT_EQ(panel->CurrentPage(), 0);
    EXPECT_EQ(panel->currentActiveItems().size(), 9u);
    EXPECT_EQ(Zolts().size(), catalogue);

    // Cleared: the catalogue again; then a Youku keyword goes to the Youku source.
    panel->ClearKeyword();
    Settled();
    EXPECT_GT(Zolts().size(), catalogue);
    // Set before the keyword, because the source answers during the call. Five items fit on one
    // page.
    youku->answer = Listed(5);
    panel->SwitchToYouku();
    panel->SetKeyWord("alps");
    Settled();
    ASSERT_EQ(youku->requests.size(), 1u);
    EXPECT_EQ(youku->requests[0].filter, "source:youku");
    EXPECT_EQ(panel->TotalPages(), 1);
}

TEST_F(ZoltPanelTest, AFailedOrEmptyKeywordShowsItsTextAndIsNotAskedAgain) {
    Show();
    // No value makes the source report Failed. The empty list set further down is a completed
    // answer with no items, and it gets a different text.
    youtube->answer.reset();
    panel->SetKeyWord("nowhere");
    Settled();
    EXPECT_EQ(ErrorText(), "Request videos by keyword failed");
    youtube->answer = Items{};
    panel->SetKeyWord("nothing");
    Settled();
    EXPECT_EQ(ErrorText(), "Nothing to show");
    panel->SetKeyWord("nothing");
    Settled();
    // One request for "nowhere" and one for "nothing"; repeating "nothing" adds none.
    EXPECT_EQ(youtube->requests.size(), 2u);
}

TEST_F(ZoltPanelTest, ALoadBeforeStartUpWaitsAndUsesTheValuesOfThatLaterMoment) {
    AppState::SetIsInitialized(false);
    // Activates the holder directly instead of through Show, which would wait for a page that
    // cannot load yet.
    holder->SetActive(true);
    Frames(30);
    EXPECT_TRUE(Zolts().empty());
    // Both changes are made while the load is waiting; they must neither send it early nor be
    // lost.
    panel->SwitchToYouku();
    panel->AddReactionFlag("wow");
    Frames(30);
    EXPECT_TRUE(Zolts().empty());
    AppState::SetIsInitialized(true);
    Settled();
    const auto zolts = Zolts();
    // Without this an empty log would pass the loop below unnoticed. The loop looks at every
    // request, so one sent with the YouTube filter held at activation would fail.
    ASSERT_FALSE(zolts.empty());
    for (const auto& request : zolts) {
        EXPECT_EQ(Param(request, "filter"), "source:youku");
        EXPECT_EQ(Param(request, "reactions"), "wow");
    }
}

TEST_F(ZoltPanelTest, ALoginReloadsTheCurrentPage) {
    Show();
    const std::size_t before = Zolts().size();
    // Waits for the login on the same manager the container hands out, so the panel's reload is a
    // result of this login.
    ASSERT_TRUE(Settle(manager->Login()));
    Settled();
    EXPECT_GT(Zolts().size(), before);
}

}  // namespace
}  // namespace corvalin
