// The tutorial overlay: owns the scene pieces (modal frame, Next and Close buttons, the Next image)
// and the fades; the presenter runs the pages. Open shows the modal and starts a run; Close (from the
// run's end, or from a window's Back) unhooks the buttons, ends the run and closes the modal, whose
// view holder is this object, so windows read "tutorial open" from this object's active state.
// Subclasses say which pages a run shows. Scene component, main thread only.
#pragma once

#include <memory>
#include <vector>

#include "core/di/InjectedBehaviour.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/menus/ITutorialView.h"
#include "ui/menus/NextButtonSprites.h"
#include "ui/menus/TutorialPresenter.h"
#include "ui/widgets/ModalView.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class TutorialView : public InjectedBehaviour, public ITutorialView {
public:
    struct SceneValues {
        ModalView* tutorialModalView = nullptr;
        engine::ui::Image* nextButtonImage = nullptr;
        NextButtonSprites nextButtonSprites;
        engine::AnimationCurve easingCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        float animShiftTime = 0.25f;
        VRButton* closeButton = nullptr;
        VRButton* nextButton = nullptr;
    };

    void Open();

    engine::Promise<> ShowTutorial() override;
    engine::Promise<> HideTutorial() override;
    std::vector<engine::CanvasGroup*> Pages() override = 0;
    void UpdatePage(int value, const std::vector<engine::CanvasGroup*>& pages) override;
    bool AnimateTransparencyWithCheck(engine::CanvasGroup* animatedGroup, const engine::TimeData& timeData,
                                      Fade fadeKind, float timeScale) override;
    void Close() override;

    // Null before the first Open.
    TutorialPresenter* presenter() const { return _presenter.get(); }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    explicit TutorialView(const SceneValues& values);
    // A copy is a new overlay with the scene data and no presenter.
    TutorialView(const TutorialView& other);

private:
    engine::Promise<> FadeOverlay(Fade fade);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<ModalView> _tutorialModalView;
    engine::Ref<engine::ui::Image> _nextButtonImage;
    NextButtonSprites _nextButtonSprites;
    engine::AnimationCurve _easingCurve;
    float _animShiftTime = 0.25f;
    engine::Ref<VRButton> _closeButton;
    engine::Ref<VRButton> _nextButton;
    std::shared_ptr<TutorialPresenter> _presenter;
    engine::EventToken _closeListener = 0;
    engine::EventToken _nextListener = 0;
};

}  // namespace corvalin
