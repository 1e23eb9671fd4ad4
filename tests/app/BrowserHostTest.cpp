#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HostLines.h"
#include "tests/support/NetTestSupport.h"

namespace {

class BrowserHostTest : public corvalin::testing::EngineTest {
protected:
    std::string RunHost(const std::string& dataDir, const std::string& lines) {
        std::ostringstream out;
        corvalin::host::DesktopHost host(corvalin::host::HostOptions{dataDir, ""}, out);
        std::istringstream script(lines);
        EXPECT_EQ(host.Run(script), 0);
        return out.str();
    }
    // The addresses of a "tabs: " line, in the list's order.
    static std::vector<std::string> Addresses(const std::string& line) {
        std::vector<std::string> addresses;
        for (std::size_t at = line.find("http://"); at != std::string::npos; at = line.find("http://", at + 1)) {
            addresses.push_back(line.substr(at, line.find_first_of(" ,", at) - at));
        }
        return addresses;
    }
};

TEST_F(BrowserHostTest, TheTabsOfARunAreReadBackByTheNext) {
    testsupport::TempFolder data;
    const std::string first = RunHost(data.path(),
                                      "wait 3\nbrowser\nwait 1.5\nbrowser link 1\nwait 1\nbrowser newtab\nwait 1\n"
                                      "browser link 1\nwait 1\nbrowser back\nwait 1\nquit\n");
    const std::vector<std::string> tabs = testsupport::HostLines(first, {"tabs: "});
    ASSERT_FALSE(tabs.empty()) << first;
    EXPECT_NE(tabs.back().find("[1] Second page http://"), std::string::npos) << first;
    EXPECT_NE(tabs.back().find("[2] Start page http://"), std::string::npos) << first;
    EXPECT_NE(tabs.back().find("/static/web/start.html *"), std::string::npos) << first;
    EXPECT_FALSE(testsupport::HostLines(first, {"browser progress 100"}).empty()) << first;
    EXPECT_FALSE(testsupport::HostLines(first, {"browser title: Second page"}).empty()) << first;

    // A second launch: a fresh engine and container, the same data folder.
    TearDown();
    SetUp();
    const std::string second = RunHost(data.path(), "wait 3\nbrowser\nwait 1.5\nquit\n");
    const std::vector<std::string> readBack = testsupport::HostLines(second, {"tabs: "});
    ASSERT_FALSE(readBack.empty()) << second;
    // The addresses only: the first run's server is gone, so a tab's page may already have been
    // reloaded as an error page (its title changed) by the time the list is printed.
    EXPECT_EQ(Addresses(readBack.front()), Addresses(tabs.back())) << second;
    EXPECT_EQ(Addresses(tabs.back()).size(), 2u) << first;
}

}  // namespace
