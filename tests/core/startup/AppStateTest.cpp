/*
 * Checks how AppState's work-offline flag follows the simulated network while the checker runs.
 * The flag is static, so it is reset before and after a test, and time passes only by stepping
 * frames.
 */
#include <gtest/gtest.h>

#include "android/Device.h"
#include "core/async/AsyncManager.h"
#include "core/startup/AppState.h"
#include "tests/support/EngineFixture.h"

using corvalin::AppState;

namespace {

class AppStateTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AppState::ResetForTests();
        corvalin::AsyncManager::Create();
    }
    void TearDown() override {
        AppState::ResetForTests();
        EngineTest::TearDown();
    }
    android_side::Device device;
};

TEST_F(AppStateTest, TheCheckerClearsWorkOfflineAfterTwoSecondsWhenConnected) {
    device.Network().SetConnected(true);
    AppState::SetWorkOffline(true);  // as after a failed login
    AppState::StartWorkOfflineChecker();
    Frames(119);  // 1.983 s
    EXPECT_TRUE(AppState::WorkOffline());
    // Frame 121 lies at about 2.017 s, just past the two-second mark.
    Frames(2);
    EXPECT_FALSE(AppState::WorkOffline());

    device.Network().SetConnected(false);
    Frames(120);
    EXPECT_TRUE(AppState::WorkOffline());
    EXPECT_FALSE(AppState::CheckConnectivityImmediate());
}

TEST_F(AppStateTest, WithoutNetworkStateAccessTheCheckerEndsAtOnce) {
    device.Network().SetAccessGranted(false);
    device.Network().SetConnected(false);
    AppState::StartWorkOfflineChecker();
    // Counted after the start, so a check made by the start itself does not matter; the 300
    // frames, about five seconds, must add none.
    int checksBefore = device.Network().ConnectivityChecks();
    Frames(300);
    EXPECT_FALSE(AppState::WorkOffline());
    EXPECT_EQ(device.Network().ConnectivityChecks(), checksBefore);
}

}  // namespace
