// How a key type of the container names the interfaces it implements, so that a lookup of an
// interface that was never registered can be served by the first registered key implementing it.
// C++ cannot list a class's interfaces on its own, so each key type declares them once, in a public
// section of its own body:
//
//     class INetworkingManager : public ILoginManager {
//     public:
//         CORVALIN_INTERFACES(INetworkingManager, ILoginManager);
//         ...
//     };
//
// The interfaces of a listed interface count too (a class listing INetworkingManager also
// implements ILoginManager). Only interfaces are listed, never a plain base class: a base class is
// never served by the fallback. Mistakes fail to compile when the type is registered: a listed type
// that is not an abstract base of the key, the key itself, or a key (or listed interface) that only
// inherits the list of one of its bases instead of declaring its own.
#pragma once

#include <type_traits>

namespace corvalin {

// `Owner` is the declaring type; the rest are the interfaces it implements.
template <typename Owner, typename... InterfaceTypes>
struct InterfaceList {};

#define CORVALIN_INTERFACES(Self, ...) \
    using CorvalinInterfaces = ::corvalin::InterfaceList<Self __VA_OPT__(, ) __VA_ARGS__>

namespace detail {

template <typename T, typename = void>
struct DeclaredInterfaces {
    using type = InterfaceList<T>;
};
template <typename T>
struct DeclaredInterfaces<T, std::void_t<typename T::CorvalinInterfaces>> {
    using type = typename T::CorvalinInterfaces;
};

template <typename List>
struct ListOwner;
template <typename Owner, typename... InterfaceTypes>
struct ListOwner<InterfaceList<Owner, InterfaceTypes...>> {
    using type = Owner;
};

template <typename Key, typename Of, typename Visitor>
void VisitDeclared(Visitor& visit);

template <typename Key, typename I, typename Visitor>
void VisitInterface(Visitor& visit) {
    static_assert(!std::is_same_v<I, Key>, "a type does not list itself among its interfaces");
    static_assert(std::is_base_of_v<I, Key>, "a listed interface must be a base of the type that lists it");
    static_assert(std::is_abstract_v<I>, "only interfaces (abstract classes) are listed, never a plain base class");
    visit.template operator()<I>();
    VisitDeclared<Key, I>(visit);
}

template <typename Key, typename Visitor, typename Owner, typename... InterfaceTypes>
void VisitList(Visitor& visit, InterfaceList<Owner, InterfaceTypes...>*) {
    (VisitInterface<Key, InterfaceTypes>(visit), ...);
}

template <typename Key, typename Of, typename Visitor>
void VisitDeclared(Visitor& visit) {
    using List = typename DeclaredInterfaces<Of>::type;
    static_assert(std::is_same_v<typename ListOwner<List>::type, Of>,
                  "this type inherits the CORVALIN_INTERFACES list of a base class; declare its own, naming "
                  "every interface it implements (CORVALIN_INTERFACES(ThisType, ...))");
    VisitList<Key>(visit, static_cast<List*>(nullptr));
}

// Calls visit.operator()<I>() for every interface Key implements, its listed interfaces' included
// (an interface reachable twice is visited twice).
template <typename Key, typename Visitor>
void VisitInterfaces(Visitor&& visit) {
    VisitDeclared<Key, Key>(visit);
}

}  // namespace detail
}  // namespace corvalin
