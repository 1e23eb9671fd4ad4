// Identity and display name of a C++ type, as the container keys its registrations by type.
// Any thread: both are immutable once made.
#pragma once

#include <string>
#include <typeinfo>

namespace corvalin {

// One address per type, equal across translation units; cheaper to compare than type_info.
using TypeKey = const void*;

namespace detail {
template <typename T>
inline constexpr char typeKeyTag = 0;
}  // namespace detail

template <typename T>
constexpr TypeKey TypeKeyOf() {
    return &detail::typeKeyTag<T>;
}

// The type's name without its namespaces or enclosing classes ("corvalin::IFetcher" -> "IFetcher"),
// as error texts name a key type. Template arguments are kept as written.
std::string SimpleTypeName(const std::type_info& type);

template <typename T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace corvalin
