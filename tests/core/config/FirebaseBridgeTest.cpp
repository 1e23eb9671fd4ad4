#include <gtest/gtest.h>

#include "android/Device.h"
#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/ConfigurationListener.h"
#include "core/config/DefaultConfigLoaderHandler.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/config/FirebaseObserver.h"
#include "core/events/EventPipe.h"
#include "tests/support/EngineFixture.h"

using namespace corvalin;

namespace {

// Registration passes a plain this pointer, so the destructor has to unregister before the object
// goes away. Each event is kept as "name=value".
class EventLog : public IEventHandler<FirebaseEvent> {
public:
    EventLog() { EventPipe::Register<FirebaseEvent>(this); }
    ~EventLog() override { EventPipe::Unregister<FirebaseEvent>(this); }
    void OnEvent(FirebaseEvent e) override { events.push_back(e.Name + "=" + e.Value); }
    std::vector<std::string> events;
};

class FirebaseBridgeTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FirebaseObserver::ResetForTests();
        AsyncManager::Create();
        AppLog::SetListener([this](AppLogLevel, const std::string& tag, const std::string& m) {
            appLog.push_back(tag + ": " + m);
        });
    }
    void TearDown() override {
        AppLog::SetListener(nullptr);
        FirebaseObserver::ResetForTests();
        EngineTest::TearDown();
    }
    // Lets the stand-in's thread finish, then runs a frame so the queued work reaches the main thread.
    void Settle() {
        device.Firebase().WaitIdle();
        Frames(1);
    }
    android_side::Device device;
    std::vector<std::string> appLog;
};

TEST_F(FirebaseBridgeTest, DefaultsThenFetchedValuesReachTheBusInOrderOnTheNextFrame) {
    // Turns off delivery during Initialize, so the case itself decides when the defaults arrive.
    device.Firebase().SetDeliverOnInitialize(false);
    EventLog log;  // registered first, so it hears each event after the bridge's listeners
    FirebaseObserver::Initialize();
    // Initialize alone is not enough: the flag turns true once the defaults have been delivered in
    // a frame.
    EXPECT_FALSE(FirebaseObserver::IsInitialized());

    device.Firebase().RequestDefaults();
    device.Firebase().WaitIdle();
    EXPECT_TRUE(log.events.empty()) << "nothing reaches the bus on the Java thread";
    Frames(1);
    EXPECT_EQ(log.events, (std::vector<std::string>{"money_enabled=true"}));
    EXPECT_TRUE(FirebaseObserver::IsInitialized());
    EXPECT_TRUE(FireBaseConfiguration::IsMoneyEnabled());

    // Case and surrounding blanks are ignored, so " True " counts as true, while "yes" is a word
    // other than true and gives false.
    const std::pair<const char*, bool> values[] = {{"FALSE", false}, {" True ", true}, {"yes", false}};
    for (const auto& [value, enabled] : values) {
        device.Firebase().PushValue("money_enabled", value);
        Settle();
        EXPECT_EQ(FireBaseConfiguration::IsMoneyEnabled(), enabled) << value;
    }
    // One event from the defaults plus one for each of the three pushed values.
    EXPECT_EQ(log.events.size(), 4u);
}

TEST_F(FirebaseBridgeTest, ASecondInitializeMakesNoSecondObserver) {
    FirebaseObserver::Initialize();
    FirebaseObserver* first = FirebaseObserver::instance();
    FirebaseObserver::Initialize();
    EXPECT_EQ(FirebaseObserver::instance(), first);
    Settle();
    // The second call must not reach the device either, or each value would be delivered twice.
    EXPECT_EQ(device.Firebase().InitializeCalls(), 1);
    EXPECT_EQ(device.Firebase().AddListenerCalls(), 1);
}

TEST_F(FirebaseBridgeTest, DefaultsStopAtTheFirstBadEntryAndKeepWhatWasRead) {
    // The repeated key in the second entry stops the reading. The first value stays "true" and the
    // entry named later is not reached, leaving one pair.
    DefaultConfigLoaderHandler handler(
        "<defaultsMap><entry><key>money_enabled</key><value>true</value></entry>"
        "<entry><key>money_enabled</key><value>false</value></entry>"
        "<entry><key>later</key><value>1</value></entry></defaultsMap>");
    ASSERT_EQ(handler.defaultConfig().size(), 1u);
    EXPECT_EQ(handler.defaultConfig()[0].second, "true");
    ASSERT_EQ(appLog.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(appLog[0].rfind("DefaultConfigLoaderHandler: [LoadXml] Exception :", 0), 0u) << appLog[0];

    DefaultConfigLoaderHandler fromResource;
    ASSERT_FALSE(fromResource.defaultConfig().empty());
    EXPECT_EQ(fromResource.defaultConfig()[0].first, "money_enabled");
}

}  // namespace
