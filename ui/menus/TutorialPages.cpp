/*
 * Finds tutorial pages by type and builds the ordered page set for each kind of window from those
 * lookups.
 */
#include "ui/menus/TutorialPages.h"

#include <string>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

engine::CanvasGroup* TutorialPages::GetPage(TutorialType type) const {
    for (const TutorialPageInfo& info : _infos) {
        // An info with an empty page reference is passed over, so a later one of the same type can
        // still match.
        if (info.Type == type && info.CanvasGroup) return info.CanvasGroup.get();
    }
    throw engine::InvalidOperationException("Sequence contains no matching element");
}

std::vector<engine::CanvasGroup*> TutorialPages::Set(const std::vector<TutorialType>& types) const {
    std::vector<engine::CanvasGroup*> pages;
    // The result follows the order of the types, which is the order the pages are stepped through;
    // a type given twice would yield its page twice.
    for (TutorialType type : types) pages.push_back(GetPage(type));
    return pages;
}

std::vector<engine::CanvasGroup*> TutorialPages::VideoPages() const {
    return Set({TutorialType::Navigate, TutorialType::LockVideo, TutorialType::ControlPlayer, TutorialType::Spherical,
                TutorialType::SwitchMode, TutorialType::Keyboard});
}

std::vector<engine::CanvasGroup*> TutorialPages::BrowserPages() const {
    return Set({TutorialType::Navigate, TutorialType::Search, TutorialType::Keyboard});
}

std::vector<engine::CanvasGroup*> TutorialPages::SimplePages() const {
    return Set({TutorialType::Navigate, TutorialType::Search, TutorialType::Keyboard});
}

}  // namespace corvalin
