// A texture slot as the pool drives it: once a frame, after the Java side rendered, Update hands the
// slot's texture on. Main thread only.
#pragma once

#include "media/android/ITextureIdListenerWrapperProxy.h"

namespace corvalin {

class IExternalTexture : public ITextureIdListenerWrapperProxy {
public:
    virtual void Update() = 0;
};

}  // namespace corvalin
