/*
 * Dispatches calls from Java to the handlers that a subclass registered by name. Invoke finds the
 * entry, checks the types against it, runs the handler and turns its failures into Java errors.
 * The table is read without a lock, which relies on registration being over before the first call.
 */
#include "engine/java/JavaProxy.h"

#include <exception>

#include "engine/java/JavaException.h"
#include "engine/kernel/Exceptions.h"

namespace engine::java {

namespace {
bool Matches(const std::vector<JavaType>& params, std::span<const JavaValue> args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!IsAssignable(params[i], args[i].Type())) return false;
    }
    return true;
}
}  // namespace

JavaProxy::JavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}

bool JavaProxy::Implements(std::string_view method) const {
    return _methods.find(std::string(method)) != _methods.end();
}

JavaValue JavaProxy::Invoke(std::string_view method, std::span<const JavaValue> args,
                            JavaType returnType, const RuntimePtr& runtime) {
    // Set before the lookup, so even a call that fails closes registration, and On asserts from
    // then on.
    _sealed.store(true);
    auto found = _methods.find(std::string(method));
    std::string asked = JavaSignature(method, JavaTypesOf(args.data(), args.size()), returnType);
    if (found == _methods.end()) {
        throw JavaException("java.lang.NoSuchMethodError",
                            "proxy of " + _interfaceName + " does not implement " + asked);
    }
    const Entry& entry = found->second;
    // Arguments may be assignable, but the result type must be equal. Since there is one entry per
    // name, a proxy cannot hold two overloads.
    if (!Matches(entry.params, args) || entry.result != returnType) {
        throw JavaException("java.lang.NoSuchMethodError",
                            "proxy of " + _interfaceName + " has " +
                                JavaSignature(method, entry.params, entry.result) + ", called as " + asked);
    }
    try {
        return entry.invoke(args, runtime);
    } catch (const JavaException&) {
        // Passed on unchanged, so a handler can choose the Java exception class itself.
        throw;
    } catch (...) {
        throw JavaException("java.lang.RuntimeException",
                            engine::Clip(engine::FullText(std::current_exception())));
    }
}

}  // namespace engine::java
