/*
 * Builds the failed outcome of a run, refusing an absent script source; an empty source or message
 * is accepted.
 */
#include "net/scripts/ScriptExecResult.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

ErrorExecResult::ErrorExecResult(std::optional<std::string> failedCommand, std::string errorMessage)
    : _errorMessage(std::move(errorMessage)) {
    if (!failedCommand) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: failedCommand");
    _failedCommand = std::move(*failedCommand);
}

}  // namespace corvalin
