// The Java-call error: a Java exception thrown by a called method, or a call the runtime could not
// make (unknown class, method or field, arguments of the wrong types), which a JNI runtime reports
// as a Java error too. Message() reads "java.lang.IllegalStateException: text".
// Any thread: plain value.
#pragma once

#include <string>

#include "engine/kernel/Exceptions.h"

namespace engine::java {

class JavaException : public engine::Exception {
public:
    JavaException(std::string javaClassName, std::string javaMessage);

    std::string TypeName() const override { return "Engine.JavaException"; }
    // The Java exception class, e.g. "java.lang.NoSuchMethodError".
    const std::string& JavaClassName() const { return _javaClassName; }
    // The Java exception's own message, without the class.
    const std::string& JavaMessage() const { return _javaMessage; }

private:
    std::string _javaClassName;
    std::string _javaMessage;
};

}  // namespace engine::java
