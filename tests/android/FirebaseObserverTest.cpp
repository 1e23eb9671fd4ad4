/*
 * Drives the Firebase observer by Java method name through JavaObject and checks which callbacks
 * it makes on recording proxies. Values enter through device.Firebase(), either held before
 * Initialize or pushed later, and leave as listener calls for the parameter each listener names.
 * Initialize is the turning point: a listener added earlier hears nothing until then. Callbacks
 * come on another thread, so the tests use WaitForCalls for a call they expect and WaitIdle before
 * they check that no other call came.
 */
#include <gtest/gtest.h>

#include "android/Device.h"
#include "engine/java/JavaObject.h"
#include "tests/android/StandInTestSupport.h"

namespace android_side {
namespace {

using engine::java::JavaObject;
using testing::RecordingProxy;

class Listener : public RecordingProxy {
public:
    explicit Listener(std::string parameter)
        : RecordingProxy(FirebaseObserver::kListenerInterface), _parameter(std::move(parameter)) {
        // AddListener receives only the proxy, so this callback is how the observer learns which
        // parameter the listener wants.
        On("GetParameterName", [this] { return _parameter; });
        On("OnValueFetch", [this](std::string value) { Record(_parameter + "=" + value); });
    }

private:
    std::string _parameter;
};

class DefaultsHandler : public RecordingProxy {
public:
    DefaultsHandler() : RecordingProxy(FirebaseObserver::kDefaultsHandlerInterface) {
        On("NeedLoadDefaultConfig", [this] { Record("defaults"); });
    }
};

class FirebaseObserverTest : public ::testing::Test {
protected:
    void SetUp() override { engine::MarkMainThread(); }
    Device device;
};

TEST_F(FirebaseObserverTest, InitializeAsksForDefaultsThenDeliversHeldValuesOnItsOwnThread) {
    device.Firebase().SetRemoteValue("money_enabled", "true");
    device.Firebase().SetRemoteValue("other", "1");
    auto listener = std::make_shared<Listener>("money_enabled");
    auto handler = std::make_shared<DefaultsHandler>();

    JavaObject observer(FirebaseObserver::kClassName);
    observer.Call("AddListener", listener);
    EXPECT_EQ(listener->Count(), 0u);  // nothing before Initialize
    observer.Call("Initialize", handler);

    ASSERT_TRUE(listener->WaitForCalls(1));
    // WaitForCalls(1) can return while work is still queued. Waiting for idle gives a stray
    // "other=1" the time to show up before the exact comparisons.
    device.Firebase().WaitIdle();
    EXPECT_EQ(handler->Calls(), std::vector<std::string>{"defaults"});
    EXPECT_EQ(listener->Calls(), std::vector<std::string>{"money_enabled=true"});  // only its parameter
    EXPECT_TRUE(listener->AllOffMainThread());
    EXPECT_TRUE(handler->AllOffMainThread());
    EXPECT_EQ(device.Firebase().InitializeCalls(), 1);
}

TEST_F(FirebaseObserverTest, PushedValuesReachWatchersUntilTheyStopListening) {
    auto listener = std::make_shared<Listener>("money_enabled");
    JavaObject observer(FirebaseObserver::kClassName);
    observer.Call("AddListener", listener);
    observer.Call("Initialize", std::make_shared<DefaultsHandler>());

    // The capitals matter: the value must arrive as the text that was pushed, not turned into a
    // boolean and back.
    device.Firebase().PushValue("money_enabled", "FALSE");
    device.Firebase().PushValue("unrelated", "x");
    device.Firebase().WaitIdle();
    EXPECT_EQ(listener->Calls(), std::vector<std::string>{"money_enabled=FALSE"});

    // A listener added after a value is known gets it at once.
    auto late = std::make_shared<Listener>("money_enabled");
    observer.Call("AddListener", late);
    ASSERT_TRUE(late->WaitForCalls(1));
    EXPECT_EQ(late->Calls(), std::vector<std::string>{"money_enabled=FALSE"});

    observer.Call("StopListenParameter", "money_enabled");
    // The value differs from the last one, so a watcher that was still registered would have a
    // change to report; the count has to stay at 1.
    device.Firebase().PushValue("money_enabled", "true");
    device.Firebase().WaitIdle();
    EXPECT_EQ(listener->Count(), 1u);
    EXPECT_EQ(device.Firebase().StopListenCalls(), 1);
}

TEST_F(FirebaseObserverTest, WithoutAutomaticDeliveryOnlyTheTestFaceDelivers) {
    // With this off, Initialize does not ask for the defaults, so the count stays 0 until
    // RequestDefaults triggers the question by hand.
    device.Firebase().SetDeliverOnInitialize(false);
    auto handler = std::make_shared<DefaultsHandler>();
    JavaObject observer(FirebaseObserver::kClassName);
    observer.Call("Initialize", handler);
    device.Firebase().WaitIdle();
    EXPECT_EQ(handler->Count(), 0u);
    device.Firebase().RequestDefaults();
    ASSERT_TRUE(handler->WaitForCalls(1));
    // Releasing the observer joins its thread; nothing arrives afterwards.
    observer.Dispose();
    EXPECT_EQ(device.Runtime()->LiveObjects(FirebaseObserver::kClassName), 0u);
    device.Firebase().RequestDefaults();
    EXPECT_EQ(handler->Count(), 1u);
}

}  // namespace
}  // namespace android_side
