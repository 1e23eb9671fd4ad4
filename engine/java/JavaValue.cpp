/*
 * Implements the tagged value that crosses the bridge, plus the type helpers used to match
 * signatures and word errors. The variant's active alternative is the only record of a value's
 * type: Type() maps its index to a JavaType, and the readers go through Expect, which returns the
 * stored alternative or throws. The constructors turn null pointers and empty optionals into the
 * null state, so the reference readers test for null first and return an empty result. Error texts
 * are built from Describe, which gives sizes instead of contents for strings and arrays.
 */
#include "engine/java/JavaValue.h"

#include <cstdio>

#include "engine/java/JavaException.h"
#include "engine/java/JavaInstance.h"

namespace engine::java {

const char* JavaTypeName(JavaType type) {
    switch (type) {
        case JavaType::Void: return "void";
        case JavaType::Null: return "null";
        case JavaType::Boolean: return "boolean";
        case JavaType::Int: return "int";
        case JavaType::Long: return "long";
        case JavaType::Float: return "float";
        case JavaType::Double: return "double";
        case JavaType::String: return "String";
        case JavaType::ByteArray: return "byte[]";
        case JavaType::StringArray: return "String[]";
        case JavaType::IntArray: return "int[]";
        case JavaType::Object: return "Object";
        case JavaType::ObjectArray: return "Object[]";
    }
    // Reached only by a number outside the enum. The switch has no default, so compilers can warn
    // when a new JavaType lacks a name.
    return "?";
}

// Null itself counts as false here; IsAssignable(Null, Null) still holds because equal types are
// accepted before this is asked.
bool IsReferenceType(JavaType type) {
    switch (type) {
        case JavaType::String:
        case JavaType::ByteArray:
        case JavaType::StringArray:
        case JavaType::IntArray:
        case JavaType::Object:
        case JavaType::ObjectArray: return true;
        default: return false;
    }
}

bool IsAssignable(JavaType declared, JavaType actual) {
    if (declared == actual) return true;
    return actual == JavaType::Null && IsReferenceType(declared);
}

std::string JavaSignature(std::string_view name, const std::vector<JavaType>& params, JavaType result) {
    std::string text(name);
    text += "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
        // The separator goes before every parameter but the first, so an empty list gives "run()
        // -> void".
        if (i > 0) text += ", ";
        text += JavaTypeName(params[i]);
    }
    text += ") -> ";
    text += JavaTypeName(result);
    return text;
}

std::vector<JavaType> JavaTypesOf(const JavaValue* args, std::size_t count) {
    std::vector<JavaType> types;
    types.reserve(count);
    for (std::size_t i = 0; i < count; ++i) types.push_back(args[i].Type());
    return types;
}

JavaValue::JavaValue(const char* value) {
    // Building a std::string from a null pointer is undefined, so a null pointer leaves the
    // variant in its default null state.
    if (value != nullptr) _value = std::string(value);
}

JavaValue::JavaValue(InstancePtr instance) {
    // A null pointer must not be stored as an Object: Type() would then deny that it is null, and
    // Describe would call ClassName through it.
    if (instance) _value = std::move(instance);
}

// An empty optional stays null, while an optional holding "" becomes a String of 0 bytes. AsString
// reads both as "", so only IsNull or Type() tells them apart. The three array forms below work
// alike.
JavaValue::JavaValue(std::optional<std::string> value) {
    if (value) _value = std::move(*value);
}
JavaValue::JavaValue(std::optional<std::vector<std::uint8_t>> value) {
    if (value) _value = std::move(*value);
}
JavaValue::JavaValue(std::optional<std::vector<std::string>> value) {
    if (value) _value = std::move(*value);
}
JavaValue::JavaValue(std::optional<std::vector<std::int32_t>> value) {
    if (value) _value = std::move(*value);
}

JavaType JavaValue::Type() const {
    // Indexed by the variant's alternative, so the order must follow the declaration of _value:
    // index 0 (monostate) is Null, index 2 (int32_t) is Int. A new alternative needs its entry at
    // the same position. Void has none, since no value holds it.
    static constexpr JavaType kTypes[] = {
        JavaType::Null,      JavaType::Boolean,     JavaType::Int,      JavaType::Long,
        JavaType::Float,     JavaType::Double,      JavaType::String,   JavaType::ByteArray,
        JavaType::StringArray, JavaType::IntArray,  JavaType::Object,   JavaType::ObjectArray,
    };
    return kTypes[_value.index()];
}

// T and `wanted` must name the same type, as `wanted` only feeds the message. Nothing is
// converted: reading an int 5 with AsLong throws "int 5 cannot be read as long".
template <class T>
const T& JavaValue::Expect(JavaType wanted) const {
    if (const T* value = std::get_if<T>(&_value)) return *value;
    throw JavaException("java.lang.ClassCastException",
                        std::string(JavaTypeName(Type())) + " " + Describe() + " cannot be read as " +
                            JavaTypeName(wanted));
}

// The primitive readers have no null branch, so null throws here too.
bool JavaValue::AsBool() const { return Expect<bool>(JavaType::Boolean); }
std::int32_t JavaValue::AsInt() const { return Expect<std::int32_t>(JavaType::Int); }
std::int64_t JavaValue::AsLong() const { return Expect<std::int64_t>(JavaType::Long); }
float JavaValue::AsFloat() const { return Expect<float>(JavaType::Float); }
double JavaValue::AsDouble() const { return Expect<double>(JavaType::Double); }

std::string JavaValue::AsString() const {
    // Null has to be caught before Expect, which would throw for it. The result is a copy, so the
    // value can be read again.
    return IsNull() ? std::string() : Expect<std::string>(JavaType::String);
}
std::vector<std::uint8_t> JavaValue::AsBytes() const {
    return IsNull() ? std::vector<std::uint8_t>() : Expect<std::vector<std::uint8_t>>(JavaType::ByteArray);
}
std::vector<std::string> JavaValue::AsStrings() const {
    return IsNull() ? std::vector<std::string>() : Expect<std::vector<std::string>>(JavaType::StringArray);
}
std::vector<std::int32_t> JavaValue::AsInts() const {
    return IsNull() ? std::vector<std::int32_t>() : Expect<std::vector<std::int32_t>>(JavaType::IntArray);
}
InstancePtr JavaValue::AsInstance() const {
    return IsNull() ? InstancePtr() : Expect<InstancePtr>(JavaType::Object);
}
std::vector<InstancePtr> JavaValue::AsInstances() const {
    return IsNull() ? std::vector<InstancePtr>() : Expect<std::vector<InstancePtr>>(JavaType::ObjectArray);
}

std::vector<std::uint8_t> JavaValue::TakeBytes() {
    if (IsNull()) return {};
    // Called only for its type check: a wrong type throws before anything is moved, leaving the
    // value as it was. Its const reference could not be moved from, hence the second access.
    Expect<std::vector<std::uint8_t>>(JavaType::ByteArray);
    std::vector<std::uint8_t> bytes = std::move(std::get<std::vector<std::uint8_t>>(_value));
    // A moved-from vector would still count as a byte[], so the null state is set explicitly.
    _value = std::monostate{};
    return bytes;
}

std::string JavaValue::Describe() const {
    char buffer[64];
    // Each case reads only the alternative that Type() just reported, so the readers used here
    // cannot throw and call back into Describe through Expect.
    switch (Type()) {
        case JavaType::Null: return "null";
        case JavaType::Boolean: return AsBool() ? "true" : "false";
        case JavaType::Int: return std::to_string(AsInt());
        case JavaType::Long: return std::to_string(AsLong()) + "L";
        case JavaType::Float: std::snprintf(buffer, sizeof buffer, "%gf", AsFloat()); return buffer;
        case JavaType::Double: std::snprintf(buffer, sizeof buffer, "%g", AsDouble()); return buffer;
        case JavaType::String:  // the text itself may be a secret: only its length
            return "String(" + std::to_string(std::get<std::string>(_value).size()) + " bytes)";
        case JavaType::ByteArray: return "byte[" + std::to_string(std::get<std::vector<std::uint8_t>>(_value).size()) + "]";
        case JavaType::StringArray: return "String[" + std::to_string(std::get<std::vector<std::string>>(_value).size()) + "]";
        case JavaType::IntArray: return "int[" + std::to_string(std::get<std::vector<std::int32_t>>(_value).size()) + "]";
        case JavaType::Object: return std::get<InstancePtr>(_value)->ClassName();
        // Only the count is shown, so null elements are never dereferenced.
        case JavaType::ObjectArray: return "Object[" + std::to_string(std::get<std::vector<InstancePtr>>(_value).size()) + "]";
        case JavaType::Void: break;
    }
    return "?";
}

}  // namespace engine::java
