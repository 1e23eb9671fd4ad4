/*
 * Makes the loading screen's presenter on the first request, keeps it for later calls, and writes
 * text only while the label reference still resolves.
 */
#include "core/startup/InitializationProgressComponent.h"

namespace corvalin {

std::shared_ptr<InitializationProgress> InitializationProgressComponent::Presenter() {
    if (!_presenter) _presenter = std::make_shared<InitializationProgress>(this);
    return _presenter;
}

void InitializationProgressComponent::SetText(const std::string& text) {
    if (engine::ui::Text* label = _loadingProcessText.get()) label->SetText(text);
}

}  // namespace corvalin
