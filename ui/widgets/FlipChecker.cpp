#include "ui/widgets/FlipChecker.h"

#include "core/async/IPromiseExtentions.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/Object.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/ConditionPopup.h"

namespace corvalin {

bool FlipChecker::IsUpsideDown() {
    engine::Transform* camera = CameraUtils::CameraTransform();
    return camera && camera->up().y < 0;
}

void FlipChecker::Update() {
    if (_show || !IsUpsideDown()) return;
    _show = true;
    engine::Ref<FlipChecker> self(this);
    // A failure (no popup in the scene) leaves _show set: the popup is not asked for again.
    IPromiseExtentions::LogCatch(
        ConditionPopup::ShowWhile(LocalisationProvider::GetResourceString(NEED_TO_FLIP_KEY), &FlipChecker::IsUpsideDown)
            .Then([self] {
                if (self) self->_show = false;
            }));
}

}  // namespace corvalin
