// The pool of external textures as start-up registers it (IExternalTexturesPool): making it makes the
// scene object that carries the ExternalTexturesPool component, which lives for the run.
// Main thread only.
#pragma once

#include "core/util/ComponentWrapper.h"
#include "media/android/ExternalTexturesPool.h"

namespace corvalin {

class WrappedExternalTexturesPool : public ComponentWrapper<ExternalTexturesPool>, public IExternalTexturesPool {
public:
    WrappedExternalTexturesPool() = default;

    std::shared_ptr<ITextureIdListenerWrapperProxy> ObtainTexture(ExternalTexture::ITextureReadyListener* listener) override {
        return Wrapped()->ObtainTexture(listener);
    }
    std::shared_ptr<ExternalTexturesPoolWrapperObject> JavaObject() const override { return Wrapped()->JavaObject(); }
};

}  // namespace corvalin
