// A command made of two handlers over one context. The context is held by value: a plain record
// (the profile window's panel links) is copied in at construction and handed to each handler as a
// copy; a pointer or shared_ptr context is shared with whoever else holds it. Either handler may be
// empty, and then its step does nothing. Main thread only.
#pragma once

#include <functional>
#include <utility>

#include "core/util/ICommand.h"

namespace corvalin {

template <typename TContext>
class BasicCommand : public ICommand {
public:
    using Action = std::function<void(TContext)>;

    BasicCommand(TContext context, Action doAction, Action undoAction)
        : _context(std::move(context)), _do(std::move(doAction)), _undo(std::move(undoAction)) {}

    void Do() override {
        if (_do) _do(_context);
    }
    void Undo() override {
        if (_undo) _undo(_context);
    }

private:
    TContext _context;
    Action _do;
    Action _undo;
};

}  // namespace corvalin
