// Reading the desktop host's output in tests. Any thread.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

// The lines of the host's output without their time stamps, keeping those that begin with one of
// the prefixes, in order.
std::vector<std::string> HostLines(const std::string& output, std::initializer_list<const char*> prefixes);

}  // namespace testsupport
