// An older stereo photo window (environment PhotoViewer): one picture on a left-eye and a right-eye
// renderer. The navigator has no entry for it and nothing in the app calls ShowImage.
// Scene component, main thread only.
#pragma once

#include <optional>

#include "engine/async/Routine.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/MeshRenderer.h"
#include "proto/AndroidMessages.h"
#include "ui/navigation/IWindow.h"

namespace corvalin {

class SimplePhotoViewer : public engine::Component, public IWindow {
public:
    SimplePhotoViewer(engine::MeshRenderer* leftEyeRenderer, engine::MeshRenderer* rightEyeRenderer)
        : _leftEyeRenderer(leftEyeRenderer), _rightEyeRenderer(rightEyeRenderer) {}
    SimplePhotoViewer(const SimplePhotoViewer& other)
        : engine::Component(other),
          _leftEyeRenderer(other._leftEyeRenderer),
          _rightEyeRenderer(other._rightEyeRenderer) {}

    void ShowImage(const ImageInfoData& image) { ImageInfo = image; }
    // Shows both renderers, black at first, then the picture once its file is read.
    void Show() override;
    void Hide() override;
    void Close() override {}
    EnvironmentType Environment() override { return EnvironmentType::PhotoViewer; }

    std::optional<ImageInfoData> ImageInfo;

    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(_leftEyeRenderer);
        map.Remap(_rightEyeRenderer);
    }

private:
    engine::Routine LoadImage();
    void SetTextures(const std::shared_ptr<engine::Texture>& texture);

    engine::Ref<engine::MeshRenderer> _leftEyeRenderer;
    engine::Ref<engine::MeshRenderer> _rightEyeRenderer;
};

}  // namespace corvalin
