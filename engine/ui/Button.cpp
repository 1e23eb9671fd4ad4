/*
 * Raises the click event only while the button itself and the canvas groups over it allow
 * interaction.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Button::Press() {
    if (!isActiveAndEnabled() || !_interactable || !CanvasGroup::IsInteractable(gameObject())) return;
    _onClick.Invoke();
}

}  // namespace engine::ui
