// Demo of the external textures with the phone camera, not part of the running system (nothing
// creates it): on start it makes the Java camera example with the pool's Java object and a listener
// of its own slot, and shows the slot's texture in its image every frame. Main thread only.
#pragma once

#include <memory>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/RawImage.h"
#include "media/android/ExternalTexture.h"
#include "media/android/IExternalTexturesPool.h"

namespace corvalin {

class CameraExampleComponent : public InjectedBehaviour, public ExternalTexture::ITextureReadyListener {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.external_texture.CameraExample";

    // Scene data: the image that shows the camera.
    explicit CameraExampleComponent(engine::ui::RawImage* image) : _image(image) {}
    CameraExampleComponent(const CameraExampleComponent&) = delete;

    // Without a registered pool there is nothing to show; a failure to make the Java camera reaches
    // the engine's log.
    void Start() override;
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override;
    // The Java camera (null before Start).
    const engine::java::JavaObject& camera() const { return _camera; }

private:
    Inject<IExternalTexturesPool> _pool{this};
    engine::Ref<engine::ui::RawImage> _image;
    engine::java::JavaObject _camera;
};

}  // namespace corvalin
