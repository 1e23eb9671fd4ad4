// Reading the desktop host's output in tests: its lines without their time stamps.
#pragma once

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// The lines that start, after the stamp, with one of `prefixes`, without the stamp.
inline std::vector<std::string> HostLines(const std::string& text, std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string what = line.size() > 12 ? line.substr(12) : line;
        for (std::string_view prefix : prefixes) {
            if (what.rfind(prefix, 0) == 0) {
                lines.push_back(what);
                break;
            }
        }
    }
    return lines;
}

}  // namespace testsupport
