// The one percent-encoding of the system's addresses (RFC 3986, UTF-8 bytes, "%" + two upper-case hex
// digits). Every client puts ids into paths and values into hand-built queries through it, so that no
// outside text can add a path step, a parameter or a fragment. Pure functions, any thread.
#pragma once

#include <string>
#include <string_view>

namespace corvalin::Networking {

class PercentEncoding {
public:
    // One path segment: pchar kept (unreserved, sub-delims, ":" and "@"); "/", "?", "#", "%", blanks and
    // everything else encoded. A "." or ".." segment is encoded whole, so it never becomes a path step.
    static std::string Segment(std::string_view text);
    // A query name or value: what a query may hold as is, less what would end a value or a pair ("&",
    // "=", "+" read as a blank, "#"); "/", "?", ":" and "@" stay.
    static std::string QueryComponent(std::string_view text);
    static void AppendQueryComponent(std::string& out, std::string_view text);
    // The strict form: only A-Z a-z 0-9 - . _ ~ stay, a blank is "%20".
    static std::string Unreserved(std::string_view text);
};

}  // namespace corvalin::Networking
