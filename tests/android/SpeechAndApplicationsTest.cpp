/*
 * Drives speech recognition and the application list through their Java objects, with listeners
 * that record each callback as a string. Both services answer from another thread, so a test
 * starts the work, waits with WaitIdle or WaitForCalls, and only then reads what was recorded.
 * Queued speech scripts and the installed applications are set on the Device beforehand. A
 * listener's record keeps growing during a test, so later checks skip earlier entries or wait for
 * a running total.
 */
#include <gtest/gtest.h>

#include "android/Device.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "tests/android/StandInTestSupport.h"

namespace android_side {
namespace {

using engine::java::JavaObject;
using testing::RecordingProxy;
using Bytes = std::vector<std::uint8_t>;

// Flattens each callback and its argument into one string, so a single vector comparison checks
// order and values together.
class SpeechListener : public RecordingProxy {
public:
    SpeechListener() : RecordingProxy(SpeechRecognition::kListenerInterface) {
        On("onReadyForSpeech", [this] { Record("ready"); });
        On("onBeginningOfSpeech", [this] { Record("begin"); });
        // The cast drops any fraction, so 3.0 is recorded as "rms 3"; scripts with fractional
        // levels could not be told apart here.
        On("onRmsChanged", [this](float db) { Record("rms " + std::to_string(static_cast<int>(db))); });
        On("onEndOfSpeech", [this] { Record("end"); });
        On("onResultReceived", [this](std::string text) { Record("result " + text); });
        On("onError", [this](std::int32_t code) { Record("error " + std::to_string(code)); });
    }
};

class StandInsTest : public ::testing::Test {
protected:
    // Marks the thread running the test as the main one, which the AllOffMainThread checks rely
    // on.
    void SetUp() override { engine::MarkMainThread(); }
    Device device;
};

TEST_F(StandInsTest, SpeechPlaysTheQueuedScriptsOnItsOwnThread) {
    auto listener = std::make_shared<SpeechListener>();
    JavaObject recognizer(SpeechRecognition::kClassName, listener);
    // Scripts are used up in queue order, one per start: the first start plays the result, the
    // second the error.
    device.Speech().QueueResult("hello world", {3.0f, 7.0f});
    device.Speech().QueueError(7);

    recognizer.Call("startListening");
    // Without this wait the comparison could see only part of the session.
    device.Speech().WaitIdle();
    EXPECT_EQ(listener->Calls(),
              (std::vector<std::string>{"ready", "begin", "rms 3", "rms 7", "end", "result hello world"}));
    recognizer.Call("startListening");
    recognizer.Call("startListening");  // nothing was queued any more: nobody speaks
    device.Speech().WaitIdle();
    auto calls = listener->Calls();
    // Skips the six entries of the first session, already checked above.
    std::vector<std::string> rest(calls.begin() + 6, calls.end());
    // The second start may overlap the first one still running (busy, 8) or follow it (timeout, 6).
    ASSERT_GE(rest.size(), 3u);
    EXPECT_EQ(rest[0], "ready");
    EXPECT_EQ(rest[1], "error 7");
    // If the third start was refused as busy, "error 8" is the last entry and the rest is exactly
    // three long. Otherwise a new session opens with "ready".
    EXPECT_TRUE(rest[2] == "error 8" || rest[2] == "ready") << rest[2];
    EXPECT_TRUE(listener->AllOffMainThread());
    // A start refused as busy still counts.
    EXPECT_EQ(device.Speech().StartCalls(), 3);
}

TEST_F(StandInsTest, SpeechWithoutListenerIsAJavaError) {
    // A default-constructed JavaObject stands for null, and the constructor rejects it at once
    // rather than at the first callback.
    EXPECT_THROW(JavaObject(SpeechRecognition::kClassName, JavaObject()), engine::java::JavaException);
}

// The callback carries no data: it only signals that a list is ready, which the test then fetches
// with the matching getResultArray method.
class ResultListener : public RecordingProxy {
public:
    ResultListener() : RecordingProxy(ApplicationManagerWrapperObject::kListenerInterface) {
        On("onResult", [this] { Record("onResult"); });
    }
};

// The AppItemList bytes as (package, isAdded) pairs, enough to check the lists.
std::vector<std::pair<std::string, bool>> ReadItems(const Bytes& bytes) {
    std::vector<std::pair<std::string, bool>> items;
    const AppItemList list = corvalin::proto::Parse<AppItemList>(bytes);
    for (const AppItem& item : list.list()) {
        items.emplace_back(item.packagename(), item.isadded());
    }
    return items;
}

TEST_F(StandInsTest, ApplicationManagerListsVrApplicationsAndTheUsersAdditions) {
    device.Applications().SetInstalled({{"com.game.vr", "VR Game", "/icons/vr.png"},
                                        {"com.mail", "Mail", ""},
                                        {"com.corvalin.ovlo", "Ovlo", ""}});
    JavaObject manager(ApplicationManagerWrapperObject::kClassName);
    // Before any request has finished the result is null, not an empty list.
    EXPECT_EQ(manager.Call<std::optional<Bytes>>("getResultArrayVRApplications"), std::nullopt);

    auto listener = std::make_shared<ResultListener>();
    // The names passed in are candidates: "com.absent" is not installed, so it drops out of the
    // result.
    manager.Call("requestVRApplications", std::vector<std::string>{"com.game.vr", "com.absent"}, listener);
    ASSERT_TRUE(listener->WaitForCalls(1));
    EXPECT_TRUE(listener->AllOffMainThread());
    using Items = std::vector<std::pair<std::string, bool>>;
    EXPECT_EQ(ReadItems(manager.Call<Bytes>("getResultArrayVRApplications")), (Items{{"com.game.vr", false}}));

    manager.Call("addApplication", "com.mail");
    manager.Call("requestApplications", listener);
    // The same listener serves all three requests, so the number is the total so far, not the
    // calls since the last wait.
    ASSERT_TRUE(listener->WaitForCalls(2));
    // The flag differs between the lists. Here it is true for "com.game.vr", which came from the
    // requested names, as well as for the user's addition; in the VR list it is true only for the
    // addition.
    EXPECT_EQ(ReadItems(manager.Call<Bytes>("getResultArrayApplications")),
              (Items{{"com.game.vr", true}, {"com.mail", true}, {"com.corvalin.ovlo", false}}));
    manager.Call("requestVRApplications", nullptr, listener);  // null keeps the server's list
    ASSERT_TRUE(listener->WaitForCalls(3));
    EXPECT_EQ(ReadItems(manager.Call<Bytes>("getResultArrayVRApplications")),
              (Items{{"com.game.vr", false}, {"com.mail", true}}));

    EXPECT_TRUE(manager.Call<bool>("hasOvlo"));
    manager.Call("openOvlo");
    manager.Call("openApplication", "com.game.vr");
    // A failed open throws and leaves no trace, so "com.absent" is missing from Opened below.
    EXPECT_THROW(manager.Call("openApplication", "com.absent"), engine::java::JavaException);
    EXPECT_FALSE(manager.Call<bool>("hasApplication", "com.absent"));
    // Opening the companion has its own counter and does not appear among the opened packages.
    EXPECT_EQ(device.Applications().CompanionOpened(), 1);
    EXPECT_EQ(device.Applications().Opened(), std::vector<std::string>{"com.game.vr"});
}

}  // namespace
}  // namespace android_side
