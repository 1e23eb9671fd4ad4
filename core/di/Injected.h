// Base of plain objects whose marked fields the container fills when they are constructed. Main
// thread only: construct them there.
//
// Each marked field fills itself as it is constructed, so a constructor body (of the class declaring
// the field or of any class derived from it) already sees it filled and may overwrite it. The
// container never fills the fields again on its own.
#pragma once

#include "core/di/Injectable.h"

namespace corvalin {

class Injected : public Injectable {
public:
    ~Injected() override = default;

protected:
    Injected() : Injectable(FillMode::AtConstruction) {}
    Injected(const Injected& other) = default;
};

}  // namespace corvalin
