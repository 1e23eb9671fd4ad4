/*
 * Tests the skybox view, the settings panel and the skybox menu against one UserAppSettings object
 * that is registered in the container. Control runs both ways: the view takes up changed settings
 * when it is enabled and on later frames, while bar releases and tile clicks write to the settings
 * at once and mark them dirty. The panel then saves dirty settings to a file in a temporary folder
 * on a following frame. The table of skyboxes has to be prepared before a view or menu is built,
 * since both read it when they are enabled. Downloads come from the shared local server and need
 * real time as well as frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/async/AppLog.h"
#include "core/di/Container.h"
#include "core/settings/SkyboxMenu.h"
#include "core/settings/SkyboxView.h"
#include "core/settings/StandartSkyboxList.h"
#include "core/settings/UserAppSettings.h"
#include "core/settings/UserAppSettingsManager.h"
#include "engine/io/File.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"
#include "ui/input/AppInput.h"
#include "ui/input/Autoclick.h"

using namespace corvalin;

namespace {

using TexturePtr = std::shared_ptr<engine::Texture2D>;

class SettingsViewsTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before the settings are loaded, so that they are read from and saved to this test's
        // own folder and nothing carries over from another test.
        engine::Application::SetPersistentDataPath(folder.path());
        server.ClearScriptedReplies();
        server.ClearRequests();
        AppLog::SetListener(nullptr);
        settings = UserAppSettings::LoadSettings();
        // The views are built without being handed the settings and get them from the container.
        // It is the same object the tests hold, so a change on either side is seen by the other.
        Container::RegisterInstance<UserAppSettings>(settings);
    }
    // Frames until `done`, giving real time to transfers.
    static bool FramesUntil(const std::function<bool()>& done) {
        // Bounded at 3000 rounds, so a transfer that never ends makes this return false instead of
        // hanging. Callers assert on the result.
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Replies with the real picture after a delay, which gives a test time to act while the
    // download is running. Tests that need no delay leave the server to answer by itself.
    void ServeSunset(int delayMs) {
        const auto bytes = engine::File::ReadAllBytes(server.fixtures().dataDir() + "/static/skyboxes/sunset.png");
        server.ScriptReply("GET", "/static/skyboxes/sunset.png",
                           {200, {}, std::string(bytes.begin(), bytes.end()), "image/png", delayMs});
    }
    // Built-in "Dawn" and "Dusk", downloadable "Sunset" (the local static host) and "Gone" (nowhere).
    void PrepareTable() {
        // "Gone" points at a port on which nothing listens, so its download fails without any
        // outside host being involved.
        StandartSkyboxList list({{"Dawn", dawnThumb, dawn}, {"Dusk", nullptr, dusk}},
                                {{"Sunset", nullptr, server.staticBaseUrl() + "skyboxes/sunset.png"},
                                 {"Gone", nullptr, "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/gone.png"}});
        settings->PrepareSkyboxes(list);
    }
    static std::shared_ptr<engine::Material> MaterialOf(SkyboxView* view) {
        return view->gameObject()->GetComponent<engine::MeshRenderer>()->material();
    }
    static engine::ui::Text* LabelOf(SkyboxView* view) {
        return view->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
    }

    devservices::DevServer& server = testsupport::SharedDevServer();
    testsupport::TempFolder folder;
    std::shared_ptr<UserAppSettings> settings;
    // Two separate textures of equal size: the tests compare pointers to tell which picture is
    // shown.
    TexturePtr dawn = engine::Texture2D::Create(2, 2);
    TexturePtr dusk = engine::Texture2D::Create(2, 2);
    std::shared_ptr<engine::Sprite> dawnThumb = engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f});
};

// The percentage is cut, not rounded: 2 of 3 is 66.67 and shows as 66. A total of zero or below
// gives 0%, which also avoids a division by zero.
TEST(SkyboxViewText, TheProgressLabelShowsTheTitleAndTheWholePercent) {
    EXPECT_EQ(SkyboxView::ProgressText("Night", 42, 100), "Loading skybox \"Night\": 42%");
    EXPECT_EQ(SkyboxView::ProgressText("Night", 2, 3), "Loading skybox \"Night\": 66%");
    EXPECT_EQ(SkyboxView::ProgressText("Night", 7, 0), "Loading skybox \"Night\": 0%");
    EXPECT_EQ(SkyboxView::ProgressText("Night", 7000, -1), "Loading skybox \"Night\": 0%") << "size not known yet";
    // These sizes do not fit a signed 32-bit integer, so both the parameters and the product with
    // 100 need a wider type.
    EXPECT_EQ(SkyboxView::ProgressText("Big", 4'000'000'000, 8'000'000'000), "Loading skybox \"Big\": 50%");
}

TEST_F(SettingsViewsTest, TheViewShowsTheChosenSkyboxAndFollowsTheSettingsEachFrame) {
    PrepareTable();
    settings->SetSkyboxBrightness(0.25f);
    SkyboxView* view = SkyboxView::Build(nullptr);
    EXPECT_EQ(view->EnvironmentType(), EnvironmentType::Skybox);
    // Fetched once and checked to the end of the test, so the view has to update this material in
    // place and not swap in a new one.
    auto material = MaterialOf(view);
    // No title has been set in this test, and the view starts with the first built-in entry.
    EXPECT_EQ(material->mainTexture(), dawn);
    EXPECT_EQ(material->GetFloat(SkyboxView::BRIGHTNESS), 0.25f);
    EXPECT_FALSE(view->updatingSkybox());

    settings->SetSkyboxTitle("Dusk");
    settings->SetSkyboxSaturation(-0.5f);
    settings->SetSkyboxBrightness(1e-40f);  // any difference counts, however small
    Frames(1);
    EXPECT_EQ(material->mainTexture(), dusk);
    EXPECT_EQ(material->GetFloat(SkyboxView::SATURATION), -0.5f);
    // 1e-40f lies below the smallest normal float, about 1.18e-38. The exact comparison holds only
    // if the value passes through without being rounded to zero.
    EXPECT_EQ(material->GetFloat(SkyboxView::BRIGHTNESS), 1e-40f);

    // Changes made while the environment is off are taken when it is on again.
    view->gameObject()->SetActive(false);
    settings->SetSkyboxTitle("Dawn");
    settings->SetSkyboxSaturation(0.75f);
    view->gameObject()->SetActive(true);
    // No frame has run since the object was switched on, so enabling alone must apply both
    // changes.
    EXPECT_EQ(material->mainTexture(), dawn);
    EXPECT_EQ(material->GetFloat(SkyboxView::SATURATION), 0.75f);

    // An unknown title clears the picture; the previous one is not kept.
    settings->SetSkyboxTitle("Not in the table");
    Frames(1);
    EXPECT_EQ(material->mainTexture(), nullptr);
}

TEST_F(SettingsViewsTest, ADownloadShowsItsProgressKeepsTheOldPictureAndTheLatestChoiceWins) {
    PrepareTable();
    ServeSunset(200);
    SkyboxView* view = SkyboxView::Build(nullptr);
    auto material = MaterialOf(view);
    std::vector<std::string> labels;
    // Collects the label's texts as they change, because the progress is gone again by the time
    // the download has ended.
    LabelOf(view)->textChanged().Add([&] { labels.push_back(LabelOf(view)->text()); });

    settings->SetSkyboxTitle("Sunset");
    Frames(1);
    EXPECT_TRUE(view->updatingSkybox());
    // The running download is not given up for the new choice. Its picture still ends up in the
    // table, as the check on "Sunset" below shows.
    settings->SetSkyboxTitle("Dusk");  // chosen while the download runs
    Frames(3);
    EXPECT_EQ(material->mainTexture(), dawn) << "the previous picture stays until the preparation ends";
    ASSERT_TRUE(FramesUntil([&] { return !view->updatingSkybox(); }));
    ASSERT_FALSE(labels.empty());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The percentage after it depends on timing and is left open.
    EXPECT_EQ(labels.front().rfind("Loading skybox \"Sunset\": ", 0), 0u) << labels.front();
    EXPECT_EQ(LabelOf(view)->text(), "");
    EXPECT_NE(settings->GetSkybox("Sunset")->Texture(), nullptr);
    // The download's end lands before the frame's updates, which then take up the choice made meanwhile.
    EXPECT_EQ(material->mainTexture(), dusk);
}

TEST_F(SettingsViewsTest, AFailedDownloadShowsTheMaterialWithoutAPicture) {
    PrepareTable();
    // Chosen before the view is built, so the very first skybox it prepares is the failing one.
    settings->SetSkyboxTitle("Gone");
    SkyboxView* view = SkyboxView::Build(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !view->updatingSkybox(); }));
    EXPECT_EQ(MaterialOf(view)->mainTexture(), nullptr);
    // The failed entry remains the view's current skybox; it does not fall back to another one.
    EXPECT_EQ(view->skybox(), settings->GetSkybox("Gone"));
}

TEST_F(SettingsViewsTest, AViewDestroyedDuringADownloadIsNotCalledBack) {
    PrepareTable();
    ServeSunset(100);
    settings->SetSkyboxTitle("Sunset");
    SkyboxView* view = SkyboxView::Build(nullptr);
    // The reply is delayed by 100 ms, so the view is destroyed while the transfer is still under
    // way. The transfer belongs to the table's entry and goes on, and its end must not reach the
    // destroyed view.
    engine::Object::Destroy(view->gameObject());
    Frames(1);
    auto sunset = settings->GetSkybox("Sunset");
    ASSERT_TRUE(FramesUntil([&] { return sunset->Texture() != nullptr; }));
}

// The panel with the dwell click of the main scene handed to the settings.
class SettingsPanelTest : public SettingsViewsTest {
protected:
    void SetUp() override {
        SettingsViewsTest::SetUp();
        Container::RegisterInstance<AppInput>(std::make_shared<AppInput>());
        autoclick = std::make_unique<Autoclick>(nullptr);
        // The settings get a bare pointer, while the fixture keeps the ownership.
        settings->SetAutoclickState(autoclick.get());
    }
    void TearDown() override {
        // The pointer is taken back before the object is destroyed, because the settings live on
        // until the fixture itself is gone.
        settings->SetAutoclickState(nullptr);
        autoclick.reset();
        SettingsViewsTest::TearDown();
    }
    // Follows a path such as "ScrollBars/ViewerDistanceBar" down from the panel, one name per
    // level among the direct children. If siblings share a name, the last one is taken. The result
    // is null when a level is not found or its object carries no bar, so callers can assert on it.
    static VRProgressBar* Bar(UserAppSettingsManager* panel, const char* path) {
        engine::Transform* child = panel->transform();
        std::string rest = path;
        while (!rest.empty() && child) {
            const std::string name = rest.substr(0, rest.find('/'));
            // The last name has no slash behind it, which empties the rest and ends the loop.
            rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
            engine::Transform* found = nullptr;
            for (std::size_t i = 0; i < child->childCount(); ++i) {
                if (child->GetChild(i)->gameObject()->name() == name) found = child->GetChild(i);
            }
            child = found;
        }
        return child ? child->gameObject()->GetComponent<VRProgressBar>() : nullptr;
    }
    // A click released on the bar at world x (the bars span -1 to 1).
    static void ReleaseOn(VRProgressBar* bar, float x) {
        engine::RaycastHit hit;
        hit.point = engine::Vector3(x, 0, 0);
        bar->ClickUp(hit);
    }
    // Read from disk on each call, so the tests see what was really saved and not what is held in
    // memory.
    std::string FileText() const { return engine::File::ReadAllText(UserAppSettings::SettingsFileName()); }

    std::unique_ptr<Autoclick> autoclick;
};

TEST_F(SettingsPanelTest, EnablingShowsTheSettingsOnTheBarsAndTheSwitch) {
    settings->SetSkyboxSaturation(-0.5f);
    settings->SetViewDistance(4.0f);
    settings->SetAutoclickEnabled(false);
    UserAppSettingsManager* panel = UserAppSettingsManager::Build(nullptr);
    // Saturation and distance are set above, while brightness is left at its initial 0. The ranges
    // belong to the panel: -1 to 1 for the two colour bars, 0 to 5 for the distance.
    const struct {
        const char* path;
        float min, max, value;
    } expected[] = {{UserAppSettingsManager::SATURATION_BAR, -1, 1, -0.5f},
                    {UserAppSettingsManager::BRIGHTNESS_BAR, -1, 1, 0},
                    {UserAppSettingsManager::DISTANCE_BAR, 0, 5, 4.0f}};
    for (const auto& bar : expected) {
        VRProgressBar* shown = Bar(panel, bar.path);
        ASSERT_NE(shown, nullptr) << bar.path;
        EXPECT_EQ(shown->MinValue(), bar.min) << bar.path;
        EXPECT_EQ(shown->MaxValue(), bar.max) << bar.path;
        EXPECT_EQ(shown->Value(), bar.value) << bar.path;
    }
    auto* toggle = panel->gameObject()->GetComponentInChildren<ConditionalButton>(true);
    EXPECT_FALSE(toggle->Condition());

    // No frame runs between the click and the checks, so the switch, the setting and the dwell
    // click must all change within the click itself.
    toggle->InvokeClick();
    EXPECT_TRUE(toggle->Condition());
    EXPECT_TRUE(settings->AutoclickEnabled());
    EXPECT_TRUE(autoclick->autoclickEnabled()) << "the dwell click follows at once";
    toggle->InvokeClick();
    EXPECT_FALSE(settings->AutoclickEnabled());
    EXPECT_FALSE(autoclick->autoclickEnabled());
}

TEST_F(SettingsPanelTest, ViewsWithoutSceneReferencesFindTheirPartsOnTheirObjectAndUnderTheirChildPaths) {
    using engine::GameObject;
    settings->SetViewDistance(4.0f);
    GameObject* panel = GameObject::Create<engine::RectTransform>("Panel");
    // Kept off until the bars exist. The manager gets no references and looks for them by path, so
    // enabling it earlier would find no children.
    panel->SetActive(false);
    GameObject* bars = GameObject::Create<engine::RectTransform>("ScrollBars", panel->transform());
    // These names under "ScrollBars" are the child paths the manager searches, so renaming one on
    // either side breaks the lookup.
    for (const char* name : {"SkyboxSaturationBar", "SkyboxBrightnessBar", "ViewerDistanceBar"}) {
        GameObject* bar = GameObject::Create<engine::RectTransform>(name, bars->transform());
        bar->AddComponent<VRProgressBar>(static_cast<engine::RectTransform*>(bar->transform()), nullptr);
    }
    auto* manager = panel->AddComponent<UserAppSettingsManager>();
    panel->SetActive(true);
    EXPECT_EQ(Bar(manager, UserAppSettingsManager::DISTANCE_BAR)->MaxValue(), 5.0f);
    EXPECT_EQ(Bar(manager, UserAppSettingsManager::DISTANCE_BAR)->Value(), 4.0f);
    EXPECT_EQ(Bar(manager, UserAppSettingsManager::SATURATION_BAR)->MinValue(), -1.0f);

    PrepareTable();
    GameObject* sky = GameObject::Create("Sky");
    sky->SetActive(false);
    // The view receives neither renderer nor label. It has to pick up this renderer from its own
    // object and the text from the child named PROGRESS_TEXT.
    sky->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(engine::Shader::Find(SkyboxView::SHADER)));
    GameObject::Create(SkyboxView::PROGRESS_TEXT, sky->transform())->AddComponent<engine::ui::Text>();
    auto* view = sky->AddComponent<SkyboxView>();
    // No reply is scripted here, so the picture comes from the server's own static files.
    settings->SetSkyboxTitle("Sunset");
    sky->SetActive(true);
    EXPECT_EQ(MaterialOf(view)->GetFloat(SkyboxView::BRIGHTNESS), 0.0f);
    ASSERT_TRUE(FramesUntil([&] { return !view->updatingSkybox(); }));
    EXPECT_NE(MaterialOf(view)->mainTexture(), nullptr);
}

TEST_F(SettingsPanelTest, ABarReleaseChangesItsSettingAndTheNextFrameSavesIt) {
    UserAppSettingsManager* panel = UserAppSettingsManager::Build(nullptr);
    Frames(1);
    ReleaseOn(Bar(panel, UserAppSettingsManager::SATURATION_BAR), 0.5f);
    // The bar spans -1 to 1, so x = -0.2 lies at (-0.2 + 1) / 2 = 0.4 of its length, and 0.4 of
    // the range 0 to 5 gives a distance of 2. On the saturation bar the range equals the span, so
    // 0.5 stays 0.5.
    ReleaseOn(Bar(panel, UserAppSettingsManager::DISTANCE_BAR), -0.2f);
    EXPECT_FLOAT_EQ(settings->SkyboxSaturation(), 0.5f);
    EXPECT_FLOAT_EQ(settings->ViewDistance(), 2.0f);
    // The release only changes the settings; writing the file is left to the panel's next frame.
    EXPECT_TRUE(settings->IsDirty);
    Frames(1);
    EXPECT_FALSE(settings->IsDirty);
    EXPECT_NE(FileText().find(R"("_skyboxSaturation":0.5)"), std::string::npos) << FileText();

    // Disabled, the panel no longer listens.
    panel->gameObject()->SetActive(false);
    ReleaseOn(Bar(panel, UserAppSettingsManager::BRIGHTNESS_BAR), 1.0f);
    EXPECT_EQ(settings->SkyboxBrightness(), 0.0f);
    // Enabling subscribes again, and the same release that was ignored a moment ago now takes
    // effect.
    panel->gameObject()->SetActive(true);
    ReleaseOn(Bar(panel, UserAppSettingsManager::BRIGHTNESS_BAR), 1.0f);
    EXPECT_EQ(settings->SkyboxBrightness(), 1.0f);
}

TEST_F(SettingsPanelTest, OnlyChangesYoungerThanHalfASecondAreSavedAndOlderOnesWaitForTheNext) {
    UserAppSettingsManager* panel = UserAppSettingsManager::Build(nullptr);
    // With the panel off nothing saves the next change, so it can grow older than the limit.
    panel->gameObject()->SetActive(false);
    const std::string before = FileText();

    settings->SetViewDistance(1.0f);  // the picker or placement changes it while the panel is off
    Frames(31, 1.0f / 60.0f);         // 0.52 s later
    panel->gameObject()->SetActive(true);
    Frames(1);
    // The change is 31/60 s old, about 0.517, and past the limit of 0.5. It stays marked as
    // unsaved and the file is untouched.
    EXPECT_TRUE(settings->IsDirty);
    EXPECT_EQ(FileText(), before);

    // A fresh change opens the window again. The save writes the settings as a whole, so the older
    // view distance goes to the file along with the title.
    settings->SetSkyboxTitle("Dusk");
    Frames(1);
    EXPECT_FALSE(settings->IsDirty);
    EXPECT_NE(FileText().find(R"("_viewDistance":1.0)"), std::string::npos) << "saved with the later change";

    // Exactly 0.5 s old is too old.
    panel->gameObject()->SetActive(false);
    settings->SetViewDistance(2.0f);
    panel->gameObject()->SetActive(true);
    // One frame of 0.5 s makes the change exactly as old as the limit, which is therefore
    // exclusive.
    Frames(1, 0.5f);
    EXPECT_TRUE(settings->IsDirty);
}

TEST_F(SettingsPanelTest, AFailedSaveIsReportedAndTriedAgainNextFrame) {
    UserAppSettingsManager::Build(nullptr);
    // The folder does not exist, so the file cannot be written.
    engine::Application::SetPersistentDataPath(folder.path() + "/not-there");
    Frames(1);
    settings->SetViewDistance(4.0f);
    Frames(1);
    // The mark is cleared by a successful save only, and that is what makes the next frame try
    // again.
    EXPECT_TRUE(settings->IsDirty);
    EXPECT_FALSE(logLines.empty());
    // No setting is changed after this, so the save that follows can only be the repeated attempt.
    engine::Application::SetPersistentDataPath(folder.path());
    Frames(1);
    EXPECT_FALSE(settings->IsDirty);
    EXPECT_NE(FileText().find(R"("_viewDistance":4.0)"), std::string::npos);
}

class SkyboxMenuTest : public SettingsViewsTest {
protected:
    // Fills the table with alternating kinds: even numbers become built-in "B" entries, odd ones
    // downloadable "D" entries. Calling it again replaces the table.
    void Table(int count) {
        std::vector<BuiltInSkyboxDefinition> builtIn;
        std::vector<DownloadableSkyboxDefinition> downloadable;
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                builtIn.push_back({"B" + std::to_string(i), dawnThumb, dawn});
            } else {
                downloadable.push_back({"D" + std::to_string(i), nullptr, "https://static.example/d.png"});
            }
        }
        settings->PrepareSkyboxes(StandartSkyboxList(std::move(builtIn), std::move(downloadable)));
    }
    SkyboxMenu* Menu() {
        engine::GameObject* panel = engine::GameObject::Create("SkyboxMenu");
        // The child with the group has to exist before the menu is added: the panel is active, so
        // the menu is enabled as soon as it is attached. For the same reason a table must have
        // been prepared by then.
        engine::GameObject::Create("Tiles", panel->transform())->AddComponent<engine::CanvasGroup>();
        return panel->AddComponent<SkyboxMenu>();
    }
    // The page's tiles as the paged list would bind them.
    std::vector<SkyboxMenuItem*> ShowPage(SkyboxMenu* menu, int page) {
        std::vector<SkyboxMenuItem*> tiles;
        for (int i = 0; i < menu->PerPage(); ++i) {
            // Ids count through all pages. With 3 tiles a page and 7 titles, page 2 starts at id
            // 6; id 7 is outside the boundaries, so that page gets one tile.
            const int id = page * menu->PerPage() + i;
            if (!menu->CheckBoundaries(id)) break;
            tiles.push_back(SkyboxMenuItem::Build(menu->transform()));
            menu->Bind(tiles.back(), id);
        }
        return tiles;
    }
};

TEST_F(SkyboxMenuTest, PagesHoldThreeTitlesTheLastOneTheRest) {
    // Title count, number of pages and tiles on the last page. The pages are the count divided by
    // 3 and rounded up: 7 gives 3 pages with 1 tile on the last, and 3 gives a single full page
    // with no empty one after it.
    for (const auto& [count, pages, lastPage] : {std::tuple{7, 3, 1}, std::tuple{3, 1, 3}, std::tuple{4, 2, 1},
                                                 std::tuple{1, 1, 1}}) {
        Table(count);
        SkyboxMenu* menu = Menu();
        EXPECT_EQ(menu->TotalPages(), pages) << count;
        EXPECT_EQ(ShowPage(menu, pages - 1).size(), static_cast<std::size_t>(lastPage)) << count;
        // Valid ids run from 0 to count - 1, so the count itself is already outside.
        EXPECT_FALSE(menu->CheckBoundaries(count));
        EXPECT_FALSE(menu->CheckBoundaries(-1));
    }
    Table(7);
    SkyboxMenu* menu = Menu();
    EXPECT_EQ(menu->skyboxTitles(), (std::vector<std::string>{"B0", "B2", "B4", "B6", "D1", "D3", "D5"}))
        << "built-in skyboxes first";
    EXPECT_TRUE(menu->IsPaginationEmulated());
    EXPECT_EQ(menu->AnimationDuration(), 0.5f);
    bool loaded = false;
    // The titles are held locally and there is nothing to fetch, so the success callback runs
    // before LoadPage returns.
    menu->LoadPage(2, [&] { loaded = true; }, [](const std::string&) { FAIL(); });
    EXPECT_TRUE(loaded);
}

TEST_F(SkyboxMenuTest, AClickChoosesTheSkyboxAndMovesTheMarkAtOnce) {
    Table(7);
    settings->SetSkyboxTitle("B2");
    SkyboxMenu* menu = Menu();
    // Page 0 of seven titles holds B0, B2 and B4, so the chosen B2 is the middle tile.
    std::vector<SkyboxMenuItem*> tiles = ShowPage(menu, 0);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->Title(), "B0");
    EXPECT_EQ(tiles[0]->gameObject()->GetComponentInChildren<engine::ui::Image>()->sprite(), dawnThumb);
    EXPECT_EQ((std::vector<bool>{tiles[0]->Selected(), tiles[1]->Selected(), tiles[2]->Selected()}),
              (std::vector<bool>{false, true, false}));

    // Saving clears the dirty mark, so finding it set afterwards can only come from the click.
    settings->SaveSettings();
    tiles[2]->InvokeClick();
    EXPECT_EQ(settings->SkyboxTitle(), "B4");
    EXPECT_TRUE(settings->IsDirty);
    EXPECT_EQ((std::vector<bool>{tiles[0]->Selected(), tiles[1]->Selected(), tiles[2]->Selected()}),
              (std::vector<bool>{false, false, true}));

    settings->SaveSettings();
    tiles[2]->InvokeClick();
    EXPECT_TRUE(tiles[2]->Selected());
    EXPECT_TRUE(settings->IsDirty) << "choosing the chosen skybox again is a change all the same";

    // A tile given back is no longer bound.
    menu->Unbind(tiles[0]);
    // The tile still exists and can be clicked, but after Unbind the click must no longer reach
    // the settings: B4 stays chosen.
    tiles[0]->InvokeClick();
    EXPECT_EQ(settings->SkyboxTitle(), "B4");
    tiles[1]->InvokeClick();
    EXPECT_FALSE(tiles[0]->Selected()) << "a tile not shown is not updated";
    EXPECT_TRUE(tiles[1]->Selected());
}

TEST_F(SkyboxMenuTest, EnablingAgainRebuildsTheTitlesFromTheTableAndTheTilesFade) {
    Table(4);
    SkyboxMenu* menu = Menu();
    EXPECT_EQ(menu->TotalPages(), 2);
    menu->gameObject()->SetActive(false);
    // Replaced while the menu is off. The titles are a copy taken on enabling, so the page count
    // goes from 2 to 3 only once the menu is on again.
    Table(7);
    menu->gameObject()->SetActive(true);
    EXPECT_EQ(menu->TotalPages(), 3);
    EXPECT_EQ(menu->skyboxTitles().size(), 7u);

    auto* group = menu->gameObject()->GetComponentInChildren<engine::CanvasGroup>(true);
    // Before a load the tiles fade out, so alpha is 1 minus the progress: 0.25 gives 0.75. After
    // the load they fade in and alpha equals the progress.
    menu->AnimateBeforeLoad(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
    menu->AnimateAfterLoad(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
}

}  // namespace
