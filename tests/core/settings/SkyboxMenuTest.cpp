/*
 * Drives a SkyboxMenu, and in one test a SkyboxView beside it, frame by frame and checks paging,
 * the selection mark, the tile pool and the fades. The menu, the view and the tests meet in one
 * settings object: Table fills it, the menu takes its titles from it, and a click on a tile writes
 * the chosen title back. Table therefore has to run before the menu is built or enabled again.
 * After that Frames moves the menu through its states, and the helpers read titles, marks and
 * alpha from the live objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/settings/SkyboxMenu.h"
#include "core/settings/SkyboxView.h"
#include "core/settings/StandartSkyboxList.h"
#include "core/settings/UserAppSettings.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

using namespace corvalin;

namespace {

using Titles = std::vector<std::string>;

class SkyboxMenuTest : public corvalin::testing::EngineTest {
protected:
    // One eighth is exact in binary, so the summed frame times carry no rounding: a frame moves
    // the alpha by 0.125 / 0.5 = 0.25.
    static constexpr float DT = 0.125f;  // four frames to a fade of 0.5 s

    void SetUp() override {
        EngineTest::SetUp();
        settings = UserAppSettings::CreateDefaultSettings();
        // Has to precede Build in the tests, which is handed no settings and so depends on this
        // registration.
        Container::RegisterInstance<UserAppSettings>(settings);
    }
    // Built-in "B0", "B2", ... and downloadable "D1", "D3", ... (never downloaded here).
    void Table(int count) {
        // The index decides the kind, and the two kinds go into separate lists. A count of 7 gives
        // B0, B2, B4, B6 and D1, D3, D5, so table order differs from index order.
        std::vector<BuiltInSkyboxDefinition> builtIn;
        std::vector<DownloadableSkyboxDefinition> downloadable;
        for (int i = 0; i < count; ++i) {
            if (i % 2 == 0) {
                textures.push_back(engine::Texture2D::Create(2, 2));
                builtIn.push_back({"B" + std::to_string(i), thumbnail, textures.back()});
            } else {
                downloadable.push_back({"D" + std::to_string(i), nullptr, "https://static.example/d.png"});
            }
        }
        // Replaces the earlier table instead of adding to it, which lets one test go from 7
        // entries to 3. The textures vector does keep growing, so textures[i / 2] belongs to
        // "B<i>" only after the first Table call of a test.
        settings->PrepareSkyboxes(StandartSkyboxList(std::move(builtIn), std::move(downloadable)));
    }
    static Titles Shown(SkyboxMenu* menu) {
        Titles titles;
        for (const auto& tile : menu->currentActiveItems()) titles.push_back(tile->Title());
        return titles;
    }
    static std::vector<bool> Marks(SkyboxMenu* menu) {
        std::vector<bool> marks;
        for (const auto& tile : menu->currentActiveItems()) marks.push_back(tile->Selected());
        return marks;
    }
    // Null stands both for an arrow that is not there and for one that is switched off, so callers
    // can take null as "no further page".
    static VRButton* Arrow(SkyboxMenu* menu, const char* name) {
        engine::Transform* arrow = menu->transform()->Find(std::string("Pages/") + name);
        return arrow && arrow->gameObject()->activeSelf() ? arrow->gameObject()->GetComponent<VRButton>() : nullptr;
    }
    static float Alpha(SkyboxMenu* menu) {
        return menu->gameObject()->GetComponentInChildren<engine::CanvasGroup>(true)->alpha();
    }
    // Compares whole lines, so the text must match the log exactly. The expectation of one
    // "Loading" line pins the wording that the expectations of zero rely on.
    long Count(const std::string& line) const { return std::count(logLines.begin(), logLines.end(), line); }

    std::shared_ptr<UserAppSettings> settings;
    std::shared_ptr<engine::Sprite> thumbnail =
        engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2}, {0.5f, 0.5f});
    std::vector<std::shared_ptr<engine::Texture2D>> textures;
};

TEST_F(SkyboxMenuTest, PagesOfThreeInTableOrderTurnedByTheDotsArrow) {
    const struct {
        int count;
        std::vector<Titles> pages;
    } cases[] = {
        {7, {{"B0", "B2", "B4"}, {"B6", "D1", "D3"}, {"D5"}}},
        {3, {{"B0", "B2", "D1"}}},
        {4, {{"B0", "B2", "D1"}, {"D3"}}},
    };
    for (const auto& c : cases) {
        Table(c.count);
        SkyboxMenu* menu = SkyboxMenu::Build(nullptr);
        std::vector<Titles> pages;
        // Five turns are more than the three pages of the longest case, so an arrow that never
        // went away would end in a page mismatch, not in an endless loop.
        for (int turn = 0; turn < 5; ++turn) {
            Frames(5, DT);
            ASSERT_EQ(menu->CurrentState(), SkyboxMenu::Ready) << c.count;
            pages.push_back(Shown(menu));
            VRButton* next = Arrow(menu, "NextPage");
            if (!next) break;
            next->InvokeClick();
            // Fading out and in takes 4 + 4 frames. These five and the five at the top of the loop
            // cover that before the state is checked.
            Frames(5, DT);
        }
        EXPECT_EQ(pages, c.pages) << c.count;
        EXPECT_EQ(menu->TotalPages(), static_cast<int>(c.pages.size())) << c.count;
        EXPECT_EQ(menu->pages()->TotalPages(), menu->TotalPages()) << c.count;
        EXPECT_EQ(menu->CurrentPage(), menu->TotalPages() - 1) << c.count;
        // The cases share one settings object, so the old menu must be gone before the next Table
        // call changes the titles under it.
        engine::Object::DestroyImmediate(menu->gameObject());
    }
}

TEST_F(SkyboxMenuTest, AClickMovesTheMarkAtOnceAndTheViewFollowsOnItsNextFrame) {
    Table(7);
    settings->SetSkyboxTitle("B2");
    SkyboxView* view = SkyboxView::Build(nullptr);
    auto material = view->gameObject()->GetComponent<engine::MeshRenderer>()->material();
    SkyboxMenu* menu = SkyboxMenu::Build(nullptr);
    menu->SetDebugIsOn(true);
    Frames(5, DT);
    ASSERT_EQ(Shown(menu), (Titles{"B0", "B2", "B4"}));
    EXPECT_EQ(Marks(menu), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(menu->currentActiveItems()[0]->gameObject()->GetComponentInChildren<engine::ui::Image>()->sprite(),
              thumbnail);

    // Both are cleared so that what follows can come only from the click and not from building the
    // menu.
    settings->IsDirty = false;
    logLines.clear();
    menu->currentActiveItems()[2]->InvokeClick();
    EXPECT_EQ(settings->SkyboxTitle(), "B4");
    EXPECT_TRUE(settings->IsDirty);
    EXPECT_EQ(Marks(menu), (std::vector<bool>{false, false, true})) << "the mark moves without a reload";
    // textures[1] is B2 and textures[2] is B4, because only even indexes get a texture.
    EXPECT_EQ(material->mainTexture(), textures[1]) << "the view still shows B2";
    Frames(1, DT);
    EXPECT_EQ(material->mainTexture(), textures[2]);

    settings->IsDirty = false;
    menu->currentActiveItems()[2]->InvokeClick();
    EXPECT_TRUE(menu->currentActiveItems()[2]->Selected());
    EXPECT_TRUE(settings->IsDirty) << "choosing the chosen skybox again is a change all the same";
    Frames(5, DT);
    EXPECT_EQ(Count("[SkyboxMenu] Entering state Loading"), 0) << "no reload for a click";

    // Tiles come back from the pool for the next page with only the new page's listener.
    Arrow(menu, "NextPage")->InvokeClick();
    // Eight frames for both fades and two to spare.
    Frames(10, DT);
    ASSERT_EQ(Shown(menu), (Titles{"B6", "D1", "D3"}));
    // B4 is still the chosen skybox, but it is on the page before, so no tile here may carry a
    // mark left over from its earlier use.
    EXPECT_EQ(Marks(menu), (std::vector<bool>{false, false, false}));
    // A listener left from the first page would make one click choose the old title as well as the
    // new one.
    for (const auto& tile : menu->currentActiveItems()) EXPECT_EQ(tile->OnButtonClick.listenerCount(), 1u);
    menu->currentActiveItems()[0]->InvokeClick();
    EXPECT_EQ(settings->SkyboxTitle(), "B6");
}

TEST_F(SkyboxMenuTest, EnablingAgainRebuildsTheTitlesAndFadesThePageInOnce) {
    Table(4);
    SkyboxMenu* menu = SkyboxMenu::Build(nullptr);
    menu->SetDebugIsOn(true);
    EXPECT_EQ(Alpha(menu), 0.0f) << "hidden at once on enable";
    Frames(1, DT);
    EXPECT_FLOAT_EQ(Alpha(menu), 0.25f);
    Frames(4, DT);
    EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
    EXPECT_EQ(menu->TotalPages(), 2);

    menu->gameObject()->SetActive(false);
    // Filled while the menu is off, so the new titles can reach it only through the enable below.
    Table(7);
    logLines.clear();
    menu->gameObject()->SetActive(true);
    // Far more frames than one fade needs, so a second load or a fade out would have time to show
    // up in the log.
    Frames(20, DT);
    EXPECT_EQ(menu->skyboxTitles(), (Titles{"B0", "B2", "B4", "B6", "D1", "D3", "D5"})) << "built-in skyboxes first";
    EXPECT_EQ(menu->TotalPages(), 3);
    EXPECT_EQ(menu->pages()->TotalPages(), 3);
    EXPECT_EQ(Count("[SkyboxMenu] Entering state Loading"), 1) << "one load per enable";
    EXPECT_EQ(Count("[SkyboxMenu] Entering state Hide"), 0) << "no fade out and in again";
    EXPECT_EQ(Shown(menu), (Titles{"B0", "B2", "B4"}));
    EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);

    // Turning the page fades the tiles out, then the new ones in.
    Arrow(menu, "NextPage")->InvokeClick();
    // Two of the four fade-out frames: 1 - 2 * 0.25 = 0.5. The old tiles must stay until the alpha
    // reaches zero, or the swap would be visible.
    Frames(2, DT);
    EXPECT_FLOAT_EQ(Alpha(menu), 0.5f);
    EXPECT_EQ(Shown(menu), (Titles{"B0", "B2", "B4"}));
    Frames(2, DT);
    EXPECT_EQ(Shown(menu), (Titles{"B6", "D1", "D3"}));
    Frames(5, DT);
    EXPECT_FLOAT_EQ(Alpha(menu), 1.0f);
}

}  // namespace
