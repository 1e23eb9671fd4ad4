// One value crossing the Java bridge: null, a primitive, a String, an array or an object reference.
// Values are plain data and may travel between threads; an object value holds a counted reference
// to its instance, so a value that is kept keeps the object alive.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine::java {

class JavaInstance;
class JavaRuntime;

// The Java type of a declared parameter, field or result (Void only for results); Null is the type
// of the null value, which fits every reference type.
enum class JavaType {
    Void,
    Null,
    Boolean,
    Int,
    Long,
    Float,
    Double,
    String,
    ByteArray,
    StringArray,
    IntArray,
    Object,
    ObjectArray,
};

// "int", "String[]", ... as a Java signature would show it.
const char* JavaTypeName(JavaType type);
bool IsReferenceType(JavaType type);
// Whether a value of type `actual` may be passed where `declared` is expected (exact, or null for
// a reference type). Java widening (int to long) is not applied: the bridge matches signatures
// exactly, as a JNI method lookup does.
bool IsAssignable(JavaType declared, JavaType actual);

class JavaValue;
// "name(int, String) -> boolean" for error texts.
std::string JavaSignature(std::string_view name, const std::vector<JavaType>& params, JavaType result);
// The parameter types that a call with these arguments asks for (null shows as "null").
std::vector<JavaType> JavaTypesOf(const JavaValue* args, std::size_t count);

using InstancePtr = std::shared_ptr<JavaInstance>;

class JavaValue {
public:
    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(std::nullopt_t) {}
    JavaValue(bool value) : _value(value) {}
    JavaValue(std::int32_t value) : _value(value) {}
    JavaValue(std::int64_t value) : _value(value) {}
    JavaValue(float value) : _value(value) {}
    JavaValue(double value) : _value(value) {}
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(std::string_view value) : _value(std::string(value)) {}
    JavaValue(const char* value);
    JavaValue(std::vector<std::uint8_t> value) : _value(std::move(value)) {}
    JavaValue(std::vector<std::string> value) : _value(std::move(value)) {}
    JavaValue(std::vector<std::int32_t> value) : _value(std::move(value)) {}
    JavaValue(InstancePtr instance);
    JavaValue(std::vector<InstancePtr> instances) : _value(std::move(instances)) {}
    JavaValue(std::optional<std::string> value);
    JavaValue(std::optional<std::vector<std::uint8_t>> value);
    JavaValue(std::optional<std::vector<std::string>> value);
    JavaValue(std::optional<std::vector<std::int32_t>> value);

    // Other arithmetic types (unsigned, short, char, long long, size_t) have no Java counterpart
    // that a signature could be built from: convert explicitly.
    template <class T>
        requires std::is_arithmetic_v<T>
    JavaValue(T) = delete;

    JavaType Type() const;
    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }

    // Typed access; a value of another type throws a JavaException "java.lang.ClassCastException".
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // Reference types: null reads as the empty value (use IsNull to tell them apart).
    std::string AsString() const;
    std::vector<std::uint8_t> AsBytes() const;
    std::vector<std::string> AsStrings() const;
    std::vector<std::int32_t> AsInts() const;
    InstancePtr AsInstance() const;
    std::vector<InstancePtr> AsInstances() const;

    // Moves a byte array out without a copy (large bitmaps); the value is left null.
    std::vector<std::uint8_t> TakeBytes();

    // Short form for error texts: 5, 2.5f, String(4 bytes), byte[12], null; never the text itself.
    std::string Describe() const;

private:
    template <class T>
    const T& Expect(JavaType wanted) const;

    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                 std::vector<std::uint8_t>, std::vector<std::string>, std::vector<std::int32_t>,
                 InstancePtr, std::vector<InstancePtr>>
        _value;
};

// Typed conversion between C++ values and Java values; specialised in JavaTraits.h.
template <class T>
struct JavaTraits;

}  // namespace engine::java
