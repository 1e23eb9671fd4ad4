// What the tutorial's presenter asks of its view. Main thread only.
#pragma once

#include <vector>

#include "engine/async/Promise.h"
#include "engine/async/PromiseTimer.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/Fade.h"

namespace corvalin {

class ITutorialView {
public:
    virtual ~ITutorialView() = default;
    // Fade the whole overlay in / out; resolve when the fade ends.
    virtual engine::Promise<> ShowTutorial() = 0;
    virtual engine::Promise<> HideTutorial() = 0;
    // The pages of the run that is starting.
    virtual std::vector<engine::CanvasGroup*> Pages() = 0;
    // Shows Next or Complete on the Next button for page `value` of `pages`.
    virtual void UpdatePage(int value, const std::vector<engine::CanvasGroup*>& pages) = 0;
    // Sets the group's alpha for the fade's progress; true once the fade has run its time.
    virtual bool AnimateTransparencyWithCheck(engine::CanvasGroup* animatedGroup, const engine::TimeData& timeData,
                                              Fade fadeKind, float timeScale) = 0;
    virtual void Close() = 0;
};

}  // namespace corvalin
