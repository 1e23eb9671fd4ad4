/*
 * Creates one Java object by class name and forwards the render call to it.
 */
#include "media/android/ExternalTexturesPoolWrapperObject.h"

namespace corvalin {

ExternalTexturesPoolWrapperObject::ExternalTexturesPoolWrapperObject() : _inner(JAVA_CLASS) {}

void ExternalTexturesPoolWrapperObject::Render() const { _inner.Call("render"); }

}  // namespace corvalin
