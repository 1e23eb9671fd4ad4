// The catalogue of tutorial pages made with the scene: one page (a scene object with a group alpha)
// per type, and the page sets the windows open. Main thread only.
#pragma once

#include <vector>

#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/TutorialType.h"

namespace corvalin {

struct TutorialPageInfo {
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    TutorialType Type = TutorialType::Click;
};

class TutorialPages {
public:
    TutorialPages() = default;
    explicit TutorialPages(std::vector<TutorialPageInfo> infos) : _infos(std::move(infos)) {}

    // The page of the first info with the type. Throws engine::InvalidOperationException when the
    // catalogue has none, so a set with a missing type cannot be built.
    engine::CanvasGroup* GetPage(TutorialType type) const;

    // Navigate, LockVideo, ControlPlayer, Spherical, SwitchMode, Keyboard.
    std::vector<engine::CanvasGroup*> VideoPages() const;
    // Navigate, Search, Keyboard.
    std::vector<engine::CanvasGroup*> BrowserPages() const;
    // Navigate, Search, Keyboard.
    std::vector<engine::CanvasGroup*> SimplePages() const;

private:
    std::vector<engine::CanvasGroup*> Set(const std::vector<TutorialType>& types) const;

    std::vector<TutorialPageInfo> _infos;
};

}  // namespace corvalin
