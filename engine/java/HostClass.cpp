/*
 * Builds the member tables of one bound Java class and resolves calls against them. Registration
 * appends to the tables, and a lookup scans them in that order, so the first fitting entry wins.
 * Constructors share the method table under the name "<init>", and their lookup goes through the
 * method lookup. A failed lookup throws a JavaException.
 */
#include "engine/java/HostClass.h"

namespace engine::java {

namespace {

// The counts must be equal first, which also keeps the index into args in range. Each argument
// type must then be assignable to its parameter, so a match need not be exact.
bool ParamsMatch(const std::vector<JavaType>& params, std::span<const JavaValue> args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (!IsAssignable(params[i], args[i].Type())) return false;
    }
    return true;
}

}  // namespace

void HostClass::Add(std::string name, std::vector<JavaType> params, JavaType result, bool isStatic,
                    Invoker invoke) {
    Member member;
    member.name = std::move(name);
    member.params = std::move(params);
    member.result = result;
    member.isStatic = isStatic;
    member.invoke = std::move(invoke);
    _members.push_back(std::move(member));
}

// The static flag and the Object result must equal what HostClass::Constructor registers,
// otherwise no constructor would be found.
const HostClass::Member& HostClass::FindConstructor(std::span<const JavaValue> args) const {
    return FindMethod("<init>", true, args, JavaType::Object);
}

const HostClass::Member& HostClass::FindMethod(std::string_view name, bool isStatic,
                                               std::span<const JavaValue> args,
                                               JavaType returnType) const {
    // Collects the signatures of same-named members that did not fit, so the error can list the
    // overloads that do exist.
    std::string known;
    for (const Member& member : _members) {
        if (member.name != name) continue;
        if (member.isStatic == isStatic && member.result == returnType && ParamsMatch(member.params, args)) {
            return member;
        }
        known += known.empty() ? "" : ", ";
        known += std::string(member.isStatic && name != "<init>" ? "static " : "") +
                 JavaSignature(member.name, member.params, member.result);
    }
    std::string asked = std::string(isStatic && name != "<init>" ? "static " : "") +
                        JavaSignature(name, JavaTypesOf(args.data(), args.size()), returnType);
    throw JavaException("java.lang.NoSuchMethodError",
                        _name + " has no " + asked + (known.empty() ? "" : "; it has " + known));
}

const HostClass::FieldBinding& HostClass::FindField(std::string_view name, bool isStatic,
                                                    JavaType type) const {
    for (const FieldBinding& field : _fields) {
        if (field.name != name || field.isStatic != isStatic) continue;
        // Null as the asked type means the caller does not state one, so the name and static flag
        // alone decide.
        if (type == JavaType::Null || field.type == type) return field;
        throw JavaException("java.lang.NoSuchFieldError",
                            _name + "." + field.name + " is " + JavaTypeName(field.type) + ", not " +
                                JavaTypeName(type));
    }
    throw JavaException("java.lang.NoSuchFieldError",
                        _name + " has no " + (isStatic ? "static " : "") + "field " + std::string(name));
}

}  // namespace engine::java
