// The fetcher scripts by id ("Youtube:streams", "Vimeo:list", ...). Read by the video sources on
// the main thread and on worker tasks once start-up has loaded the scripts.
#pragma once

#include <string>

#include "net/scripts/ScriptCommand.h"

namespace corvalin {

class IRemoteScriptLoader {
public:
    virtual ~IRemoteScriptLoader() = default;
    // The script of that id with the entry function "execute"; engine::KeyNotFoundException for an
    // id the store does not hold.
    virtual ScriptCommand GetScriptForSource(const std::string& id) const = 0;
};

}  // namespace corvalin
