/*
 * Makes readable type names from run-time type information: FullTypeName demangles and puts dots
 * for "::", and ShortTypeName cuts its result down to the last part.
 */
#include "core/util/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace corvalin {
namespace {

std::string Demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    // If demangling fails, the raw name from type_info is used instead.
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    std::string name = Demangled(type);
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

// Dots inside template arguments do not move start: for "ns.Box<ns.Item>" it stays at 3, the '<'
// is at 6, and the result is "Box".
std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    // The last part outside any template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        if (full[i] == '.' && depth == 0) start = i + 1;
    }
    std::size_t end = full.find('<', start);
    return full.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace corvalin
