/*
 * Drives a tutorial run as a promise chain over the view's fades and pages. StartTutorial takes
 * the pages from the view and builds one step per page; each step hides the page before, shows the
 * current one, waits for a click latch and applies it. _currentPage carries the position from step
 * to step, and _isStopped lets the remaining steps fall through. Continuations test their run
 * number first, because the view and its pages may have gone in the meantime.
 */
#include "ui/menus/TutorialPresenter.h"

#include <algorithm>
#include <functional>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

namespace {
// Both tutorial views log under the one tag.
constexpr const char* LOG_TAG = "MainTutorialView";
}  // namespace

// The value may equal the page count: Next on the last of 3 pages passes 3, so the view must
// accept an index one past the end.
void TutorialPresenter::SetCurrentPage(int value) {
    _currentPage = value;
    if (_view) _view->UpdatePage(value, _pages);
}

void TutorialPresenter::StartTutorial() {
    _isInit = true;
    // The new number also makes a chain left from an earlier start stale, even if EndRun was not
    // called.
    const Run run = ++_run;
    // A run closed from outside left its latches as they were: this run starts clean.
    _nextButtonClicked = _closeButtonClicked = _isStopped = false;
    // These are plain pointers to pages the view looks after. Once the view closes they may
    // dangle, which is why later uses come after a Stale check.
    _pages = _view->Pages();
    InitWithPages();
    auto self = shared_from_this();
    auto chain = _view->ShowTutorial()
                     .Then([self, run]() -> engine::Promise<> {
                         if (self->Stale(run)) return engine::Promise<>::Resolved();
                         std::vector<std::function<engine::Promise<>()>> steps;
                         // The list is fixed here, and Close does not shorten it: with 5 pages and
                         // Close on page 1, steps 2 to 4 still run but resolve at once in
                         // PageStep.
                         for (int i = 0; i < static_cast<int>(self->_pages.size()); ++i) {
                             steps.push_back([self, run, i] { return self->PageStep(run, i); });
                         }
                         return engine::Promise<>::Sequence(std::move(steps));
                     })
                     .Then([self, run]() -> engine::Promise<> {
                         if (self->Stale(run)) return engine::Promise<>::Resolved();
                         return self->_view->HideTutorial();
                     })
                     .Then([self, run] {
                         if (!self->Stale(run)) self->CleanUpAndCloseModal();
                     });
    IPromiseExtentions::LogCatch(chain);
}

void TutorialPresenter::InitWithPages() {
    SetCurrentPage(0);
    for (engine::CanvasGroup* page : _pages) {
        if (!page) continue;
        page->SetAlpha(0.0f);
        page->gameObject()->SetActive(false);
    }
}

engine::Promise<> TutorialPresenter::PageStep(Run run, int index) {
    if (_isStopped || Stale(run)) return engine::Promise<>::Resolved();
    auto self = shared_from_this();
    // The index only tells whether there is a page to hide. The page to show comes from
    // _currentPage, which ApplyClick moved on in the step before.
    engine::Promise<> before = index == 0 ? engine::Promise<>::Resolved() : HidePreviousPage(run);
    return before
        .Then([self, run]() -> engine::Promise<TutorialStep> {
            if (!self->Stale(run)) self->ShowCurrentPage();
            return self->WaitForClick(run);
        })
        .Then([self, run](const TutorialStep& step) { self->ApplyClick(run, step); });
}

void TutorialPresenter::ShowCurrentPage() {
    const int count = static_cast<int>(_pages.size());
    if (_currentPage < count) {
        _pages[static_cast<std::size_t>(_currentPage)]->gameObject()->SetActive(true);
    } else {
        AppLog::e(LOG_TAG, "Incorrect begaviour! Trying to show page outside the availible range");
    }
    // Not awaited: the click is awaited while the page fades in.
    auto self = shared_from_this();
    const Run run = _run;
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([self, run](const engine::TimeData& time) {
        if (self->Stale(run)) return true;
        // Checked on each tick, since a Next click can move _currentPage past the last page while
        // this fade is still running.
        if (self->_currentPage >= static_cast<int>(self->_pages.size())) {
            AppLog::e(LOG_TAG, "Trying to animate transparency of page outside the availible range");
            return true;
        }
        return self->_view->AnimateTransparencyWithCheck(
            self->_pages[static_cast<std::size_t>(self->_currentPage)], time, Fade::In, 1.0f);
    }));
}

engine::Promise<> TutorialPresenter::HidePreviousPage(Run run) {
    auto self = shared_from_this();
    // ApplyClick has already moved _currentPage on, so at 2 the page to fade out is 1.
    const int previous = _currentPage - 1;
    const bool inRange = previous >= 0 && previous < static_cast<int>(_pages.size());
    engine::Promise<> fade = engine::Promise<>::Resolved();
    if (inRange) {
        engine::CanvasGroup* page = _pages[static_cast<std::size_t>(previous)];
        fade = AsyncManager::WaitUntil([self, run, page](const engine::TimeData& time) {
            // Stale comes first: it covers a view pointer cleared by Detach and pages destroyed
            // when the view closed.
            return self->Stale(run) || self->_view->AnimateTransparencyWithCheck(page, time, Fade::Out, 1.0f);
        });
    } else {
        AppLog::e(LOG_TAG, "Incorrect begaviour! Trying to animate transparency of prev page to first page");
    }
    return fade.Then([self, run, previous, inRange] {
        if (self->Stale(run)) return;
        if (inRange) {
            // Switched off only after the fade, or the page would vanish at once.
            self->_pages[static_cast<std::size_t>(previous)]->gameObject()->SetActive(false);
        } else {
            AppLog::e(LOG_TAG, "Incorrect begaviour! Trying to hide prev page to first page");
        }
    });
}

engine::Promise<TutorialStep> TutorialPresenter::WaitForClick(Run run) {
    auto self = shared_from_this();
    // The wait itself only reports that it is over, so the click travels to Then in this shared
    // value. A stale wait hands on the initial Next, which ApplyClick ignores.
    auto answer = std::make_shared<TutorialStep>(TutorialStep::Next);
    // A stale wait ends without consuming the latches: they belong to the run that replaced it.
    return AsyncManager::WaitUntil(std::function<bool()>([self, run, answer] {
               if (self->Stale(run)) return true;
               if (self->_closeButtonClicked) {
                   // Only the latch that answered is cleared. A Next set together with Close stays
                   // set until the clean-up.
                   self->_closeButtonClicked = false;
                   *answer = TutorialStep::Close;
                   return true;
               }
               if (self->_nextButtonClicked) {
                   self->_nextButtonClicked = false;
                   *answer = TutorialStep::Next;
                   return true;
               }
               return false;
           }))
        .Then([answer] { return *answer; });
}

void TutorialPresenter::ApplyClick(Run run, TutorialStep step) {
    if (Stale(run)) return;
    switch (step) {
        // _currentPage is left alone here, so the clean-up finds the page that is still on screen.
        case TutorialStep::Close: _isStopped = true; return;
        case TutorialStep::Next: SetCurrentPage(_currentPage + 1); return;
    }
    throw engine::ArgumentOutOfRangeException("step");
}

void TutorialPresenter::CleanUpAndCloseModal() {
    if (!_pages.empty()) {
        // No step hides the last page shown, so it is done here. After Next on the last of 3 pages
        // _currentPage is 3 and min gives 2; after Close on page 1 it stays 1.
        engine::CanvasGroup* page =
            _pages[static_cast<std::size_t>(std::min(_currentPage, static_cast<int>(_pages.size()) - 1))];
        page->SetAlpha(0.0f);
        page->gameObject()->SetActive(false);
    }
    SetCurrentPage(0);
    _nextButtonClicked = _closeButtonClicked = _isStopped = false;
    // Last, because closing ends the run and may destroy the pages used above.
    _view->Close();
}

}  // namespace corvalin
