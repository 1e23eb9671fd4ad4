// The loading screen of the platform scene: the loading label and, when the scene gives one, the
// loading logo. A thin view over InitializationProgress. Main thread only.
#pragma once

#include <memory>

#include "core/startup/IInitializationProgressView.h"
#include "core/startup/InitializationProgress.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/widgets/LoadingLogo.h"

namespace corvalin {

class InitializationProgressComponent : public engine::Component, public IInitializationProgressView {
public:
    // Scene data.
    void SetLoadingProcessText(engine::ui::Text* text) { _loadingProcessText = text; }
    void SetLoadingLogo(LoadingLogo* logo) { _loadingLogo = logo; }

    std::shared_ptr<InitializationProgress> Presenter() override;
    // Replaces the label's text; without a label nothing is shown.
    void SetText(const std::string& text) override;
    // Start the logo's fade and its length; without a logo nothing fades and the length is 0.
    void HideLogo() override {
        if (_loadingLogo) _loadingLogo->HideLogo();
    }
    float LogoShowDuration() const override { return _loadingLogo ? _loadingLogo->TimeToShow() : 0.0f; }

private:
    engine::Ref<engine::ui::Text> _loadingProcessText;
    engine::Ref<LoadingLogo> _loadingLogo;
    std::shared_ptr<InitializationProgress> _presenter;
};

}  // namespace corvalin
