// The one pool of external textures, registered in the container at start-up. A consumer obtains a
// slot for its Java producer and passes the producer the pool's Java object and a listener proxy
// around the slot (ExternalTexturesPoolExtension::ObtainTexIdListener). Main thread only.
#pragma once

#include <memory>

#include "media/android/ExternalTexture.h"
#include "media/android/ExternalTexturesPoolWrapperObject.h"

namespace corvalin {

class IExternalTexturesPool {
public:
    virtual ~IExternalTexturesPool() = default;
    // A new slot (no texture yet) bound to the listener (may be null), kept by the pool until the
    // Java side recycles it.
    virtual std::shared_ptr<ITextureIdListenerWrapperProxy> ObtainTexture(ExternalTexture::ITextureReadyListener* listener) = 0;
    // The shared Java pool object.
    virtual std::shared_ptr<ExternalTexturesPoolWrapperObject> JavaObject() const = 0;
};

}  // namespace corvalin
