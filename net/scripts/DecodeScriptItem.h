// A script's source with the name of its decoding function. Nothing uses it. Any thread.
#pragma once

#include <string>

namespace corvalin {

struct DecodeScriptItem {
    std::string JavaScript;
    std::string DecodedFunctionName;
};

}  // namespace corvalin
