/*
 * Drives a paged list through its cycle of hiding the old items, loading a page, showing the new
 * items and idling, along with its error state. A fake menu records the loads, animation values
 * and unbinds, and its loader can answer at once, later or with a failure. Page changes come
 * either from the row of page dots or from the menu's own methods, and the state moves on as
 * frames are run. Fixed frame steps make it possible to say in which frame a state is reached. The
 * later tests disable the menu midway and check that old animations and answers have no effect on
 * the new run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "ui/menus/AbstractPaginatedMenu.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class FakeItem : public engine::Component {
public:
    FakeItem() = default;
    FakeItem(const FakeItem&) = default;
    int boundId = -1;
};

// A list of `itemCount` items over a loader that answers at once, later (the test calls the kept
// callbacks) or fails at once. Without emulated pagination it acts as a server list: each load
// stores the page count before reporting success.
class FakeMenu : public AbstractPaginatedMenu<FakeItem> {
public:
    enum class Mode { AtOnce, Later, FailAtOnce };

    explicit FakeMenu(const SceneValues& values) : AbstractPaginatedMenu<FakeItem>(values) {}
    FakeMenu(const FakeMenu&) = default;

    int perPage = 3;
    int itemCount = 9;
    bool emulated = true;
    float duration = 0.5f;
    Mode mode = Mode::AtOnce;
    std::string failure;
    int totalPages = 3;

    std::vector<int> loads;
    // The animation values in call order. A single 1 means the items were hidden or shown in one
    // go, and 0.25, 0.5, 0.75, 1 means a full animation over four frames.
    std::vector<float> before, after;
    std::vector<std::string> unbinds;
    // Callbacks of the latest load in Later mode. Each new load overwrites them, so a test that
    // wants to answer an older load must copy them first.
    PageLoaded keptSuccess;
    PageFailed keptFailure;

    int PerPage() const override { return perPage; }
    int TotalPages() const override { return totalPages; }
    void SetTotalPages(int value) override { totalPages = value; }
    bool IsPaginationEmulated() const override { return emulated; }
    float AnimationDuration() const override { return duration; }

protected:
    void AnimateBeforeLoad(float t) override { before.push_back(t); }
    void AnimateAfterLoad(float t) override { after.push_back(t); }
    // The page is logged before the answer, since in the immediate modes the callback runs inside
    // this call and may change the menu's state before it returns.
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override {
        loads.push_back(page);
        switch (mode) {
            case Mode::AtOnce:
                // Rounds up so that a partly filled last page counts: 7 items at 3 per page give
                // (7 + 2) / 3 = 3 pages, and 0 items give 0.
                if (!emulated) SetTotalPages((itemCount + perPage - 1) / perPage);
                onSuccess();
                break;
            case Mode::Later:
                keptSuccess = onSuccess;
                keptFailure = onFailure;
                break;
            case Mode::FailAtOnce: onFailure(failure); break;
        }
    }
    // With emulated pagination the id is global, so it is checked against the full item count.
    // Otherwise it is an index within the page and the items of earlier pages are subtracted: on
    // page 2 of 7 items, 7 - 2 * 3 = 1 leaves only id 0. This relies on CurrentPage already being
    // the page that is being bound.
    bool CheckBoundaries(int id) const override {
        return id >= 0 && id < (emulated ? itemCount : itemCount - CurrentPage() * perPage);
    }
    void Bind(FakeItem* item, int id) override { item->boundId = id; }
    // Records whether the item had already been returned to the pool when it was unbound; the
    // suffix makes an unbind in the wrong order show up as a failed comparison.
    void Unbind(FakeItem* item) override {
        // Already given back: inactive and at the scene root.
        const bool parked = !item->gameObject()->activeSelf() && !item->gameObject()->parent();
        unbinds.push_back(std::to_string(item->boundId) + (parked ? "" : " (still shown)"));
        item->boundId = -1;
    }
};

class PaginatedMenuTest : public corvalin::testing::EngineTest {
protected:
    // The step and the resulting quarters are exact in binary, so the recorded floats can be
    // compared with plain equality.
    static constexpr float DT = 0.125f;  // four frames to an animation of 0.5 s

    // The configure callback runs while the panel is still inactive, because activation starts the
    // first load immediately and settings made later would miss it. Without errorDisplay the error
    // settings keep their defaults. Each call also points the fixture's pages at the new panel's
    // dots.
    FakeMenu* Make(bool errorDisplay, const std::function<void(FakeMenu&)>& configure = {}) {
        GameObject* panel = GameObject::Create("FakeMenu");
        panel->SetActive(false);
        FakeMenu::SceneValues values;
        values.holder = GameObject::Create("Items", panel->transform());
        GameObject* itemTemplate = GameObject::Create("Item", panel->transform());
        itemTemplate->SetActive(false);
        values.itemTemplate = itemTemplate->AddComponent<FakeItem>();
        values.pages = pages = GameObject::Create("Pages", panel->transform())->AddComponent<VRPages>();
        if (errorDisplay) {
            GameObject* holder = GameObject::Create("Error", panel->transform());
            holder->SetActive(false);
            values.errorHandlingSettings.ErrorDataHolder = holder;
            values.errorHandlingSettings.ErrorText =
                GameObject::Create("Label", holder->transform())->AddComponent<engine::ui::Text>();
        }
        FakeMenu* menu = panel->AddComponent<FakeMenu>(values);
        if (configure) configure(*menu);
        panel->SetActive(true);
        return menu;
    }
    // The ids bound on the current page, in the holder's child order, and whether all are shown.
    static std::vector<int> Shown(FakeMenu* menu) {
        std::vector<int> ids;
        GameObject* holder = menu->holder();
        for (std::size_t i = 0; i < holder->childCount(); ++i) {
            if (holder->GetChild(i)->activeSelf()) ids.push_back(holder->GetChild(i)->GetComponent<FakeItem>()->boundId);
        }
        return ids;
    }
    // Needs a menu made with errorDisplay set, since the holder is dereferenced without a check.
    static bool ErrorShown(FakeMenu* menu) { return menu->errorHandlingSettings().ErrorDataHolder->activeSelf(); }
    static std::string ErrorText(FakeMenu* menu) { return menu->errorHandlingSettings().ErrorText->text(); }

    VRPages* pages = nullptr;
};

using Ids = std::vector<int>;
using Floats = std::vector<float>;

TEST_F(PaginatedMenuTest, EnablingLoadsTheCurrentPageShowsItAndIdlesWithPooledItems) {
    FakeMenu* menu = Make(false);
    EXPECT_EQ(menu->loads, Ids{0});
    EXPECT_EQ(menu->before, Floats{1}) << "Entry hides the items at once";
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Loading) << "the bound page is noticed by the next tick";
    EXPECT_EQ(Shown(menu), (Ids{0, 1, 2}));
    EXPECT_EQ(pages->TotalPages(), 3);
    EXPECT_EQ(menu->itemPool()->AvailableCount(), 3) << "six copies made, three in use";

    Frames(1, DT);
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Show);
    // The tick that notices the bound page also takes the first animation step, so one frame plus
    // three more produce the four values and end in Ready.
    Frames(3, DT);
    EXPECT_EQ(menu->after, (Floats{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
    Frames(5, DT);
    EXPECT_EQ(menu->loads, Ids{0}) << "idle in Ready";
    std::vector<int> viaRefresh;
    menu->RefreshActiveItems([&](FakeItem& item) { viaRefresh.push_back(item.boundId); });
    EXPECT_EQ(viaRefresh, (Ids{0, 1, 2}));
}

TEST_F(PaginatedMenuTest, ADotsClickHidesLoadsAndShowsTheNewPage) {
    for (bool emulated : {true, false}) {
        // Seven items at three per page fill two pages and leave one item on the third, which is
        // where the two ways of numbering ids differ.
        FakeMenu* menu = Make(false, [&](FakeMenu& m) { m.emulated = emulated; m.itemCount = 7; });
        Frames(4, DT);
        ASSERT_EQ(menu->CurrentState(), FakeMenu::Ready);
        menu->before.clear();
        menu->after.clear();

        // Both clicks land before the next tick, so the menu goes straight from page 0 to page 2.
        // Page 1 is neither loaded nor remembered as the previous page.
        pages->NextPage();
        pages->NextPage();
        Frames(1, DT);
        EXPECT_EQ(menu->CurrentState(), FakeMenu::Hide);
        EXPECT_EQ(Shown(menu), (Ids{0, 1, 2})) << "the old items stay while they fade out";
        // The fourth hide frame reaches 1, and in that same frame the old items are released and
        // page 2 is loaded and bound.
        Frames(3, DT);
        EXPECT_EQ(menu->before, (Floats{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_EQ(menu->loads, (Ids{0, 2}));
        EXPECT_EQ(menu->unbinds, (std::vector<std::string>{"2", "1", "0"})) << "last first, after going back";
        // Page 2 of 7 items: the last one alone, by its global id or its index within the page.
        EXPECT_EQ(Shown(menu), Ids{emulated ? 6 : 0});
        EXPECT_EQ(menu->PreviousPage(), 0);
        EXPECT_EQ(menu->CurrentPage(), 2);
        Frames(5, DT);
        EXPECT_EQ(menu->after, (Floats{0.25f, 0.5f, 0.75f, 1.0f}));
        EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
        // One of the six copies is in use, which leaves five.
        EXPECT_EQ(menu->itemPool()->AvailableCount(), 5);

        // Asking for a page past the end clamps to the last one: nothing to switch.
        menu->OnPageChanged(7);
        Frames(1, DT);
        EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
        // Removed at once so that the next pass starts without the previous panel in the scene.
        engine::Object::DestroyImmediate(menu->gameObject());
    }
}

TEST_F(PaginatedMenuTest, AFailedPageShowsTheErrorAndAPageChangeLeavesIt) {
    std::vector<std::string> errors;
    AppLog::SetListener([&](AppLogLevel level, const std::string& tag, const std::string& message) {
        if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
    });
    const std::string longText(2000, 'x');
    const struct {
        std::string failure;
        // The first message is replaced by the general network text. The second is shown as it is,
        // but cut to 1024 characters: the 13 of its prefix and 1011 of the 2000 x's.
        std::string shown;
    } cases[] = {
        {"System.NullReferenceException: object REFERENCE not set to an instance", FakeMenu::NETWORK_ERROR_TEXT},
        {"[500] Error! " + longText, ("[500] Error! " + longText).substr(0, 1024)},
    };
    for (const auto& c : cases) {
        FakeMenu* menu = Make(true);
        // Page 0 is loaded normally first, so that the failure hits a page change and not the
        // initial load.
        Frames(4, DT);
        // Page 1 fails at once, inside the loading state's enter handler.
        menu->mode = FakeMenu::Mode::FailAtOnce;
        menu->failure = c.failure;
        pages->NextPage();
        // Four frames hide the old items and the load fails in the fourth; no show animation
        // follows.
        Frames(5, DT);
        EXPECT_EQ(menu->CurrentState(), FakeMenu::Error);
        EXPECT_TRUE(ErrorShown(menu));
        EXPECT_EQ(ErrorText(menu), c.shown);
        EXPECT_EQ(pages->TotalPages(), 1) << "the dots collapse to one page";
        EXPECT_TRUE(Shown(menu).empty());

        // Any page event now clamps to page 0, which differs from the failed page 1: load again.
        menu->mode = FakeMenu::Mode::AtOnce;
        menu->before.clear();
        pages->UpdateActivePage();
        Frames(1, DT);
        EXPECT_FALSE(ErrorShown(menu));
        EXPECT_EQ(ErrorText(menu), "");
        EXPECT_EQ(menu->before, Floats{1}) << "no hide animation out of an error";
        EXPECT_EQ(menu->loads.back(), 0);
        EXPECT_EQ(Shown(menu), (Ids{0, 1, 2}));
        Frames(5, DT);
        EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
        // The dots regain their three pages from the menu's own count, which the error did not
        // alter.
        EXPECT_EQ(pages->TotalPages(), 3);
        engine::Object::DestroyImmediate(menu->gameObject());
    }
    EXPECT_TRUE(errors.empty());

    // Without an error display the failure is logged and the menu idles on an empty page.
    FakeMenu* bare = Make(false, [](FakeMenu& m) {
        m.mode = FakeMenu::Mode::FailAtOnce;
        m.failure = "timeout";
    });
    // No frame has been run yet: the failure is handled within the activation inside Make.
    EXPECT_EQ(bare->CurrentState(), FakeMenu::Ready);
    EXPECT_TRUE(Shown(bare).empty());
    // The listener refers to a local vector, so it has to be removed before the test returns.
    AppLog::SetListener(nullptr);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "FakeMenu: It appears that menu panel is not configured to handle errors properly yet"}));
}

TEST_F(PaginatedMenuTest, ResetAndReloadRequestsFromReadyAndFromAnError) {
    FakeMenu* menu = Make(true);
    Frames(4, DT);
    menu->ResetPageToZero();  // on page 0: reload it
    // Hiding and showing take four frames each, so ten are enough for a whole reload.
    Frames(10, DT);
    EXPECT_EQ(menu->loads, (Ids{0, 0}));

    // The page count shrinks under the current page: the list steps back one page and loads it.
    pages->NextPage();
    pages->NextPage();
    Frames(10, DT);
    ASSERT_EQ(menu->CurrentPage(), 2);
    // This menu emulates pagination, so its loader does not update the page count and the test
    // sets it by hand: 5 items at 3 per page make 2 pages.
    menu->itemCount = 5;
    menu->totalPages = 2;
    menu->UpdateActivePage();
    Frames(10, DT);
    EXPECT_EQ(menu->CurrentPage(), 1);
    EXPECT_EQ(menu->loads, (Ids{0, 0, 2, 1}));
    // Page 1 would hold ids 3 to 5, but with five items id 5 is out of range.
    EXPECT_EQ(Shown(menu), (Ids{3, 4}));
    EXPECT_EQ(pages->TotalPages(), 2);

    // From an error on page 0, ResetPageToZero reloads page 0 and hides the error.
    menu->mode = FakeMenu::Mode::FailAtOnce;
    menu->failure = "gone";
    pages->PrevPage();
    Frames(10, DT);
    ASSERT_TRUE(ErrorShown(menu));
    ASSERT_EQ(menu->CurrentPage(), 0);
    menu->mode = FakeMenu::Mode::AtOnce;
    menu->ResetPageToZero();
    Frames(10, DT);
    EXPECT_FALSE(ErrorShown(menu));
    // The last two entries are the failed load of page 0 and its retry after the reset.
    EXPECT_EQ(menu->loads, (Ids{0, 0, 2, 1, 0, 0}));
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
}

TEST_F(PaginatedMenuTest, AnEmptyPageAndAZeroDurationStillRunTheWholeCycle) {
    FakeMenu* menu = Make(false, [](FakeMenu& m) {
        m.itemCount = 0;
        m.duration = 0;
    });
    EXPECT_TRUE(Shown(menu).empty());
    Frames(1, DT);
    EXPECT_EQ(menu->after, Floats{1}) << "the show animation ends on its first advance";
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready) << "and moves the state inside that advance";
    menu->UpdateActivePage();
    Frames(1, DT);
    // The first 1 comes from the initial enable, the second from a hide animation of zero length.
    // The reload is requested within that same frame, as the loads below show.
    EXPECT_EQ(menu->before, (Floats{1, 1}));
    EXPECT_EQ(menu->loads, (Ids{0, 0}));
}

TEST_F(PaginatedMenuTest, ADisableDuringAnAnimationDropsItAndTheNextEnableLoadsOnce) {
    // Disabled during the hide animation.
    FakeMenu* menu = Make(false);
    Frames(4, DT);
    pages->NextPage();
    // Two of the four hide frames, so the animation is half done and page 1 has not been requested
    // yet.
    Frames(2, DT);
    ASSERT_EQ(menu->CurrentState(), FakeMenu::Hide);
    menu->gameObject()->SetActive(false);
    EXPECT_TRUE(Shown(menu).empty()) << "disabling clears the items";
    // Longer than the rest of the hide animation: if it kept running while disabled, it would
    // request a load of its own and the list below would have a third entry.
    Frames(10, DT);
    menu->gameObject()->SetActive(true);
    Frames(20, DT);
    // The page change outlives the disable: the new enable loads page 1, although the hide that
    // led to it was cut short.
    EXPECT_EQ(menu->loads, (Ids{0, 1})) << "one load for the enable, none from the dropped wait";
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
    EXPECT_EQ(Shown(menu), (Ids{3, 4, 5}));

    // Disabled during the show animation, with a load that answers later: Ready only once bound.
    menu->mode = FakeMenu::Mode::Later;
    pages->PrevPage();
    Frames(1, DT);
    ASSERT_EQ(menu->CurrentState(), FakeMenu::Hide);
    // Three of these frames finish the hide animation, after which the menu waits in Loading until
    // the kept callback is called.
    Frames(4, DT);
    menu->keptSuccess();
    Frames(2, DT);
    ASSERT_EQ(menu->CurrentState(), FakeMenu::Show);
    menu->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(true);
    // Twenty frames last 2.5 s, five times the animation. If the dropped show animation were still
    // running, it would push the menu to Ready while the new load is unanswered.
    for (int i = 0; i < 20; ++i) {
        Frames(1, DT);
        EXPECT_EQ(menu->CurrentState(), FakeMenu::Loading) << "frame " << i;
    }
    EXPECT_EQ(menu->loads, (Ids{0, 1, 0, 0}));
    // By now this is the callback of the load made by the second enable, because that load
    // replaced the earlier one.
    menu->keptSuccess();
    EXPECT_EQ(Shown(menu), (Ids{0, 1, 2}));
    Frames(5, DT);
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Ready);
}

TEST_F(PaginatedMenuTest, ALoadThatAnswersAfterADisableBindsNothing) {
    FakeMenu* menu = Make(true, [](FakeMenu& m) { m.mode = FakeMenu::Mode::Later; });
    // Copied because the load started by the next enable replaces both kept callbacks.
    FakeMenu::PageLoaded stale = menu->keptSuccess;
    FakeMenu::PageFailed staleFailure = menu->keptFailure;
    menu->gameObject()->SetActive(false);
    // Neither answer may act on a disabled menu: no item is bound, no error is shown and the state
    // stays as it was.
    stale();
    staleFailure("late");
    EXPECT_TRUE(Shown(menu).empty());
    EXPECT_FALSE(ErrorShown(menu));
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Loading);

    menu->gameObject()->SetActive(true);
    // The menu is enabled and waiting for the same page again, yet the old callback must still do
    // nothing. Being enabled is therefore not enough; an answer has to belong to the current
    // enable. Two frames would be enough to leave Loading had it been accepted.
    stale();
    Frames(2, DT);
    EXPECT_TRUE(Shown(menu).empty()) << "the superseded load still binds nothing";
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Loading);
    menu->keptSuccess();
    EXPECT_EQ(Shown(menu), (Ids{0, 1, 2}));

    // A later failure of the current enable still counts, in any state.
    Frames(10, DT);
    ASSERT_EQ(menu->CurrentState(), FakeMenu::Ready);
    // The same load has already reported success, and its failure still takes the menu from Ready
    // to Error with the message unchanged.
    menu->keptFailure("late failure");
    EXPECT_EQ(menu->CurrentState(), FakeMenu::Error);
    EXPECT_EQ(ErrorText(menu), "late failure");
}

}  // namespace
