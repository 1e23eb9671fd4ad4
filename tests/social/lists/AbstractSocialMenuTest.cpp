/*
 * Drives the paged list base class through its load, show and error states with a fake list whose
 * loads are settled by hand, so steps can be checked frame by frame without a server. FakeList
 * keeps a promise for each load it is asked for; a test resolves or rejects the newest one, then
 * runs frames of fixed length until the list reaches a state. Binds, unbinds and fades go into one
 * log, so their order can be compared as text. Page turns come in through the VRPages indicator,
 * and the pool's counts show whether views are given back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/Text.h"
#include "social/lists/AbstractSocialMenu.h"
#include "tests/support/EngineFixture.h"
#include "ui/menus/PaginatedMenuBase.h"

using namespace corvalin;
using engine::GameObject;

namespace {

class FakeView : public engine::Component {
public:
    FakeView() = default;
    FakeView(const FakeView&) = default;
    // Stays -1 while nothing is bound. Unbinding a view that was never bound would therefore log
    // "--1".
    int element = -1;
};

// Writes what it binds and unbinds into the list's log; throws on the element `throwOn`.
class FakeAdapter : public ISocialMenuAdapter<FakeView, int> {
public:
    // Holds a reference and not a copy, so binds and unbinds land in the list's own log, in order
    // with the fades.
    explicit FakeAdapter(std::vector<std::string>& log) : _log(log) {}
    void Bind(FakeView* view, const int& element) override {
        // Throws before the view or the log is touched, so the failing element leaves no "+" line
        // and its view keeps -1.
        if (element == throwOn) throw engine::InvalidOperationException("bad element");
        view->element = element;
        _log.push_back("+" + std::to_string(element));
    }
    void Unbind(FakeView* view) override {
        // Already given back: inactive and at the scene root.
        const bool parked = !view->gameObject()->activeSelf() && !view->gameObject()->parent();
        // The element is logged before it is reset. The suffix makes an unbind of a view not yet
        // parked differ from a plain "-8", so comparing the log also checks that views go back to
        // the pool before they are unbound.
        _log.push_back("-" + std::to_string(view->element) + (parked ? "" : " (still shown)"));
        view->element = -1;
    }
    // Matches no element by default, since Answer numbers them from 0 upwards.
    int throwOn = -100;

private:
    std::vector<std::string>& _log;
};

// A list whose loads the test settles by hand: each load keeps its promise.
class FakeList : public AbstractSocialMenu<FakeView, int> {
public:
    explicit FakeList(const SceneValues& values) : AbstractSocialMenu(values) {}
    FakeList(const FakeList&) = default;

    struct Load {
        int page;
        engine::Promise<Page> promise;
    };
    std::vector<Load> loads;
    std::vector<std::string> log;  // binds, unbinds, fades ("out 0.5", "in 1")
    // Handed to the adapter once, in CreateAdapter; a change after that has no effect.
    int throwOn = -100;

    // Settles the last load with `count` elements numbered from page × 100.
    void Answer(int count, int pageCount) {
        // For page 3, Answer(2, 4) resolves with 300 and 301. `count` is not tied to PerPage, so a
        // test can send more elements than fit. At least one load must have been asked for, and
        // the last one must still be unsettled.
        std::vector<int> elements;
        for (int i = 0; i < count; ++i) elements.push_back(loads.back().page * 100 + i);
        loads.back().promise.Resolve(Page{elements, pageCount});
    }
    // Rejects with an engine::Exception, whose message is what the list's error text is chosen
    // from.
    void Fail(const std::string& message) {
        loads.back().promise.Reject(std::make_exception_ptr(engine::Exception(message)));
    }
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (const auto& view : currentActiveItems()) shown.push_back(view->element);
        return shown;
    }
    std::vector<std::string> Fades() const {
        std::vector<std::string> fades;
        for (const std::string& line : log) {
            // rfind with position 0 is a prefix test; bind and unbind lines begin with + or - and
            // so never match.
            if (line.rfind("out", 0) == 0 || line.rfind("in", 0) == 0) fades.push_back(line);
        }
        return fades;
    }

protected:
    std::unique_ptr<Adapter> CreateAdapter() override {
        auto adapter = std::make_unique<FakeAdapter>(log);
        adapter->throwOn = throwOn;
        return adapter;
    }
    engine::Promise<Page> LoadFromSocial(SocialApi*, int page, int perPage) override {
        EXPECT_EQ(perPage, 9);
        // Answer and Fail settle the stored promise while the list waits on the returned copy, so
        // this relies on copies of a promise sharing one state.
        loads.push_back({page, engine::Promise<Page>()});
        return loads.back().promise;
    }
    // Nine views a page also fixes the pool size the tests expect, 2 x 9 = 18.
    int PerPage() const override { return 9; }
    float AnimationDuration() const override { return 0.5f; }
    void AnimateBeforeLoad(float t) override { log.push_back("out " + Format(t)); }
    void AnimateAfterLoad(float t) override { log.push_back("in " + Format(t)); }

private:
    // to_string writes six decimals, so 0.250000 is cut to 0.25. For 1.000000 the zeros go first
    // and then the bare point, leaving 1. The loop stops at the point at the latest.
    static std::string Format(float t) {
        std::string text = std::to_string(t);
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

class AbstractSocialMenuTest : public corvalin::testing::EngineTest {
protected:
    // An eighth of a second is exact in binary, so the fade positions come out as exactly 0.25,
    // 0.5, 0.75 and 1 and can be compared as text.
    static constexpr float DT = 0.125f;  // four frames to a fade of 0.5 s

    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // Keeps only the lines of level Error, as "tag: message", so a test can require that there
        // were none.
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            if (level == AppLogLevel::Error) errors.push_back(tag + ": " + message);
        });
    }
    void TearDown() override {
        // The listener captures the fixture, so it has to be removed before the fixture goes away;
        // removing it first also keeps it out of the base tear-down.
        AppLog::SetListener(nullptr);
        EngineTest::TearDown();
    }

    // Builds a list whose first load has already been asked for when it is returned. Without
    // `errorDisplay` the error settings stay at their defaults, which leads a failure down the
    // logging path.
    FakeList* Make(bool errorDisplay, int throwOn = -100) {
        panel = GameObject::Create("FakeList");
        // Inactive while it is put together, because activation starts the list.
        panel->SetActive(false);
        FakeList::SceneValues values;
        values.holder = GameObject::Create("Views", panel->transform());
        GameObject* viewTemplate = GameObject::Create("View", panel->transform());
        viewTemplate->SetActive(false);
        values.viewTemplate = viewTemplate->AddComponent<FakeView>();
        values.pages = pages = GameObject::Create("Pages", panel->transform())->AddComponent<VRPages>();
        if (errorDisplay) {
            GameObject* holder = GameObject::Create("Error", panel->transform());
            holder->SetActive(false);
            values.errorHandlingSettings.ErrorDataHolder = holder;
            values.errorHandlingSettings.ErrorText =
                GameObject::Create("Label", holder->transform())->AddComponent<engine::ui::Text>();
        }
        FakeList* list = panel->AddComponent<FakeList>(values);
        // Must come after AddComponent and before the activation below, which is when the adapter
        // takes the value over.
        list->throwOn = throwOn;
        panel->SetActive(true);
        return list;
    }
    static bool ErrorShown(FakeList* list) { return list->errorHandlingSettings().ErrorDataHolder->activeSelf(); }
    static std::string ErrorText(FakeList* list) { return list->errorHandlingSettings().ErrorText->text(); }
    // Frames until the list is in `state` (at most 20).
    static void RunUntil(FakeList* list, int state) {
        // Checks the state before each frame, so it runs none if the list is already there. It
        // gives up silently after 20 frames, far more than the four of a fade, and leaves the
        // failure to the caller's next check.
        for (int i = 0; i < 20 && list->CurrentState() != state; ++i) Frames(1, DT);
    }
    static void ToReady(FakeList* list) { RunUntil(list, FakeList::Ready); }
    static void ToLoading(FakeList* list) { RunUntil(list, FakeList::Loading); }

    GameObject* panel = nullptr;
    VRPages* pages = nullptr;
    std::vector<std::string> errors;
};

using Ints = std::vector<int>;
using Texts = std::vector<std::string>;

TEST_F(AbstractSocialMenuTest, APageBindsAtMostPerPageViewsFromAPoolMadeOnceAndTheDotsTakeTheReplysCount) {
    FakeList* list = Make(false);
    ASSERT_EQ(list->loads.size(), 1u);
    EXPECT_EQ(list->loads[0].page, 0);
    EXPECT_EQ(list->CurrentState(), FakeList::Loading);
    EXPECT_EQ(list->Fades(), Texts{"out 1"}) << "Entry shows the loading look at once";
    EXPECT_EQ(list->viewPool()->AvailableCount(), 18) << "2 x PerPage copies from the first enable";

    list->Answer(12, 4);
    // No frame has run since the answer: settling the promise binds the views at once. Twelve
    // elements came, but only the first nine get a view, while elements() keeps all twelve.
    EXPECT_EQ(list->Shown(), (Ints{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(pages->TotalPages(), 4);
    EXPECT_EQ(list->totalPages(), 4);
    EXPECT_EQ(list->elements().size(), 12u);
    EXPECT_EQ(list->holder()->childCount(), 9u);
    Frames(1, DT);
    EXPECT_EQ(list->CurrentState(), FakeList::Show);
    ToReady(list);
    // Four frames of 0.125 s over 0.5 s give 0.25 to 1, and a finished fade writes its end value
    // once more, hence the second "in 1".
    EXPECT_EQ(list->Fades(), (Texts{"out 1", "in 0.25", "in 0.5", "in 0.75", "in 1", "in 1"}));

    // Every later page recycles: no copy is ever made beyond the first 18.
    for (int page = 1; page < 4; ++page) {
        pages->NextPage();
        // The fade-out has to finish first; until the new load is asked for, loads.back() is still
        // the previous one, already settled.
        ToLoading(list);
        list->Answer(page == 3 ? 2 : 9, 4);
        ToReady(list);
    }
    EXPECT_EQ(list->Shown(), (Ints{300, 301}));
    // Two views are out for 300 and 301 and the other sixteen are in the pool.
    EXPECT_EQ(list->viewPool()->AvailableCount() + list->viewPool()->UnrecycledCount(), 18);

    // A reply with page count 0 sets the dots to none and binds what came.
    pages->PrevPage();
    ToLoading(list);
    list->Answer(0, 0);
    ToReady(list);
    EXPECT_EQ(pages->TotalPages(), 0);
    EXPECT_TRUE(list->Shown().empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(AbstractSocialMenuTest, PageTurnsDuringALoadWaitAndOnlyTheLastIsLoadedAfterTheFirstIsShown) {
    FakeList* list = Make(false);
    // No reply has come yet to set the page count, so the test gives the indicator pages to turn
    // to.
    pages->SetTotalPages(5);
    pages->NextPage();
    pages->NextPage();
    EXPECT_EQ(list->pageCandidate(), 2);
    Frames(3, DT);
    EXPECT_EQ(list->loads.size(), 1u) << "the turns wait while page 0 loads";
    // Drops the "out 1" written on entry, so the fades below belong to this page change alone.
    list->log.clear();
    list->Answer(9, 5);
    // The page is shown in full, then the Ready tick notices page 2 and it fades out.
    for (int i = 0; i < 20 && list->loads.size() < 2; ++i) Frames(1, DT);
    ASSERT_EQ(list->loads.size(), 2u);
    // Page 1 was passed over while page 0 was loading, so it is never asked for.
    EXPECT_EQ(list->loads[1].page, 2);
    EXPECT_EQ(list->PreviousPage(), 0);
    EXPECT_EQ(list->CurrentPage(), 2);
    EXPECT_EQ(list->Fades(), (Texts{"in 0.25", "in 0.5", "in 0.75", "in 1", "in 1", "out 0.25", "out 0.5", "out 0.75",
                                    "out 1", "out 1"}));
    // The old page went back to the pool, last first, before the new load.
    const Texts tail(list->log.end() - 9, list->log.end());
    // FakeList logs nothing when a load is asked for, so the nine unbinds are the last nine lines.
    // None carries the "still shown" suffix.
    EXPECT_EQ(tail, (Texts{"-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "-0"}));
    EXPECT_TRUE(list->Shown().empty());
}

TEST_F(AbstractSocialMenuTest, FailuresShowTheirTextAndAPageTurnFromErrorLoadsWithoutAFadeOut) {
    FakeList* list = Make(true);
    // This message is replaced by the network text even in mixed case, whereas the 500 further
    // down is shown as it came.
    list->Fail("Object Reference NOT SET to an instance of an object.");
    EXPECT_EQ(list->CurrentState(), FakeList::Error);
    EXPECT_TRUE(ErrorShown(list));
    EXPECT_EQ(ErrorText(list), PaginatedMenuBase::NETWORK_ERROR_TEXT);
    EXPECT_EQ(ErrorText(list),
              "Error occured while loading.\nIt was probably caused by networking instability.\n Please check your "
              "connection");
    Frames(3, DT);
    EXPECT_EQ(list->CurrentState(), FakeList::Error) << "shown, not retried";

    list->log.clear();
    pages->SetTotalPages(3);
    pages->NextPage();
    // One frame is enough here: leaving Error goes straight to Loading, where a page that is shown
    // would first need its fade.
    Frames(1, DT);
    EXPECT_EQ(list->CurrentState(), FakeList::Loading);
    EXPECT_FALSE(ErrorShown(list));
    EXPECT_EQ(ErrorText(list), "");
    EXPECT_EQ(list->Fades(), Texts{"out 1"}) << "no fade-out from an error";
    ASSERT_EQ(list->loads.size(), 2u);
    EXPECT_EQ(list->loads[1].page, 1);

    list->Fail("500 Internal Server Error");
    EXPECT_EQ(ErrorText(list), "500 Internal Server Error");

    // Disabling in Error hides the error; enabling reloads the same page.
    panel->SetActive(false);
    EXPECT_FALSE(ErrorShown(list));
    panel->SetActive(true);
    ASSERT_EQ(list->loads.size(), 3u);
    EXPECT_EQ(list->loads[2].page, 1);
    list->Answer(3, 3);
    EXPECT_EQ(list->Shown(), (Ints{100, 101, 102}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AbstractSocialMenuTest, AThrowWhileBindingReachesTheErrorStepWithNoViewLeftOut) {
    // Elements 0 to 3 bind and 4 throws, so 5 to 8 never take a view and five views are out of the
    // pool.
    FakeList* list = Make(true, 4);
    list->Answer(9, 1);
    EXPECT_EQ(list->CurrentState(), FakeList::Error);
    EXPECT_EQ(ErrorText(list), "bad element");
    EXPECT_EQ(list->viewPool()->UnrecycledCount(), 5) << "the four bound and the one that failed";
    panel->SetActive(false);
    panel->SetActive(true);
    // The reload is still unanswered at this point, so nothing new has been bound and the count
    // must be zero.
    EXPECT_EQ(list->viewPool()->UnrecycledCount(), 0) << "all given back by the next load";
}

TEST_F(AbstractSocialMenuTest, WithoutAnErrorDisplayAFailureIsLoggedAndTheListGoesReady) {
    FakeList* list = Make(false);
    list->Fail("boom");
    EXPECT_EQ(list->CurrentState(), FakeList::Ready);
    // The logged line is a fixed text about the set-up; "boom" does not appear in it.
    EXPECT_EQ(errors, Texts{"FakeList: It appears that menu panel is not configured to handle errors properly yet"});
    EXPECT_TRUE(list->Shown().empty());
}

TEST_F(AbstractSocialMenuTest, ResetsAndReloadsFollowThePageIndicator) {
    FakeList* list = Make(true);
    list->Answer(9, 3);
    ToReady(list);
    pages->NextPage();
    pages->NextPage();
    ToLoading(list);
    list->Answer(9, 3);
    ToReady(list);
    ASSERT_EQ(list->CurrentPage(), 2);

    // A reload of the page shown: the same page again.
    list->UpdateActivePage();
    ToLoading(list);
    ASSERT_EQ(list->loads.size(), 3u);
    EXPECT_EQ(list->loads[2].page, 2);
    // Pages count from 0, so with two pages only 0 and 1 exist while the list still shows 2.
    list->Answer(9, 2);  // the list shrank to two pages
    ToReady(list);

    // The page shown is past the count: the reload steps back one page.
    list->UpdateActivePage();
    // The indicator moves at once, before the load for page 1 is asked for.
    EXPECT_EQ(pages->ActivePageId(), 1);
    ToLoading(list);
    ASSERT_EQ(list->loads.size(), 4u);
    EXPECT_EQ(list->loads[3].page, 1);
    list->Answer(9, 2);
    ToReady(list);

    // Reset silently while hidden: the next activation loads page 0.
    panel->SetActive(false);
    list->ResetPageToZeroSilently();
    EXPECT_EQ(list->CurrentPage(), 0);
    panel->SetActive(true);
    ASSERT_EQ(list->loads.size(), 5u);
    EXPECT_EQ(list->loads[4].page, 0);
    list->Answer(9, 2);
    ToReady(list);
    // A few spare frames, so that a stray page change from the indicator would have time to start
    // another load.
    Frames(3, DT);
    EXPECT_EQ(list->loads.size(), 5u) << "the indicator reported page 0 on enable: nothing more to load";

    // An error on page 0 reloads page 0 on a reset.
    list->UpdateActivePage();
    ToLoading(list);
    ASSERT_EQ(list->loads.size(), 6u);
    list->Fail("gone");
    // The current page is already 0, so it is the Error state that makes this reset load again.
    list->ResetPageToZero();
    Frames(1, DT);
    ASSERT_EQ(list->loads.size(), 7u);
    EXPECT_EQ(list->loads[6].page, 0);

    // The candidate is clamped, the lower bound first.
    pages->SetTotalPages(3);
    list->SetPageCandidate(-4);
    EXPECT_EQ(list->pageCandidate(), 0);
    // With three pages the last index is 2, so 7 comes down to 2 just as -4 came up to 0.
    list->SetPageCandidate(7);
    EXPECT_EQ(list->pageCandidate(), 2);
}

}  // namespace
