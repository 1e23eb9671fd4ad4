// What the loading screen of the platform scene offers start-up. Main thread only.
#pragma once

#include <memory>
#include <string>

namespace corvalin {

class InitializationProgress;

class IInitializationProgressView {
public:
    virtual ~IInitializationProgressView() = default;

    // The view's presenter, made on first use.
    virtual std::shared_ptr<InitializationProgress> Presenter() = 0;
    // Replaces the loading label's text.
    virtual void SetText(const std::string& text) = 0;
    virtual void HideLogo() = 0;
    // Seconds the logo stays after it was hidden.
    virtual float LogoShowDuration() const = 0;
};

}  // namespace corvalin
