// Whether a host name or address stays on this machine: "localhost", "[::1]" or a whole dotted
// address in 127.0.0.0/8 ("127.0.0.1.example.com" is a name like any other). The clients that allow
// plaintext only to the local machine ask it. Any thread: a pure function.
#pragma once

#include <string>

namespace corvalin {

bool IsLoopbackHost(const std::string& host);

}  // namespace corvalin
