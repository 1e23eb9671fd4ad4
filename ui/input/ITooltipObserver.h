// Hears which tooltip target the pointer is on. Main thread only.
#pragma once

#include "ui/input/ITooltipTarget.h"
#include "ui/input/InputObservers.h"

namespace corvalin {

class ITooltipObserver : public virtual IObserver {
public:
    virtual void ObserveChangeTarget(ITooltipTarget* newTarget) = 0;
    virtual void ObserveNoHit() = 0;
};

}  // namespace corvalin
