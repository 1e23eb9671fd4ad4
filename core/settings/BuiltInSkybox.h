// A skybox whose picture ships with the app: always prepared. Main thread only.
#pragma once

#include "core/settings/AbstractSkybox.h"

namespace corvalin {

class BuiltInSkybox final : public AbstractSkybox {
public:
    BuiltInSkybox(std::shared_ptr<engine::Sprite> thumbnail, std::shared_ptr<engine::Texture2D> texture)
        : AbstractSkybox(std::move(thumbnail)), _texture(std::move(texture)) {}

    std::shared_ptr<engine::Texture2D> Texture() const override { return _texture; }
    // Reports 100 of 100, then completes, at once.
    void PrepareTexture(ProgressCallback onProgress, CompletionCallback onComplete) override {
        if (onProgress) onProgress(nullptr, 100, 100);
        if (onComplete) onComplete();
    }

private:
    std::shared_ptr<engine::Texture2D> _texture;
};

}  // namespace corvalin
