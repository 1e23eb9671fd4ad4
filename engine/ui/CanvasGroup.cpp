/*
 * Combines the settings of nested canvas groups by walking from an object up through its parents.
 * The three static queries share ForEachGroup: alphas are multiplied, while the two flags must
 * hold in every group visited.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/kernel/GameObject.h"

namespace engine {

namespace {

// Calls `visit` for each counting group from `object` upwards, until a group ignores its parents.
template <typename F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        bool stop = false;
        for (CanvasGroup* group : o->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            visit(*group);
            // The stop takes effect only after the whole object is done, so other enabled groups
            // beside an ignoring one still count.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) { _alpha = std::clamp(value, 0.0f, 1.0f); }

float CanvasGroup::effectiveAlpha() const {
    const GameObject* above = gameObject() ? gameObject()->parent() : nullptr;
    if (_ignoreParentGroups || !above) return _alpha;
    // The walk starts at the parent because this group's own alpha is already a factor: 0.5 under
    // a parent group of 0.5 gives 0.25.
    return _alpha * GetGroupAlpha(above);
}

float CanvasGroup::GetGroupAlpha(const GameObject* object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::IsInteractable(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { result = result && group.interactable(); });
    return result;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { result = result && group.blocksRaycasts(); });
    return result;
}

}  // namespace engine
