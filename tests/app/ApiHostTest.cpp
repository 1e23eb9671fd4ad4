#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/ApiDemo.h"
#include "app/DesktopHost.h"
#include "app/HostScript.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace {

class ApiHostTest : public corvalin::testing::EngineTest {};

TEST_F(ApiHostTest, ApiCommandsPrintWhatTheClientsGot) {
    std::ostringstream out;
    {
        testsupport::TempFolder temp;
        corvalin::host::DesktopHost host({temp.path(), ""}, out);
        std::istringstream script("frames 2\napi zolt\nwait 1\napi decks\nwait 1\napi nothing\nquit\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    std::string text = out.str();
    for (const char* expected : {"api zolt: 10 items, 3 pages", "api zolt:   Zolt video 1 [youtube:zt01]",
                                 "api decks: 3 decks", "api decks:   Top stories (2 sources, owner Ada L.)",
                                 "api: no client named 'nothing' (known: decks, zolt)"}) {
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    EXPECT_EQ(text.find("Bearer"), std::string::npos);
}

TEST(ApiHostScriptTest, ApiTakesOneName) {
    auto command = corvalin::host::HostScript::ParseLine("api zolt # the ranked list", 3);
    ASSERT_TRUE(command);
    EXPECT_EQ(command->kind, corvalin::host::CommandKind::Api);
    EXPECT_EQ(command->text, "zolt");
    EXPECT_THROW(corvalin::host::HostScript::ParseLine("api", 1), std::invalid_argument);
    EXPECT_THROW(corvalin::host::HostScript::ParseLine("api a b", 1), std::invalid_argument);
    EXPECT_EQ(corvalin::host::ApiCommandNames(), (std::vector<std::string>{"decks", "zolt"}));
}

}  // namespace
