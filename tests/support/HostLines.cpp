/*
 * Splits the output at newlines, cuts the twelve-character time stamp off each line and keeps the
 * rest when it begins with a wanted prefix.
 */
#include "tests/support/HostLines.h"

#include <sstream>

namespace testsupport {

std::vector<std::string> HostLines(const std::string& output, std::initializer_list<const char*> prefixes) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // "[   12.345] " before each line.
        std::string what = line.size() > 12 ? line.substr(12) : line;
        for (const char* prefix : prefixes) {
            if (what.rfind(prefix, 0) == 0) {
                lines.push_back(what);
                // Without this break, a line matching two prefixes would be listed twice.
                break;
            }
        }
    }
    return lines;
}

}  // namespace testsupport
