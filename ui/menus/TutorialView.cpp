/*
 * Opens and closes the tutorial overlay and computes its fades, while the presenter decides when
 * each fade runs. Open hooks the buttons to the presenter and starts a run; the presenter calls
 * back for the page sprite, the alpha steps and, at the end, Close. Close can also come from
 * outside during a run, so it ends the run itself.
 */
#include "ui/menus/TutorialView.h"

#include <algorithm>

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

namespace {
// The overlay fades three times as long as a page.
constexpr float OVERLAY_TIME_SCALE = 3.0f;
constexpr float PAGE_TIME_SCALE = 1.0f;
}  // namespace

TutorialView::TutorialView(const SceneValues& values)
    : _tutorialModalView(values.tutorialModalView),
      _nextButtonImage(values.nextButtonImage),
      _nextButtonSprites(values.nextButtonSprites),
      _easingCurve(values.easingCurve),
      _animShiftTime(values.animShiftTime),
      _closeButton(values.closeButton),
      _nextButton(values.nextButton) {}

// The canvas group and the listener tokens also start at their defaults; Open sets them for the
// copy.
TutorialView::TutorialView(const TutorialView& other)
    : InjectedBehaviour(other),
      _tutorialModalView(other._tutorialModalView),
      _nextButtonImage(other._nextButtonImage),
      _nextButtonSprites(other._nextButtonSprites),
      _easingCurve(other._easingCurve),
      _animShiftTime(other._animShiftTime),
      _closeButton(other._closeButton),
      _nextButton(other._nextButton) {}

void TutorialView::Open() {
    gameObject()->SetActive(true);
    if (_tutorialModalView) _tutorialModalView->ShowModal();
    // Made once and reused by later runs, which the presenter tells apart by number.
    if (!_presenter) _presenter = std::make_shared<TutorialPresenter>(this);
    std::weak_ptr<TutorialPresenter> presenter = _presenter;
    if (_closeButton) {
        // The buttons hold the presenter weakly: they do not keep it alive, and a click after it
        // has gone does nothing.
        _closeListener = _closeButton->OnButtonClick.AddListener([presenter] {
            if (auto p = presenter.lock()) p->Close();
        });
    }
    if (_nextButton) {
        _nextListener = _nextButton->OnButtonClick.AddListener([presenter] {
            if (auto p = presenter.lock()) p->NextPage();
        });
    }
    // Fetched before the run starts, since the overlay fade writes its alpha through this
    // reference.
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    _presenter->StartTutorial();
}

void TutorialView::Close() {
    if (_closeButton) _closeButton->OnButtonClick.RemoveListener(_closeListener);
    if (_nextButton) _nextButton->OnButtonClick.RemoveListener(_nextListener);
    _closeListener = _nextListener = 0;
    // Closed from outside (Back) the run is still waiting: it ends here, not on the next run's clicks.
    if (_presenter) _presenter->EndRun();
    if (_tutorialModalView) _tutorialModalView->CloseModal();
}

void TutorialView::UpdatePage(int value, const std::vector<engine::CanvasGroup*>& pages) {
    if (!_nextButtonImage) return;
    // With 3 pages, values 0 and 1 give the Next sprite, and 2 and 3 the Complete one. An empty
    // list gives Complete.
    const bool beforeLast = value < static_cast<int>(pages.size()) - 1;
    _nextButtonImage->SetSprite(beforeLast ? _nextButtonSprites.NextSprite : _nextButtonSprites.CompleteSprite);
}

bool TutorialView::AnimateTransparencyWithCheck(engine::CanvasGroup* animatedGroup, const engine::TimeData& timeData,
                                                Fade fadeKind, float timeScale) {
    // With a shift time of 0.25, a page at scale 1 is done at 0.25 and the overlay at scale 3 at
    // 0.75.
    const float t = timeData.elapsedTime / (_animShiftTime * timeScale);
    // Fading out runs the curve backwards: at t = 0.25 progress is 0.75. A last tick at t = 1.1 is
    // clamped, so the fade ends exactly on the curve's end value.
    const float progress = std::clamp(fadeKind == Fade::In ? t : 1.0f - t, 0.0f, 1.0f);
    if (animatedGroup) animatedGroup->SetAlpha(_easingCurve.Evaluate(progress));
    return t >= 1.0f;
}

engine::Promise<> TutorialView::FadeOverlay(Fade fade) {
    engine::Ref<TutorialView> self(this);
    return AsyncManager::WaitUntil([self, fade](const engine::TimeData& time) {
        // A view destroyed mid-fade ends the fade.
        return !self || self->AnimateTransparencyWithCheck(self->_canvasGroup.get(), time, fade, OVERLAY_TIME_SCALE);
    });
}

engine::Promise<> TutorialView::ShowTutorial() { return FadeOverlay(Fade::In); }
engine::Promise<> TutorialView::HideTutorial() { return FadeOverlay(Fade::Out); }

void TutorialView::OnDestroy() {
    // Running chains hold the presenter themselves, so releasing it would not stop them; Detach
    // does, and clears its plain pointer to this view.
    if (_presenter) _presenter->Detach();
}

void TutorialView::RemapReferences(const engine::CloneMap& map) {
    // _canvasGroup is not remapped, as Open fetches it from the view's own object.
    map.Remap(_tutorialModalView);
    map.Remap(_nextButtonImage);
    map.Remap(_closeButton);
    map.Remap(_nextButton);
}

}  // namespace corvalin
