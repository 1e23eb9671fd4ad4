// The outcome of one script run: the entry function's result as JSON text with the run's warnings,
// or the failure with the script that failed. Plain values, made on the run's worker task and
// handed to the main thread as they are; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace corvalin {

class ScriptExecResult {
public:
    virtual ~ScriptExecResult() = default;

protected:
    ScriptExecResult() = default;
};

class SuccessExecResult : public ScriptExecResult {
public:
    SuccessExecResult(std::string resultContextJson, std::vector<std::string> warnings)
        : _resultContextJson(std::move(resultContextJson)), _warnings(std::move(warnings)) {}

    const std::string& ResultContextJSON() const { return _resultContextJson; }
    const std::vector<std::string>& Warnings() const { return _warnings; }

private:
    std::string _resultContextJson;
    std::vector<std::string> _warnings;
};

class ErrorExecResult : public ScriptExecResult {
public:
    // Throws engine::ArgumentNullException naming "failedCommand" when the source is absent.
    ErrorExecResult(std::optional<std::string> failedCommand, std::string errorMessage);

    // The source text of the script that failed.
    const std::string& FailedCommand() const { return _failedCommand; }
    const std::string& ErrorMessage() const { return _errorMessage; }

private:
    std::string _failedCommand;
    std::string _errorMessage;
};

}  // namespace corvalin
