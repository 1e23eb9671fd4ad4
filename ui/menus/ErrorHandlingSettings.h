// The error display of a paged list panel, as the scene sets it: a holder object shown while a page
// has failed and the label inside it that carries the failure's text. The display exists only when
// both are set. Main thread only.
#pragma once

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"

namespace corvalin {

struct ErrorHandlingSettings {
    engine::Ref<engine::GameObject> ErrorDataHolder;
    engine::Ref<engine::ui::Text> ErrorText;

    bool Configured() const { return ErrorDataHolder && ErrorText; }
};

}  // namespace corvalin
