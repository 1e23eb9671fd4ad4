// The loading text's presenter: shows a name and a percentage on the progress view. Used by start-up
// ("Loading...") and by the skybox download ("Loading skybox"). Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/kernel/Object.h"

namespace corvalin {

class IInitializationProgressView;

class InitializationProgress {
public:
    // Bound to the view; a view that is a scene component is no longer called once destroyed.
    explicit InitializationProgress(IInitializationProgressView* view);

    // Shows "{name}: {progress * 100 / total}%" with integer division. A total below 1 means the
    // size is unknown: 0% is shown.
    void DisplayProgress(const std::string& name, std::int64_t progress, std::int64_t total);

    // The text DisplayProgress shows.
    static std::string ProgressText(const std::string& name, std::int64_t progress, std::int64_t total);

    IInitializationProgressView* view() const;

private:
    IInitializationProgressView* _view;
    std::shared_ptr<engine::ObjectLife> _viewLife;  // null for a view that is not a scene object
};

}  // namespace corvalin
