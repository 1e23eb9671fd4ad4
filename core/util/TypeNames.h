// Type names as the app shows them: the full name is the qualified C++ name with "." between the
// namespaces ("corvalin.LoadingImages"), the short name its last part ("LoadingImages").
// Any thread.
#pragma once

#include <string>
#include <typeinfo>

namespace corvalin {

std::string FullTypeName(const std::type_info& type);
std::string ShortTypeName(const std::type_info& type);

template <typename T>
const std::string& FullTypeName() {
    static const std::string name = FullTypeName(typeid(T));
    return name;
}

template <typename T>
const std::string& ShortTypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace corvalin
