/*
 * Turns a progress count into the loading label's text and passes it to the view while that view
 * is alive.
 */
#include "core/startup/InitializationProgress.h"

#include "core/startup/IInitializationProgressView.h"

namespace corvalin {

InitializationProgress::InitializationProgress(IInitializationProgressView* view) : _view(view) {
    // A view that is not an engine object leaves _viewLife null, and view() then returns it
    // without a life test.
    if (auto* object = dynamic_cast<engine::Object*>(view)) _viewLife = object->Life();
}

IInitializationProgressView* InitializationProgress::view() const {
    if (_viewLife && !_viewLife->alive) return nullptr;
    return _view;
}

// Multiplying before dividing keeps the fraction: 3 of 11 gives 300 / 11 = 27%, whereas 3 / 11
// would be 0.
std::string InitializationProgress::ProgressText(const std::string& name, std::int64_t progress, std::int64_t total) {
    // An unknown total would otherwise divide by 1 and show the byte count times 100.
    const std::int64_t percent = total < 1 ? 0 : progress * 100 / total;
    return name + ": " + std::to_string(percent) + "%";
}

void InitializationProgress::DisplayProgress(const std::string& name, std::int64_t progress, std::int64_t total) {
    if (IInitializationProgressView* shown = view()) shown->SetText(ProgressText(name, progress, total));
}

}  // namespace corvalin
