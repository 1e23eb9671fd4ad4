/*
 * Runs the tutorial views with real buttons, pages and fades over simulated frames. SetUp creates
 * the AsyncManager, resets the controller flag and fills one SceneValues with buttons, sprites and
 * the modal around an inactive overlay. A test adds its view to that overlay, opens it, clicks,
 * and calls Settle so the fades are over before it looks at which page is active. Errors logged on
 * the way are collected, and several tests require that there are none.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"
#include "ui/input/Interactions.h"
#include "ui/menus/MainTutorialView.h"
#include "ui/menus/SimpleTutorialView.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class TutorialTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The controller flag is process-wide: start every case on the dwell-click pages.
        ControllerUsageInteraction usage;
        usage.Interact(true, {});
        // The last call counts: with false the next opening takes the dwell pages.
        usage.Interact(false, {});
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
        });
        // Two separate sprites, because Complete tells the state of the next button by comparing
        // which of them its image shows.
        values.nextButtonSprites.NextSprite = engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
        values.nextButtonSprites.CompleteSprite = engine::Sprite::Create(engine::Texture2D::Create(2, 2), engine::Rect(0, 0, 2, 2), {0.5f, 0.5f});
        values.nextButtonImage = GameObject::Create("nextImage")->AddComponent<engine::ui::Image>();
        values.nextButton = GameObject::Create("next")->AddComponent<VRButton>();
        values.closeButton = GameObject::Create("close")->AddComponent<VRButton>();
        overlay = GameObject::Create("Tutorial");
        overlay->AddComponent<engine::CanvasGroup>();
        values.tutorialModalView = GameObject::Create("modal")->AddComponent<ModalView>(
            overlay, std::vector<engine::Ref<CanvasGroupDisabler>>{});
        // Inactive from the start, so a test can see that opening is what activates it.
        overlay->SetActive(false);
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is.
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }
    std::vector<engine::CanvasGroup*> MakePages(const std::string& prefix, int count, GameObject* parent) {
        std::vector<engine::CanvasGroup*> pages;
        for (int i = 0; i < count; ++i) {
            GameObject* page = GameObject::Create(prefix + std::to_string(i));
            page->transform()->SetParent(parent->transform());
            pages.push_back(page->AddComponent<engine::CanvasGroup>());
            page->SetActive(false);  // pages wait hidden until a run shows them
        }
        return pages;
    }
    MainTutorialView* MakeMain() {
        // The pages hang under an object of their own and not under the overlay, so hiding the
        // overlay does not by itself hide a page.
        GameObject* store = GameObject::Create("pages");
        dwellPages = MakePages("dwell", 3, store);
        controllerPages = MakePages("controller", 2, store);
        return overlay->AddComponent<MainTutorialView>(values, dwellPages, controllerPages);
    }
    // Longer than any fade (the overlay's 0.75 s).
    static void Settle() { Frames(60); }
    // Index of the one active page, -1 for none, -2 for several.
    static int ActivePage(const std::vector<engine::CanvasGroup*>& pages) {
        int active = -1;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // Reads the page's own switch and not activity in the hierarchy, so a page left on is
            // found even when something above it is inactive.
            if (!pages[i]->gameObject()->activeSelf()) continue;
            // The first active page stores its index and a second one turns it into -2. A third
            // keeps -2, since the value is no longer -1.
            active = active == -1 ? static_cast<int>(i) : -2;
        }
        return active;
    }
    bool Complete() const {
        return values.nextButtonImage->sprite() == values.nextButtonSprites.CompleteSprite;
    }

    TutorialView::SceneValues values;
    GameObject* overlay = nullptr;
    std::vector<engine::CanvasGroup*> dwellPages;
    std::vector<engine::CanvasGroup*> controllerPages;
    std::vector<std::string> errors;
};

TEST_F(TutorialTest, NextThroughThreePagesShowsCompleteOnTheLastAndClosesTheOverlay) {
    MainTutorialView* tutorial = MakeMain();
    tutorial->Open();
    // Checked before a frame has passed: Open activates the overlay at once and the fade follows.
    EXPECT_TRUE(overlay->activeSelf());
    Settle();
    EXPECT_EQ(ActivePage(dwellPages), 0);
    EXPECT_FLOAT_EQ(dwellPages[0]->alpha(), 1.0f);
    EXPECT_FALSE(Complete());

    values.nextButton->InvokeClick();
    Settle();
    EXPECT_EQ(ActivePage(dwellPages), 1);
    values.nextButton->InvokeClick();
    Settle();
    EXPECT_EQ(ActivePage(dwellPages), 2);
    EXPECT_TRUE(Complete());
    // On the last page the same button ends the run: the overlay closes and the presenter goes
    // back to page 0, ready for the next opening.
    values.nextButton->InvokeClick();
    Settle();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(ActivePage(dwellPages), -1);
    EXPECT_EQ(tutorial->presenter()->CurrentPage(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TutorialTest, CloseOnAnyPageSkipsTheRestAndLeavesEveryPageHidden) {
    MainTutorialView* tutorial = MakeMain();
    // The three runs share one view, so each pass also proves that the previous close left it
    // ready to start at page 0: closeOn clicks have to land on page closeOn.
    for (int closeOn = 0; closeOn < 3; ++closeOn) {
        tutorial->Open();
        Settle();
        for (int i = 0; i < closeOn; ++i) {
            values.nextButton->InvokeClick();
            Settle();
        }
        ASSERT_EQ(ActivePage(dwellPages), closeOn);
        values.closeButton->InvokeClick();
        Settle();
        EXPECT_FALSE(overlay->activeSelf()) << closeOn;
        EXPECT_EQ(ActivePage(dwellPages), -1) << closeOn;
        EXPECT_EQ(tutorial->presenter()->CurrentPage(), 0) << closeOn;
    }
    // The buttons were unhooked: clicks after the close do nothing.
    values.nextButton->InvokeClick();
    Settle();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TutorialTest, ClicksDuringFadesAreLatchedOnceAndCloseBeatsNext) {
    MainTutorialView* tutorial = MakeMain();
    tutorial->Open();
    values.nextButton->InvokeClick();  // during the overlay fade-in
    values.nextButton->InvokeClick();  // the same latch
    Settle();
    // Two clicks moved one page. If each were queued, the run would stand on page 2 here.
    EXPECT_EQ(ActivePage(dwellPages), 1);

    values.nextButton->InvokeClick();
    // Clicked after Next with no frame in between. Close wins although it came second, so the
    // order of the clicks does not matter.
    values.closeButton->InvokeClick();
    Settle();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(tutorial->presenter()->CurrentPage(), 0);
}

TEST_F(TutorialTest, ControllerPagesWhenTheControllerIsInUseAtOpening) {
    MainTutorialView* tutorial = MakeMain();
    ControllerUsageInteraction usage;
    // Has to come before Open, which is when the set of pages is chosen.
    usage.Interact(true, {});
    tutorial->Open();
    Settle();
    EXPECT_EQ(ActivePage(controllerPages), 0);
    EXPECT_EQ(ActivePage(dwellPages), -1);
    values.closeButton->InvokeClick();
    Settle();
    // The flag outlives this test, so it is put back.
    usage.Interact(false, {});
}

TEST_F(TutorialTest, BackMidRunEndsItSoTheNextRunsFirstClickMovesItsOwnPage) {
    MainTutorialView* tutorial = MakeMain();
    tutorial->Open();
    Settle();
    values.nextButton->InvokeClick();
    Settle();
    ASSERT_EQ(ActivePage(dwellPages), 1);
    tutorial->Close();  // what a window's Back does
    // Close hides the overlay immediately, without waiting for a fade, unlike the close button,
    // after which the tests settle first.
    EXPECT_FALSE(overlay->activeSelf());
    // Gives anything left of the first run frames in which to act before the second one opens.
    Frames(2);

    tutorial->Open();
    Settle();
    EXPECT_EQ(ActivePage(dwellPages), 0);
    values.nextButton->InvokeClick();
    Settle();
    // Exactly page 1: a first run still listening to the button could take this click or move the
    // page a second time.
    EXPECT_EQ(ActivePage(dwellPages), 1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(tutorial->presenter()->CurrentPage(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TutorialTest, SimpleTutorialWorksOnFreshCopiesAndLeavesNoneAfterClose) {
    GameObject* store = GameObject::Create("catalogue");
    store->SetActive(false);
    std::vector<engine::CanvasGroup*> originals = MakePages("page", 3, store);
    TutorialPages catalogue({{originals[0], TutorialType::Navigate},
                             {originals[1], TutorialType::Search},
                             {originals[2], TutorialType::Keyboard}});
    auto* tutorial = overlay->AddComponent<SimpleTutorialView>(values, catalogue);
    // The second run shows that copies are made anew and that none pile up: the overlay has 3
    // children again and not 6.
    for (int run = 0; run < 2; ++run) {
        tutorial->OpenSimpleTutorial();
        Settle();
        ASSERT_EQ(overlay->transform()->childCount(), 3u);
        // Pages returns the copies of the current run; the originals stay in the inactive store.
        EXPECT_EQ(ActivePage(tutorial->Pages()), 0);
        EXPECT_FLOAT_EQ(tutorial->Pages()[0]->alpha(), 1.0f);
        values.nextButton->InvokeClick();
        Settle();
        // Closed from the second page, so the third copy has never been shown and still has to be
        // removed with the others.
        values.closeButton->InvokeClick();
        Settle();
        EXPECT_TRUE(tutorial->Pages().empty());
        EXPECT_EQ(overlay->transform()->childCount(), 0u) << run;
    }
    // A set with a type the catalogue lacks fails before anything is shown.
    EXPECT_THROW(tutorial->OpenVideoTutorial(), engine::InvalidOperationException);
    EXPECT_FALSE(overlay->activeSelf());
}

}  // namespace
