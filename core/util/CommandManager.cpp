/*
 * Keeps commands in a vector whose back is the top, running Do on push and Undo on pop.
 */
#include "core/util/CommandManager.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

void CommandManager::Push(std::shared_ptr<ICommand> command) {
    // Taken before the move below empties the parameter.
    ICommand* pushed = command.get();
    _commandStack.push_back(std::move(command));
    // A null command is still stored and counted; it just has nothing to run.
    if (pushed) pushed->Do();
}

std::shared_ptr<ICommand> CommandManager::Pop() {
    RequireNotEmpty();
    // Moved out first, so the command outlives its stack entry while Undo runs.
    std::shared_ptr<ICommand> command = std::move(_commandStack.back());
    _commandStack.pop_back();
    if (command) command->Undo();
    return command;
}

const std::shared_ptr<ICommand>& CommandManager::Peek() const {
    RequireNotEmpty();
    // The reference points into the vector, so a later push or pop may invalidate it.
    return _commandStack.back();
}

bool CommandManager::Contains(const std::shared_ptr<ICommand>& command) const {
    return Contains(command.get());
}

bool CommandManager::Contains(const ICommand* command) const {
    return std::any_of(_commandStack.begin(), _commandStack.end(),
                       [command](const std::shared_ptr<ICommand>& entry) { return entry.get() == command; });
}

void CommandManager::RequireNotEmpty() const {
    if (_commandStack.empty()) throw engine::InvalidOperationException("Stack empty.");
}

}  // namespace corvalin
