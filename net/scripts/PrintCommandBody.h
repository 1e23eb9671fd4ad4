// The body of a "print" command: {"text": ...}. Any thread: a plain value.
#pragma once

#include <optional>
#include <string>

#include "engine/json/JsonMapper.h"

namespace corvalin {

struct PrintCommandBody {
    std::optional<std::string> Text;

    static void DescribeJson(engine::JsonProperties<PrintCommandBody>& p) {
        p.Name("PrintCommandBody").Property("text", &PrintCommandBody::Text);
    }
};

}  // namespace corvalin
