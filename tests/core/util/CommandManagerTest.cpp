/*
 * Drives a stack of commands in which pushing runs a command's first handler and popping runs its
 * second. Most tests use commands that write to a journal, so the order of the handler calls can
 * be compared as a list. The others pin when the stack changes relative to the handler, how
 * commands are compared, and what happens with missing handlers, an empty stack or a handler that
 * throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/async/Make.h"
#include "core/util/CommandManager.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

// What the profile window keeps per tab: a plain record, copied into its command.
struct TabContext {
    std::string name;
    // A pointer, so that each copy of the record writes to the same journal. The test owns the
    // journal, which must outlive the command.
    std::vector<std::string>* journal;
};

// The first handler is run by Push, the second by Pop.
std::shared_ptr<BasicCommand<TabContext>> Tab(const std::string& name, std::vector<std::string>& journal) {
    return Make::Command<TabContext>(
        {name, &journal}, [](TabContext c) { c.journal->push_back("show " + c.name); },
        [](TabContext c) { c.journal->push_back("hide " + c.name); });
}

TEST(CommandManagerTest, PushDoesAndPopUndoesFromTheMostRecent) {
    std::vector<std::string> journal;
    CommandManager manager;
    auto feed = Tab("feed", journal);
    auto circles = Tab("circles", journal);
    manager.Push(feed);
    manager.Push(circles);
    EXPECT_EQ(manager.Count(), 2);
    EXPECT_EQ(manager.Peek(), circles);
    EXPECT_EQ(manager.Pop(), circles);
    EXPECT_EQ(manager.Pop(), feed);
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"show feed", "show circles", "hide circles", "hide feed"}));
}

TEST(CommandManagerTest, TheStackChangesBeforeTheHandlerRuns) {
    CommandManager manager;
    std::vector<bool> seen;
    std::shared_ptr<ICommand> self;
    // Both handlers capture self by reference, so it may be filled in after the command is made
    // but must be set before Push. They see true, then false: the entry is added before the first
    // handler runs and removed before the second.
    auto command = Make::Command<CommandManager*>(
        &manager, [&](CommandManager* m) { seen.push_back(m->Contains(self)); },
        [&](CommandManager* m) { seen.push_back(m->Contains(self)); });
    self = command;
    manager.Push(command);
    manager.Pop();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(CommandManagerTest, ContainsIsByIdentityAndOneCommandMayBePushedTwice) {
    std::vector<std::string> journal;
    CommandManager manager;
    auto feed = Tab("feed", journal);
    manager.Push(feed);
    EXPECT_TRUE(manager.Contains(feed));
    // A second command with the same name and journal does not count as contained; the object
    // itself is compared.
    EXPECT_FALSE(manager.Contains(Tab("feed", journal)));
    manager.Push(feed);
    EXPECT_EQ(manager.Count(), 2);
    // Removes one of the two entries, so the command is still contained.
    manager.Pop();
    EXPECT_TRUE(manager.Contains(feed));
}

TEST(CommandManagerTest, ACommandWithoutActionsChangesOnlyTheStack) {
    CommandManager manager;
    auto empty = Make::Command<int>(7, nullptr, nullptr);
    manager.Push(empty);
    EXPECT_EQ(manager.Pop(), empty);
    EXPECT_EQ(manager.Count(), 0);
}

TEST(CommandManagerTest, PopAndPeekOnAnEmptyStackAreInvalidOperations) {
    CommandManager manager;
    EXPECT_THROW(manager.Pop(), engine::InvalidOperationException);
    EXPECT_THROW(manager.Peek(), engine::InvalidOperationException);
}

TEST(CommandManagerTest, AThrowingHandlerReachesTheCallerWithTheStackChanged) {
    CommandManager manager;
    auto failing = Make::Command<int>(
        1, [](int) { throw std::runtime_error("do failed"); }, [](int) { throw std::runtime_error("undo failed"); });
    EXPECT_THROW(manager.Push(failing), std::runtime_error);
    // A failed Push is not rolled back: the command stays on the stack until it is popped. A
    // failed Pop has likewise already removed it.
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_THROW(manager.Pop(), std::runtime_error);
    EXPECT_EQ(manager.Count(), 0);
}

}  // namespace
}  // namespace corvalin
