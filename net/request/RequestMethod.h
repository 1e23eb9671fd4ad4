// The HTTP methods of the maker's API requests and their wire names. Any thread (plain values).
#pragma once

#include <string>

// The resolver's compatibility header (<arpa/nameser_compat.h>, pulled in by <resolv.h>) defines
// DELETE as a macro; in code that includes both, the method's name wins.
#ifdef DELETE
#undef DELETE
#endif

namespace corvalin {

enum class RequestMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3, HEAD = 4 };

// "GET", "POST", ...; throws engine::ArgumentOutOfRangeException naming "method" for any other value.
std::string RequestMethodName(RequestMethod method);

}  // namespace corvalin
