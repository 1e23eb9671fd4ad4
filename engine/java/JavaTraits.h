// The C++ types that stand for Java types across the bridge, both ways:
//   bool = boolean, std::int32_t = int, std::int64_t = long, float, double,
//   std::string = String (null reads as ""), std::optional<std::string> = String with null,
//   std::vector<std::uint8_t> = byte[], std::vector<std::string> = String[],
//   std::vector<std::int32_t> = int[] (each also as std::optional<...> to keep null apart),
//   JavaObject = any object (the null handle is null), std::vector<JavaObject> = Object[],
//   std::shared_ptr<T> of a JavaInstance subclass (a JavaProxy or a stand-in) = that object.
// Used by JavaObject, JavaClass, JavaProxy and the desktop runtime's class bindings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/java/JavaInstance.h"
#include "engine/java/JavaValue.h"

namespace engine::java {

class JavaObject;
using RuntimePtr = std::shared_ptr<JavaRuntime>;

template <>
struct JavaTraits<void> {
    static constexpr JavaType type = JavaType::Void;
};

#define ENGINE_JAVA_TRAITS(CppType, Type, Read)                                                  \
    template <>                                                                                  \
    struct JavaTraits<CppType> {                                                                 \
        static constexpr JavaType type = JavaType::Type;                                         \
        static CppType From(JavaValue value, const RuntimePtr&) { return Read; }                 \
    };

ENGINE_JAVA_TRAITS(bool, Boolean, value.AsBool())
ENGINE_JAVA_TRAITS(std::int32_t, Int, value.AsInt())
ENGINE_JAVA_TRAITS(std::int64_t, Long, value.AsLong())
ENGINE_JAVA_TRAITS(float, Float, value.AsFloat())
ENGINE_JAVA_TRAITS(double, Double, value.AsDouble())
ENGINE_JAVA_TRAITS(std::string, String, value.AsString())
ENGINE_JAVA_TRAITS(std::vector<std::uint8_t>, ByteArray, value.TakeBytes())
ENGINE_JAVA_TRAITS(std::vector<std::string>, StringArray, value.AsStrings())
ENGINE_JAVA_TRAITS(std::vector<std::int32_t>, IntArray, value.AsInts())
#undef ENGINE_JAVA_TRAITS

template <class T>
struct JavaTraits<std::optional<T>> {
    static constexpr JavaType type = JavaTraits<T>::type;
    static std::optional<T> From(JavaValue value, const RuntimePtr& runtime) {
        if (value.IsNull()) return std::nullopt;
        return JavaTraits<T>::From(std::move(value), runtime);
    }
};

template <>
struct JavaTraits<JavaObject> {
    static constexpr JavaType type = JavaType::Object;
    static JavaObject From(JavaValue value, const RuntimePtr& runtime);
};

template <>
struct JavaTraits<std::vector<JavaObject>> {
    static constexpr JavaType type = JavaType::ObjectArray;
    static std::vector<JavaObject> From(JavaValue value, const RuntimePtr& runtime);
};

// Results only: a stand-in may return its own objects (or a proxy) as std::shared_ptr.
template <class T>
    requires std::is_base_of_v<JavaInstance, T>
struct JavaTraits<std::shared_ptr<T>> {
    static constexpr JavaType type = JavaType::Object;
};

// C++ value -> JavaValue for arguments and results.
JavaValue ToJava(const JavaObject& object);
JavaValue ToJava(const std::vector<JavaObject>& objects);
template <class T>
    requires std::is_base_of_v<JavaInstance, T>
JavaValue ToJava(std::shared_ptr<T> instance) {
    return JavaValue(InstancePtr(std::move(instance)));
}
template <class T>
struct IsInstancePtr : std::false_type {};
template <class T>
struct IsInstancePtr<std::shared_ptr<T>> : std::is_base_of<JavaInstance, T> {};

template <class T>
    requires(std::is_constructible_v<JavaValue, T &&> && !IsInstancePtr<std::remove_cvref_t<T>>::value)
JavaValue ToJava(T&& value) {
    return JavaValue(std::forward<T>(value));
}

namespace detail {

// Signature of a callable: lambdas, function pointers and member function pointers.
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class R, class... A>
struct CallableTraits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...)> : CallableTraits<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallableTraits<R (C::*)(A...) const> : CallableTraits<R (*)(A...)> {};

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class Tuple>
struct ParamTypes;
template <class... A>
struct ParamTypes<std::tuple<A...>> {
    static std::vector<JavaType> Get() { return {JavaTraits<Plain<A>>::type...}; }
};

// Calls `call(converted args...)` and converts its result; the argument types have been checked.
template <class R, class... A, class Call, std::size_t... I>
JavaValue ApplyImpl(Call&& call, std::span<const JavaValue> args, const RuntimePtr& runtime,
                    std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        call(JavaTraits<Plain<A>>::From(args[I], runtime)...);
        return JavaValue();
    } else {
        return ToJava(call(JavaTraits<Plain<A>>::From(args[I], runtime)...));
    }
}

template <class R, class Tuple>
struct Applier;
template <class R, class... A>
struct Applier<R, std::tuple<A...>> {
    template <class Call>
    static JavaValue Apply(Call&& call, std::span<const JavaValue> args, const RuntimePtr& runtime) {
        return ApplyImpl<R, A...>(std::forward<Call>(call), args, runtime,
                                  std::index_sequence_for<A...>{});
    }
};

}  // namespace detail
}  // namespace engine::java
