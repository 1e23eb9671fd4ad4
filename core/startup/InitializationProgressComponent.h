// The loading screen of the platform scene: the loading label (and, with the loading-images
// component, the logo). A thin view over InitializationProgress. Main thread only.
#pragma once

#include <memory>

#include "core/startup/IInitializationProgressView.h"
#include "core/startup/InitializationProgress.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"

namespace corvalin {

class InitializationProgressComponent : public engine::Component, public IInitializationProgressView {
public:
    // Scene data.
    void SetLoadingProcessText(engine::ui::Text* text) { _loadingProcessText = text; }

    std::shared_ptr<InitializationProgress> Presenter() override;
    // Replaces the label's text; without a label nothing is shown.
    void SetText(const std::string& text) override;
    // The loading logo arrives with the loading-images component; until then there is none to hide.
    void HideLogo() override {}
    float LogoShowDuration() const override { return 0.0f; }

private:
    engine::Ref<engine::ui::Text> _loadingProcessText;
    std::shared_ptr<InitializationProgress> _presenter;
};

}  // namespace corvalin
