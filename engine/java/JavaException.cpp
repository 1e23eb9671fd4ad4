/*
 * Builds the exception's display text from the Java class and message, and keeps both parts
 * separately for callers.
 */
#include "engine/java/JavaException.h"

namespace engine::java {

namespace {
std::string Compose(const std::string& javaClassName, const std::string& javaMessage) {
    if (javaMessage.empty()) return javaClassName;
    return javaClassName + ": " + javaMessage;
}
}  // namespace

// The base is initialised first, so Compose reads both strings before they are moved.
JavaException::JavaException(std::string javaClassName, std::string javaMessage)
    : engine::Exception(Compose(javaClassName, javaMessage)),
      _javaClassName(std::move(javaClassName)),
      _javaMessage(std::move(javaMessage)) {}

}  // namespace engine::java
