// The app-side form of the Java interface through which a producer announces its texture: one
// texture slot. Main thread only (the Java-callable proxy hands its calls over first).
#pragma once

#include <cstdint>

namespace corvalin {

class ITextureIdListenerWrapperProxy {
public:
    virtual ~ITextureIdListenerWrapperProxy() = default;
    // The producer's texture name; any value below 1 means there is none.
    virtual void Ready(std::int32_t textureId) = 0;
    // The producer has given its texture up; the slot is finished.
    virtual void Recycle() = 0;
};

}  // namespace corvalin
