// The binding of one Java class to C++ for DesktopJavaRuntime: its constructors, instance and
// static methods, and public fields, each with its Java signature deduced from the C++ types
// (see JavaTraits.h). Overloads are told apart by their argument types.
//
//     runtime.Register("com.example.Volume")
//         .StaticMethod("getVolume", [state] { return state->Volume(); })
//         .StaticMethod("setVolume", [state](float v) { state->SetVolume(v); });
//     runtime.Register("com.example.Decoder")
//         .Constructor([] { return std::make_shared<Decoder>(); })
//         .Method("decodeFile", &Decoder::DecodeFile)
//         .Field("loaded", &Decoder::Loaded);
//
// Threads: built once while the runtime is set up, read-only afterwards (any thread).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/java/HostObject.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaTraits.h"

namespace engine::java {

// Holds the tables that turn a Java name plus Java values into a C++ call. Each registration
// deduces the Java types from the callable and wraps it in a type-erased closure, and returns
// *this so that registrations chain. The lookups return references into the vectors, so a
// registration made after a lookup can leave that reference dangling; finish registering before
// the first call.
class HostClass {
public:
    using Invoker = std::function<JavaValue(JavaInstance* self, std::span<const JavaValue> args,
                                            const RuntimePtr& runtime)>;
    // One overload of a method, or one constructor. Overloads are separate entries with the same
    // name, told apart by static flag, result and parameter types.
    struct Member {
        std::string name;
        std::vector<JavaType> params;
        JavaType result = JavaType::Void;
        bool isStatic = false;
        Invoker invoke;
    };
    // One field, read through get and written through set. Instance fields registered by Field
    // leave set empty, as does a static field given without a setter.
    struct FieldBinding {
        std::string name;
        JavaType type = JavaType::Void;
        bool isStatic = false;
        // Receives the target object for an instance field; the closure made for a static field
        // ignores it.
        std::function<JavaValue(JavaInstance* self)> get;
        std::function<void(const JavaValue&, const RuntimePtr&)> set;  // empty: final
    };

    explicit HostClass(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }

    // `factory(args...)` returns std::shared_ptr of the HostObject subclass.
    template <class F>
    HostClass& Constructor(F factory) {
        using Traits = detail::CallableTraits<F>;
        // A constructor is stored as static because no object exists yet when it runs. Its result
        // is declared as Object whatever the factory returns, which is the type FindConstructor
        // asks for.
        Add("<init>", detail::ParamTypes<typename Traits::Args>::Get(), JavaType::Object, true,
            [factory = std::move(factory)](JavaInstance*, std::span<const JavaValue> args,
                                           const RuntimePtr& runtime) {
                return detail::Applier<detail::Plain<typename Traits::Result>,
                                       typename Traits::Args>::Apply(factory, args, runtime);
            });
        return *this;
    }

    // Constness is part of a member pointer's type, so this and the next overload are both needed
    // to accept const and non-const methods. An overloaded C++ method has to be cast to one
    // signature before it is passed here.
    template <class C, class R, class... A>
    HostClass& Method(std::string name, R (C::*method)(A...)) {
        return AddMethod<C, R, A...>(std::move(name), method);
    }
    template <class C, class R, class... A>
    HostClass& Method(std::string name, R (C::*method)(A...) const) {
        return AddMethod<C, R, A...>(std::move(name), method);
    }

    // The function gets no target object, so state it needs must be captured. The closure owns the
    // moved function and keeps such captures alive as long as the binding.
    template <class F>
    HostClass& StaticMethod(std::string name, F function) {
        using Traits = detail::CallableTraits<F>;
        using Result = detail::Plain<typename Traits::Result>;
        Add(std::move(name), detail::ParamTypes<typename Traits::Args>::Get(), JavaTraits<Result>::type, true,
            [function = std::move(function)](JavaInstance*, std::span<const JavaValue> args,
                                             const RuntimePtr& runtime) {
                return detail::Applier<Result, typename Traits::Args>::Apply(function, args, runtime);
            });
        return *this;
    }

    // A public instance field, read through a const getter of the subclass.
    template <class C, class R>
    HostClass& Field(std::string name, R (C::*getter)() const) {
        FieldBinding field;
        field.name = std::move(name);
        field.type = JavaTraits<detail::Plain<R>>::type;
        // The class name is copied into the closure for Cast's error text, so the closure does not
        // depend on the address of this HostClass.
        field.get = [getter, className = _name](JavaInstance* self) {
            return ToJava((Cast<C>(self, className)->*getter)());
        };
        _fields.push_back(std::move(field));
        return *this;
    }

    // A static field: `getter()` reads it; `setter(value)` writes it (omit it for a final field).
    template <class G>
    HostClass& StaticField(std::string name, G getter) {
        // The nullptr becomes an empty std::function, which marks the field as final.
        return AddStaticField(std::move(name), std::move(getter), nullptr);
    }
    template <class G, class S>
    HostClass& StaticField(std::string name, G getter, S setter) {
        using Value = detail::Plain<typename detail::CallableTraits<G>::Result>;
        // The incoming value is converted to the getter's type, not to the setter's parameter
        // type. With a getter returning float and a setter taking double, the value is read as
        // float and then widened, so both sides agree on the field's one Java type.
        std::function<void(const JavaValue&, const RuntimePtr&)> set =
            [setter = std::move(setter)](const JavaValue& value, const RuntimePtr& runtime) {
                setter(JavaTraits<Value>::From(value, runtime));
            };
        return AddStaticField(std::move(name), std::move(getter), std::move(set));
    }

    // Lookups for the runtime; they throw JavaException with the known signatures when nothing fits.
    const Member& FindConstructor(std::span<const JavaValue> args) const;
    // Needs the exact static flag and result type, while arguments only need to be assignable. The
    // reference stays valid while no member is added.
    const Member& FindMethod(std::string_view name, bool isStatic, std::span<const JavaValue> args,
                             JavaType returnType) const;
    const FieldBinding& FindField(std::string_view name, bool isStatic, JavaType type) const;

    // Turns the runtime's object into the C++ class that a member was registered for. dynamic_cast
    // gives null both for a null self and for an object of another class, so both end in the
    // exception, the first reading "object of null used as ...". The returned pointer is not
    // counted: the caller must keep the instance alive while using it.
    template <class C>
    static C* Cast(JavaInstance* self, const std::string& className) {
        auto* object = dynamic_cast<C*>(self);
        if (object == nullptr) {
            throw JavaException("java.lang.IncompatibleClassChangeError",
                                "object of " + (self ? self->ClassName() : std::string("null")) +
                                    " used as " + className);
        }
        return object;
    }

private:
    // Shared body of both Method overloads. C, R and A are given explicitly, while M is deduced
    // from the argument and so carries the const or non-const pointer type.
    template <class C, class R, class... A, class M>
    HostClass& AddMethod(std::string name, M method) {
        using Result = detail::Plain<R>;
        Add(std::move(name), {JavaTraits<detail::Plain<A>>::type...}, JavaTraits<Result>::type, false,
            [method, className = _name](JavaInstance* self, std::span<const JavaValue> args,
                                        const RuntimePtr& runtime) {
                // The target is checked before the arguments are applied, so a wrong or null
                // object fails before the method can run.
                C* object = Cast<C>(self, className);
                // Binds the object to the member pointer so that Applier can call it like a free
                // function. decltype(auto) keeps a reference result a reference instead of copying
                // it here.
                auto call = [object, method](auto&&... a) -> decltype(auto) {
                    return (object->*method)(std::forward<decltype(a)>(a)...);
                };
                return detail::Applier<Result, std::tuple<A...>>::Apply(call, args, runtime);
            });
        return *this;
    }

    // Both StaticField overloads end here. The Java type comes from the getter's result alone; the
    // setter has already been wrapped to match it.
    template <class G>
    HostClass& AddStaticField(std::string name, G getter,
                              std::function<void(const JavaValue&, const RuntimePtr&)> set) {
        FieldBinding field;
        field.name = std::move(name);
        field.type = JavaTraits<detail::Plain<typename detail::CallableTraits<G>::Result>>::type;
        field.isStatic = true;
        field.get = [getter = std::move(getter)](JavaInstance*) { return ToJava(getter()); };
        field.set = std::move(set);
        _fields.push_back(std::move(field));
        return *this;
    }

    // Appends without looking for duplicates. If two entries have the same name, types and static
    // flag, the earlier one is found and the later one is never reached.
    void Add(std::string name, std::vector<JavaType> params, JavaType result, bool isStatic, Invoker invoke);

    std::string _name;
    std::vector<Member> _members;
    std::vector<FieldBinding> _fields;
};

}  // namespace engine::java
