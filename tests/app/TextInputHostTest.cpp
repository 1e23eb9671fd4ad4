#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/config/Configuration.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class TextInputHostTest : public corvalin::testing::EngineTest {};

// The search button opens the panel on the microphone (the phone has one): a spoken word, then the
// keyboard through the switch, "Hi 2!" through the three layouts, the pinyin "nihao" and its
// candidate 你好; Submit settles the search's request.
TEST_F(TextInputHostTest, SpeakingTypingAndChoosingACandidateFillTheSearchKeyword) {
    std::ostringstream out;
    {
        testsupport::TempFolder data;
        corvalin::host::DesktopHost host({data.path(), ""}, out);
        // Start-up offers the panel its configuration once it registers one; until then the host's
        // test gives it a phone with a microphone.
        host.AddWatcher([](corvalin::host::DesktopHost&) {
            if (engine::GameObject::Find("NavigationRoot") && !corvalin::Container::GetInstance<corvalin::IConfiguration>()) {
                corvalin::Container::RegisterInstance<corvalin::IConfiguration>(
                    std::make_shared<corvalin::Configuration>(nullptr));
            }
        });
        std::istringstream script(
            "wait 1\nlook 45 0\nwait 0.2\ntap\nwait 0.2\nsay Hello\ntype \" Hi 2!\"\ntype \" nihao\"\nchoose 2\n"
            "look 19.8 1.1\nwait 0.2\ntap\nwait 0.5\n");
        ASSERT_EQ(host.Run(script), 0);
    }
    const std::string output = out.str();
    EXPECT_EQ(testsupport::HostLines(output, {"keyboard layout: "}),
              (std::vector<std::string>{"keyboard layout: upper", "keyboard layout: lower", "keyboard layout: special",
                                        "keyboard layout: lower"}))
        << output;
    const std::vector<std::string> fields = testsupport::HostLines(output, {"text field: "});
    ASSERT_FALSE(fields.empty()) << output;
    EXPECT_EQ(fields.front(), "text field: \"|\"");
    EXPECT_NE(std::find(fields.begin(), fields.end(), "text field: \"Hello|\""), fields.end()) << output;
    EXPECT_NE(std::find(fields.begin(), fields.end(), "text field: \"Hello Hi 2|\""), fields.end()) << output;
    EXPECT_EQ(fields.back(), "text field: \"Hello Hi 2! 你好|\"") << output;
    EXPECT_EQ(testsupport::HostLines(output, {"choose "}), (std::vector<std::string>{"choose 2: 你好"})) << output;
    EXPECT_EQ(testsupport::HostLines(output, {"text input result: ", "search keyword: "}),
              (std::vector<std::string>{"text input result: \"Hello Hi 2! 你好\"",
                                        "search keyword: \"Hello Hi 2! 你好\""}))
        << output;
}

}  // namespace
