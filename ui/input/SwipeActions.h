// The four optional actions of a swipe receiver and the page turn of a paged receiver, shared by the
// receivers hit by the ray and the observers that hear every swipe. Main thread only.
#pragma once

#include <functional>

#include "ui/input/Swipe.h"
#include "ui/widgets/VRPages.h"

namespace corvalin {

struct SwipeActions {
    std::function<void()> OnLeft;
    std::function<void()> OnRight;
    std::function<void()> OnUp;
    std::function<void()> OnDown;

    // Calls the direction's action; an empty one does nothing.
    void Dispatch(Swipe direction) const {
        const std::function<void()>* action = nullptr;
        switch (direction) {
            case Swipe::Left: action = &OnLeft; break;
            case Swipe::Right: action = &OnRight; break;
            case Swipe::Down: action = &OnDown; break;
            case Swipe::Up: action = &OnUp; break;
        }
        if (action && *action) (*action)();
    }

    // Left shows the next page, right the previous one; up and down leave the pages alone.
    static void TurnPage(VRPages* pages, Swipe direction) {
        if (!pages) return;
        if (direction == Swipe::Left) pages->NextPage();
        if (direction == Swipe::Right) pages->PrevPage();
    }
};

}  // namespace corvalin
