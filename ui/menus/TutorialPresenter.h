// Runs one tutorial per StartTutorial as a single promise chain: fade the overlay in, step through
// the pages (each waits for a Next or Close click), fade the overlay out, clean up and close the view.
// The button listeners only set latches, so a click made during a fade answers the next wait; Close
// beats Next when both are set.
//
// Each run has its own number: EndRun (the view calls it when it is closed from outside, e.g. by
// Back, or destroyed) makes the running chain stale, and a stale chain touches neither the flags,
// the pages nor the view again. So a new run's first click always moves the new run's page.
// Main thread only; the view owns the presenter and detaches it before it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/ITutorialView.h"
#include "ui/menus/TutorialStep.h"

namespace corvalin {

class TutorialPresenter : public std::enable_shared_from_this<TutorialPresenter> {
public:
    static constexpr const char* TAG = "TutorialPresenter";

    explicit TutorialPresenter(ITutorialView* view) : _view(view) {}

    void StartTutorial();
    // The buttons' listeners.
    void NextPage() { _nextButtonClicked = true; }
    void Close() { _closeButtonClicked = true; }
    // Ends the running chain where it stands (see above); a finished run is not affected.
    void EndRun() { ++_run; }
    // The view is going: every chain ends.
    void Detach() {
        _view = nullptr;
        EndRun();
    }

    int CurrentPage() const { return _currentPage; }
    void SetCurrentPage(int value);

private:
    using Run = std::uint64_t;

    bool Stale(Run run) const { return run != _run || !_view; }
    void InitWithPages();
    engine::Promise<> PageStep(Run run, int index);
    void ShowCurrentPage();
    engine::Promise<> HidePreviousPage(Run run);
    engine::Promise<TutorialStep> WaitForClick(Run run);
    void ApplyClick(Run run, TutorialStep step);
    void CleanUpAndCloseModal();

    ITutorialView* _view;
    std::vector<engine::CanvasGroup*> _pages;
    int _currentPage = 0;
    bool _nextButtonClicked = false;
    bool _closeButtonClicked = false;
    bool _isStopped = false;
    bool _isInit = false;
    Run _run = 0;
};

}  // namespace corvalin
