/*
 * Drives the launcher menu from a list of entries to the windows its buttons open. The fixture
 * registers remote switches, a navigator, an event handler and a log listener. Menu() then builds
 * a launcher over chosen entry kinds and turns frames until its first page is in. The tests look
 * at which kinds stay visible, how they are paged and titled, whether recycled buttons keep stale
 * listeners, and what a click leads to. The companion entry is followed down three ways:
 * installed, not installed, and a check that throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "android/Device.h"
#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/events/ApplicationMenuOpenOvlo.h"
#include "core/events/EventPipe.h"
#include "core/events/IEventHandler.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaRuntime.h"
#include "engine/kernel/Exceptions.h"
#include "media/android/ApplicationManagerWrapperObject.h"
#include "media/player/VideoPlayerComponent.h"
#include "sources/home/HomeScene.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/youku/YoukuAppPanel.h"
#include "sources/youtube/YoutubeAppPanel.h"
#include "sources/vimeo/VimeoAppPanel.h"
#include "tests/sources/home/HomeTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisationTable.h"

namespace corvalin {
namespace {

using engine::GameObject;

// The installed check of the companion app fails on the Java side; every other call goes through.
class FailingOvloCheck : public engine::java::JavaRuntime {
public:
    explicit FailingOvloCheck(std::shared_ptr<engine::java::JavaRuntime> inner) : _inner(std::move(inner)) {}
    bool HasClass(std::string_view name) override { return _inner->HasClass(name); }
    engine::java::InstancePtr NewObject(std::string_view name, std::span<const engine::java::JavaValue> args) override {
        return _inner->NewObject(name, args);
    }
    engine::java::JavaValue CallMethod(const engine::java::InstancePtr& target, std::string_view method,
                                       std::span<const engine::java::JavaValue> args,
                                       engine::java::JavaType type) override {
        // Matched by method name alone, whatever the target, and thrown before the inner runtime
        // is reached. The message text is what the log test later searches for.
        if (method == "hasOvlo") throw engine::java::JavaException("java.lang.SecurityException", "no package queries");
        return _inner->CallMethod(target, method, args, type);
    }
    engine::java::JavaValue CallStatic(std::string_view name, std::string_view method,
                                       std::span<const engine::java::JavaValue> args,
                                       engine::java::JavaType type) override {
        return _inner->CallStatic(name, method, args, type);
    }
    engine::java::JavaValue GetField(const engine::java::InstancePtr& target, std::string_view field,
                                     engine::java::JavaType type) override {
        return _inner->GetField(target, field, type);
    }
    engine::java::JavaValue GetStaticField(std::string_view name, std::string_view field,
                                           engine::java::JavaType type) override {
        return _inner->GetStaticField(name, field, type);
    }
    void SetStaticField(std::string_view name, std::string_view field, const engine::java::JavaValue& value) override {
        _inner->SetStaticField(name, field, value);
    }

private:
    std::shared_ptr<engine::java::JavaRuntime> _inner;
};

// Keeps the manager carried by each prompt event, so a test can count the prompts and compare the
// managers. Holding shared pointers keeps the earlier managers alive during that comparison.
class OvloPrompts : public IEventHandler<ApplicationMenuOpenOvlo> {
public:
    void OnEvent(ApplicationMenuOpenOvlo message) override { managers.push_back(message.Manager); }
    std::vector<std::shared_ptr<ApplicationManagerWrapperObject>> managers;
};

class AppMenuTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        GameObject::Create("l10n")->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        // The container gets the same object the fixture holds, so a test changes what the menu
        // reads by setting a flag on switches.
        Container::RegisterInstance<IConfiguration>(switches);
        navigation = testing::MakeNavigation();
        navigation->OpenMainWindow();
        // Registered by address of a fixture member, so TearDown has to unregister it before the
        // fixture goes away.
        EventPipe::Register<ApplicationMenuOpenOvlo>(&prompts);
        // The lambda captures this. TearDown clears the listener first, so that nothing logged
        // later reaches a destroyed fixture.
        AppLog::SetListener([this](AppLogLevel, const std::string& tag, const std::string& message) {
            appLog.push_back(tag + " " + message);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        EventPipe::Unregister<ApplicationMenuOpenOvlo>(&prompts);
        EngineTest::TearDown();
    }

    // Takes plain numbers so that tests can list kinds briefly. The localisation key is left
    // empty, which makes the title come from the kind unless a test sets a key.
    static std::vector<AppSetting> Entries(const std::vector<int>& kinds) {
        std::vector<AppSetting> entries;
        for (int kind : kinds) entries.push_back({static_cast<AppKind>(kind), "", nullptr});
        return entries;
    }
    // The kinds run without gaps from 0 to 13, and the click test uses 14 as the first value
    // outside them.
    static std::vector<int> AllKinds() { return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}; }

    // A launcher over the entries, shown and ticked until its first page is in.
    AppMenu* Menu(const std::vector<AppSetting>& entries) {
        // The holder stays inactive while the menu is built beneath it and is switched on once the
        // menu is complete.
        GameObject* holder = GameObject::Create("Launcher");
        holder->SetActive(false);
        AppMenu* menu = BuildAppMenu(holder->transform(), entries);
        holder->SetActive(true);
        Frames(60);
        return menu;
    }

    // Reads the whole filtered list and not just the page on show, so the result can be longer
    // than the nine entries a page holds.
    static std::vector<int> Kinds(AppMenu* menu) {
        std::vector<int> kinds;
        for (const AppSetting& setting : menu->VisibleAppSettings()) kinds.push_back(static_cast<int>(setting.Kind));
        return kinds;
    }
    // Covers the current page only, in button order. Tests that compare all titles must keep their
    // entries to one page.
    static std::vector<std::string> Titles(AppMenu* menu) {
        std::vector<std::string> titles;
        for (const auto& button : menu->currentActiveItems()) titles.push_back(button->titleText()->text());
        return titles;
    }

    android_side::Device device;
    std::shared_ptr<testing::HomeSwitches> switches = std::make_shared<testing::HomeSwitches>();
    std::shared_ptr<Navigation> navigation;
    OvloPrompts prompts;
    std::vector<std::string> appLog;
};

TEST_F(AppMenuTest, TheSwitchesChooseTheEntriesOnceAtFirstUse) {
    // Switching Youku off removes kinds 0, 1 and 2, YouTube removes 7, 8 and 9, and Vimeo removes
    // 11. With all three off, 3, 4, 5, 6, 10, 12 and 13 remain, in their given order.
    struct Case {
        bool youku, youtube, vimeo;
        std::vector<int> kinds;
    } cases[] = {
        {true, true, true, AllKinds()},
        {true, false, true, {0, 1, 2, 3, 4, 5, 6, 10, 11, 12, 13}},
        {false, true, true, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {true, true, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13}},
        {false, false, false, {3, 4, 5, 6, 10, 12, 13}},
    };
    for (const Case& c : cases) {
        // Set before the menu is built, because the list is fixed at first use. This also undoes
        // the flip of the Youku switch made at the end of the previous round.
        switches->youku = c.youku, switches->youtube = c.youtube, switches->vimeo = c.vimeo;
        AppMenu* menu = Menu(Entries(AllKinds()));
        EXPECT_EQ(Kinds(menu), c.kinds) << c.youku << c.youtube << c.vimeo;
        // A switch that changes later leaves the list as it was.
        switches->youku = !c.youku;
        EXPECT_EQ(Kinds(menu), c.kinds);
    }
}

TEST_F(AppMenuTest, PagesHoldNineEntriesAndOnlyHiddenKindsShowNothingToShow) {
    AppMenu* nine = Menu(Entries({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(nine->TotalPages(), 1);
    EXPECT_EQ(nine->currentActiveItems().size(), 9u);

    // Ten entries need a second page that holds just the tenth, kind 9. Page numbers passed to
    // OnPageChanged start at 0, so 1 is that page.
    AppMenu* ten = Menu(Entries({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ten->TotalPages(), 2);
    ten->OnPageChanged(1);
    Frames(90);
    EXPECT_EQ(Titles(ten), (std::vector<std::string>{"Youtube3D"}));

    // Turned off before the menu exists, so all three YouTube kinds are filtered out and the
    // launcher is left with an empty list.
    switches->youtube = false;
    AppMenu* hidden = Menu(Entries({7, 8, 9}));
    ASSERT_TRUE(hidden->errorHandlingSettings().ErrorDataHolder->activeSelf());
    EXPECT_EQ(hidden->errorHandlingSettings().ErrorText->text(), "Nothing to show");
    EXPECT_TRUE(hidden->currentActiveItems().empty());
}

TEST_F(AppMenuTest, TitlesAreLocalisedElseTheKindsNameSplitIntoWords) {
    // Nine entries fill exactly one page, so Titles() sees them all. Index 4 is kind 0, the entry
    // given a key below, and it shows up as "Home" in fifth place.
    std::vector<AppSetting> entries = Entries({6, 10, 13, 7, 0, 1, 3, 12, 4});
    entries[4].LocalizationKey = "bottom_home";  // a key with a text wins over the kind's name
    AppMenu* menu = Menu(entries);
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"My VR Applications", "Editors Choice", "Ovlo App", "Youtube2D",
                                                      "Home", "Youku360", "Browser", "Vimbla", "My Videos"}));
    // A capital after a small letter starts a new word. In "Youtube3D" neither the digit nor the
    // capital after it does, so the name stays whole.
    EXPECT_EQ(AppButton::SplitKindName(AppKind::MyPhotos), "My Photos");
    EXPECT_EQ(AppButton::SplitKindName(AppKind::Youtube3D), "Youtube3D");
}

TEST_F(AppMenuTest, ARecycledButtonHoldsOneListenerAndAnUnboundOneNone) {
    AppMenu* menu = Menu(Entries({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The pages hold nine buttons and one, so turning to 1, 0 and 1 shrinks, grows and shrinks the
    // set of buttons in use.
    for (int turn : {1, 0, 1}) {
        // A copy, not a reference: the page change alters the menu's own list, and the buttons
        // that leave it are the ones to check.
        const std::vector<engine::Ref<AppButton>> before = menu->currentActiveItems();
        menu->OnPageChanged(turn);
        Frames(90);
        const auto& now = menu->currentActiveItems();
        for (const auto& button : now) EXPECT_EQ(button->OnButtonClick.listenerCount(), 1u);
        for (const auto& button : before) {
            // A button reused on the new page was already checked for exactly one listener. Those
            // that left must have none, or a later reuse would add a second.
            if (std::find(now.begin(), now.end(), button) == now.end()) {
                EXPECT_EQ(button->OnButtonClick.listenerCount(), 0u);
            }
        }
    }
}

TEST_F(AppMenuTest, AClickOpensTheEntrysWindow) {
    AppMenu* menu = Menu(Entries(AllKinds()));
    menu->currentActiveItems()[0]->InvokeClick();
    EXPECT_EQ(testing::TopWindow(*navigation), "YoukuApps2D");
    EXPECT_EQ(navigation->YoukuApps2DField->title(), "Youku 2D Videos");
    menu->OpenApp(AppKind::Youtube2D);
    EXPECT_EQ(testing::TopWindow(*navigation), "YoutubeApps2D");
    EXPECT_EQ(navigation->YoutubeApps2DField->title(), "Youtube 2D Videos");
    EXPECT_EQ(navigation->YoutubeApps2DField->playlistId(), "");
    // Vimbla comes last on purpose of the check at the end, which expects its window to be still
    // on top after the failed open.
    for (auto [kind, window] : std::vector<std::pair<AppKind, std::string>>{
             {AppKind::Youku360, "YoukuAppsPlaylists360"},
             {AppKind::Youku3D, "YoukuAppsPlaylists3D"},
             {AppKind::Youtube360, "YoutubeAppsPlaylists360"},
             {AppKind::Youtube3D, "YoutubeAppsPlaylists3D"},
             {AppKind::EditorsChoice, "YoutubeAppsPlaylistsEditorsChoice"},
             {AppKind::Vimeo, "VimeoApp"},
             {AppKind::Vimbla, "VimblaWindow"}}) {
        menu->OpenApp(kind);
        EXPECT_EQ(testing::TopWindow(*navigation), window) << static_cast<int>(kind);
    }
    try {
        // One past the last kind. The error must name both the parameter and the value it was
        // given.
        menu->OpenApp(static_cast<AppKind>(14));
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& error) {
        EXPECT_NE(error.Message().find("appKind"), std::string::npos);
        EXPECT_NE(error.Message().find("14"), std::string::npos);
    }
    // The unknown kind throws without opening or closing a window.
    EXPECT_EQ(testing::TopWindow(*navigation), "VimblaWindow");
}

TEST_F(AppMenuTest, EveryCompanionClickAsksANewManagerAndPromptsOrPlaysThePromo) {
    AppMenu* menu = Menu(Entries({13}));
    // Set after the menu is built: the installed check belongs to the click, as the second half of
    // this test shows by changing the answer between clicks.
    device.Applications().SetInstalled({{"com.corvalin.ovlo", "Ovlo", ""}});
    menu->currentActiveItems()[0]->InvokeClick();
    menu->currentActiveItems()[0]->InvokeClick();
    ASSERT_EQ(prompts.managers.size(), 2u);
    // Both managers are still held by prompts, so the second could not reuse the first one's
    // address and different pointers do mean different objects.
    EXPECT_NE(prompts.managers[0], prompts.managers[1]);
    // With the app installed a click raises the prompt event and opens no window of its own.
    EXPECT_EQ(testing::TopWindow(*navigation), "MainWindow");

    device.Applications().SetInstalled({});
    menu->currentActiveItems()[0]->InvokeClick();
    // Still two: the not-installed path sends no prompt and goes to the promo video instead.
    EXPECT_EQ(prompts.managers.size(), 2u);
    ASSERT_EQ(testing::TopWindow(*navigation), "VideoPlayerWindow");
    auto promo = std::dynamic_pointer_cast<RemoteVideoItemDescription>(navigation->VideoPlayerWindowField->description());
    ASSERT_TRUE(promo);
    // The id is the promoVideoId set in HomeSwitches, so the promo follows the remote
    // configuration.
    EXPECT_EQ(promo->schemeId(), "youtube:promo42");
    EXPECT_EQ(promo->title, "Meet Ovlo");
    EXPECT_TRUE(promo->IsPromoVideo);
    EXPECT_EQ(promo->stereoMode, StereoVideoType::Mono);
    EXPECT_FALSE(promo->isPanoramic);
}

TEST_F(AppMenuTest, AFailingInstalledCheckIsLoggedAndTheClickGoesOnAsNotInstalled) {
    AppMenu* menu = Menu(Entries({13}));
    // The app is reported as installed, so reaching the player below can only be the result of the
    // failing check.
    device.Applications().SetInstalled({{"com.corvalin.ovlo", "Ovlo", ""}});
    // Install hands back the runtime it replaces. The wrapper forwards to the current one, so Java
    // calls other than the check keep working during the click.
    auto previous = engine::java::JavaRuntime::Install(std::make_shared<FailingOvloCheck>(engine::java::JavaRuntime::Current()));
    menu->currentActiveItems()[0]->InvokeClick();
    // Put back right after the click, so the checks and the teardown run without the failing
    // runtime.
    engine::java::JavaRuntime::Install(previous);
    EXPECT_TRUE(prompts.managers.empty());
    EXPECT_EQ(testing::TopWindow(*navigation), "VideoPlayerWindow");
    bool logged = false;
    // Each collected line is the tag, a space and the message, so a search inside the line finds
    // the exception's text whatever the tag is.
    for (const std::string& line : appLog) logged |= line.find("no package queries") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace corvalin
