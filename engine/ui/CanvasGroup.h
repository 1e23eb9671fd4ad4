// Alpha and interaction of a whole branch of UI elements. Groups nest: what a graphic shows is its own
// alpha times the alpha of every enabled group on its object and its ancestors, up to and including a
// group that ignores its parents' groups; interaction and ray blocking hold only where every such
// group allows them. Main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    float alpha() const { return _alpha; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    bool blocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool ignoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { _ignoreParentGroups = value; }

    // This group's alpha times that of the groups on its ancestors (unless it ignores them).
    float effectiveAlpha() const;

    // The combined alpha, interaction and ray blocking of the groups over an object (1 and true
    // without any group). Groups that are disabled, or on inactive objects, do not count.
    static float GetGroupAlpha(const GameObject* object);
    static bool IsInteractable(const GameObject* object);
    static bool BlocksRaycasts(const GameObject* object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
