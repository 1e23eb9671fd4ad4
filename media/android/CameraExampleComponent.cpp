/*
 * Connects a Java camera to a pool texture and shows that texture in an image.
 */
#include "media/android/CameraExampleComponent.h"

#include "media/android/ExternalTexturesPoolExtension.h"

namespace corvalin {

void CameraExampleComponent::Start() {
    // Leaves _camera null if the pool or its Java object is absent.
    if (!_pool || !_pool->JavaObject()) return;
    _camera = engine::java::JavaObject(JAVA_CLASS, _pool->JavaObject()->Inner(),
                                       ExternalTexturesPoolExtension::ObtainTexIdListener(*_pool, this));
}

void CameraExampleComponent::OnTextureReady(const std::shared_ptr<engine::Texture>& texture) {
    // The image may be gone by now.
    if (engine::ui::RawImage* image = _image.get()) image->SetTexture(texture);
}

}  // namespace corvalin
