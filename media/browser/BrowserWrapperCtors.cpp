/*
 * Defines the default constructors of two wrappers, each creating its Java object from its
 * JAVA_CLASS name.
 */
#include "media/browser/GeckoDelegateWrapperObject.h"
#include "media/browser/GeckoInputInteractionWrapperObject.h"

namespace corvalin {

GeckoInputInteractionWrapperObject::GeckoInputInteractionWrapperObject() : _inner(JAVA_CLASS) {}
GeckoDelegateWrapperObject::GeckoDelegateWrapperObject() : _inner(JAVA_CLASS) {}

}  // namespace corvalin
