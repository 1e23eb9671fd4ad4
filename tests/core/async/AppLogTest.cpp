/*
 * Checks the app log from both ends: what a listener receives after level filtering, and what
 * reaches the log file when several threads write at once. Its configuration is process-wide, so
 * each test puts a file-less one back when it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/async/AppLog.h"
#include "tests/support/NetTestSupport.h"

using corvalin::AppLog;
using corvalin::AppLogLevel;

namespace {

class AppLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppLog::Configure({"", AppLogLevel::Info, false});
        AppLog::SetListener([this](AppLogLevel level, const std::string& tag, const std::string& message) {
            lines.push_back(std::to_string(static_cast<int>(level)) + " " + tag + ": " + message);
        });
    }
    void TearDown() override {
        // The listener captures this fixture, so it is removed before the fixture is destroyed.
        AppLog::SetListener(nullptr);
        AppLog::Configure({"", AppLogLevel::Debug, true});
    }
    std::vector<std::string> lines;
};

TEST_F(AppLogTest, WritesAtOrAboveTheLevelAndToleratesNullTexts) {
    AppLog::d("Tag", "hidden");
    AppLog::i("Tag", "shown");
    AppLog::w("Tag", "warned");
    // Null texts arrive as empty ones, which leaves "3 : " with the level alone.
    AppLog::e(static_cast<const char*>(nullptr), static_cast<const char*>(nullptr));
    EXPECT_EQ(lines, (std::vector<std::string>{"1 Tag: shown", "2 Tag: warned", "3 : "}));
}

TEST(AppLogFileTest, LinesFromManyThreadsReachTheFileWhole) {
    testsupport::TempFolder temp;
    std::string folder = temp.path();
    AppLog::Configure({folder, AppLogLevel::Debug, false});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each thread writes one repeated letter, 'a' to 'd', so a line mixed from two threads
        // would show.
        threads.emplace_back([t] {
            for (int n = 0; n < 200; ++n) AppLog::i("T" + std::to_string(t), std::string(40, 'a' + t));
        });
    }
    // All writers finish before the file is closed and counted: 4 threads times 200 lines is 800.
    for (auto& thread : threads) thread.join();
    AppLog::Configure({"", AppLogLevel::Debug, true});  // closes the file

    std::ifstream in(folder + "/logs/app.log");
    int count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        // The last ": " is taken because the text before the message may hold colons too.
        auto colon = line.rfind(": ");
        ASSERT_NE(colon, std::string::npos) << line;
        std::string body = line.substr(colon + 2);
        ASSERT_EQ(body.size(), 40u) << line;
        EXPECT_EQ(body, std::string(40, body[0])) << line;
    }
    EXPECT_EQ(count, 800);
}

}  // namespace
