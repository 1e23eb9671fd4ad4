// The consumer's one step to a Java-callable listener of a new slot. Main thread only.
#pragma once

#include <memory>

#include "media/android/IExternalTexturesPool.h"
#include "media/android/TextureIdListenerWrapperProxy.h"

namespace corvalin {

class ExternalTexturesPoolExtension {
public:
    // Obtains a slot bound to the listener from the pool and wraps it in a new proxy.
    static std::shared_ptr<TextureIdListenerWrapperProxy> ObtainTexIdListener(
        IExternalTexturesPool& pool, ExternalTexture::ITextureReadyListener* listener) {
        return std::make_shared<TextureIdListenerWrapperProxy>(pool.ObtainTexture(listener));
    }
};

}  // namespace corvalin
