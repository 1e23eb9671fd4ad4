// A stack of done commands: pushing does a command, popping undoes it. The stack changes before the
// command's handler runs, so during Do the command is already on the stack and during Undo it is no
// longer there; a handler that throws leaves the stack changed and the error goes to the caller.
// Commands are held by shared_ptr and compared by identity; one command may be pushed more than
// once. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/util/ICommand.h"

namespace corvalin {

class CommandManager {
public:
    void Push(std::shared_ptr<ICommand> command);
    // Throws engine::InvalidOperationException on an empty stack (callers test Count first).
    std::shared_ptr<ICommand> Pop();
    const std::shared_ptr<ICommand>& Peek() const;

    int Count() const { return static_cast<int>(_commandStack.size()); }
    bool Contains(const std::shared_ptr<ICommand>& command) const;
    bool Contains(const ICommand* command) const;

private:
    void RequireNotEmpty() const;

    std::vector<std::shared_ptr<ICommand>> _commandStack;  // top at the back
};

}  // namespace corvalin
