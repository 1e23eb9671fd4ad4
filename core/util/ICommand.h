// Something that can be done and undone: the entries of CommandManager's stack. Main thread only.
#pragma once

namespace corvalin {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Do() = 0;
    virtual void Undo() = 0;
};

}  // namespace corvalin
