// The app's Android services: permissions combined from their calls, the volume and the thumbnail
// folder on the phone's stand-ins, and speech recognition over a recogniser the test drives from
// its own thread.
#include <gtest/gtest.h>

#include <thread>

#include "android/Device.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/MainThread.h"
#include "media/android/PermissionsHelper.h"
#include "media/android/SpeechRecognition.h"
#include "media/android/ThumbnailManager.h"
#include "media/android/VolumeManager.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::java::JavaObject;
using Codes = android_side::PermissionsHelper;

class PhoneServicesTest : public testing::EngineTest {
protected:
    // Built with the fixture object before SetUp runs, so each test starts on a phone with its own
    // permissions, counts and volume.
    android_side::Device device;
};

TEST_F(PhoneServicesTest, EnsurePermissionCallsOncePerFlagAndAndsTheAnswers) {
    struct Case {
        const char* name;
        Permissions asked;
        bool storageGranted;
        bool speechGranted;
        int storageCalls;
        int speechCalls;
        // The answers are combined with AND, so asking for nothing is true. A refused storage
        // permission does not cut the asking short: speech is still requested once. A flag that
        // was not asked for has no say, as in "storage alone", where speech is not granted and the
        // result is true.
        bool result;
    } cases[] = {
        {"none", Permissions::None, false, false, 0, 0, true},
        {"storage refused, speech granted", Permissions::ExternalStorage | Permissions::Speech, false, true, 1, 1, false},
        {"both granted", Permissions::ExternalStorage | Permissions::Speech, true, true, 1, 1, true},
        {"storage alone", Permissions::ExternalStorage, true, false, 1, 0, true},
        {"speech alone, refused", Permissions::Speech, true, false, 0, 1, false},
    };
    // Requests is a running count on a phone shared by all the cases, so each case checks only the
    // growth since the one before it.
    int storageBefore = 0;
    int speechBefore = 0;
    for (const Case& c : cases) {
        // Both grants are set in every case, as they would otherwise carry over from the previous
        // one.
        device.Permissions().SetGranted(Codes::kExternalStorage, c.storageGranted);
        device.Permissions().SetGranted(Codes::kSpeech, c.speechGranted);
        EXPECT_EQ(PermissionsHelper::EnsurePermission(c.asked), c.result) << c.name;
        EXPECT_EQ(device.Permissions().Requests(Codes::kExternalStorage) - storageBefore, c.storageCalls) << c.name;
        EXPECT_EQ(device.Permissions().Requests(Codes::kSpeech) - speechBefore, c.speechCalls) << c.name;
        storageBefore = device.Permissions().Requests(Codes::kExternalStorage);
        speechBefore = device.Permissions().Requests(Codes::kSpeech);
    }
}

TEST_F(PhoneServicesTest, VolumeAndThumbnailFolderReachThePhone) {
    VolumeManager::SetVolume(0.4f);
    EXPECT_FLOAT_EQ(device.Volume().Volume(), 0.4f);
    EXPECT_FLOAT_EQ(VolumeManager::GetVolume(), 0.4f);
    // Set before Init, which hands the path of that moment to the phone.
    engine::Application::SetPersistentDataPath("/data/corvalin");
    ThumbnailManager::Init();
    EXPECT_EQ(device.Thumbnails().DataPath(), "/data/corvalin");
}

// The recogniser as a script: it keeps the listener the app gives it, and the test calls the
// listener from a thread of its own, as the phone's recogniser does.
class ScriptedRecognizer : public engine::java::HostObject {
public:
    explicit ScriptedRecognizer(JavaObject listener)
        : HostObject(SpeechRecognition::JAVA_CLASS), listener(std::move(listener)) {}
    // Counts the starts on this object, so a test can tell whether a later Listen used the same
    // recogniser again.
    void StartListening() { ++starts; }
    void StopListening() {}
    JavaObject listener;
    int starts = 0;
};

class SpeechRecognitionTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtime->Register(SpeechRecognition::JAVA_CLASS)
            .Constructor([this](JavaObject listener) {
                // Runs when the app creates its recogniser. The fixture shares ownership of the
                // newest one to reach its listener; until then the pointer is null and
                // FromRecognizer must not be called.
                recognizer = std::make_shared<ScriptedRecognizer>(listener);
                return recognizer;
            })
            .Method("startListening", &ScriptedRecognizer::StartListening)
            .Method("stopListening", &ScriptedRecognizer::StopListening);
        // Install returns the runtime it replaces, which is kept so that TearDown can put it back.
        previous = engine::java::JavaRuntime::Install(runtime);
    }
    void TearDown() override {
        EngineTest::TearDown();  // the singleton and its Java object go with the engine
        recognizer.reset();
        // Comes last, so that the Java objects are let go while the runtime that made them is
        // still installed.
        engine::java::JavaRuntime::Install(previous);
    }
    // Calls the listener as the recogniser's thread would, then lets one frame drain the queue.
    template <typename... Args>
    void FromRecognizer(const char* method, Args... args) {
        // The join means that the listener's call has returned before the frame runs, so the
        // outcome does not depend on thread timing. It also lets the lambda take the arguments by
        // reference.
        std::thread([&] { recognizer->listener.Call(method, args...); }).join();
        Frames(1);
    }
    // A Listen whose callbacks record what reached them, and on which thread.
    void Listen(const std::string& who) {
        SpeechRecognition::Listen(
            [this, who](const std::string& text) { heard.push_back(who + " text " + text + Thread()); },
            [this, who](int code) { heard.push_back(who + " error " + std::to_string(code) + Thread()); });
    }
    // Evaluated inside the callback, so it tells the callback's thread. A result on the main
    // thread adds nothing, which lets a plain "mic error 7" in a check prove the thread as well as
    // the code.
    static std::string Thread() { return engine::IsMainThread() ? "" : " (off main)"; }

    std::shared_ptr<engine::java::DesktopJavaRuntime> runtime = engine::java::DesktopJavaRuntime::Create();
    std::shared_ptr<engine::java::JavaRuntime> previous;
    std::shared_ptr<ScriptedRecognizer> recognizer;
    std::vector<std::string> heard;
};

TEST_F(SpeechRecognitionTest, ASecondListenTakesTheResultAndBusyNeverEndsTheRecognition) {
    Listen("first");
    Listen("second");
    // Both starts are counted on one object: the second Listen did not build another recogniser.
    EXPECT_EQ(recognizer->starts, 2);
    // Busy leaves the callbacks of "second" in place, so the result that follows can still reach
    // them.
    FromRecognizer("onError", std::int32_t{SpeechRecognition::ERROR_RECOGNIZER_BUSY});
    EXPECT_TRUE(heard.empty());
    FromRecognizer("onResultReceived", std::string("open sesame"));
    FromRecognizer("onResultReceived", std::string("late"));  // the callbacks are gone by now
    // "first" hears nothing at all, neither a text nor an error, because the second Listen
    // replaced its callbacks.
    EXPECT_EQ(heard, std::vector<std::string>{"second text open sesame"});
    // The recognised words must stay out of the log. Only their length is written: "open sesame"
    // has 11 characters.
    for (const std::string& line : logLines) EXPECT_EQ(line.find("sesame"), std::string::npos) << line;
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "SpeechRecognition onResultRecieved: 11 characters"),
              logLines.end());
}

TEST_F(SpeechRecognitionTest, AnErrorEndsTheRecognitionAndLevelsReachOnlySubscribers) {
    Listen("mic");
    FromRecognizer("onRmsChanged", 3.0f);  // nobody listens to levels: nothing happens
    std::vector<float> levels;
    SpeechRecognition::OnRmsChangedEvent().Add([&](float db) { levels.push_back(db); });
    // The level 3.0 sent before the subscription is not delivered later, so 7.5 is the only one
    // recorded.
    FromRecognizer("onRmsChanged", 7.5f);
    FromRecognizer("onReadyForSpeech");
    FromRecognizer("onError", std::int32_t{SpeechRecognition::ERROR_NO_MATCH});
    // The no-match error, code 7, has already used up the callbacks, so this second error reaches
    // nobody.
    FromRecognizer("onError", std::int32_t{SpeechRecognition::ERROR_NETWORK});
    EXPECT_EQ(levels, std::vector<float>{7.5f});
    EXPECT_EQ(heard, std::vector<std::string>{"mic error 7"});
    // Being ready for speech calls neither callback; it shows only as a line in the log.
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "SpeechRecognitiononReadyForSpeech "), logLines.end());
    // The event is reached through the class and outlives this test, while its subscriber refers
    // to the local `levels`. It has to be removed before that vector goes.
    SpeechRecognition::OnRmsChangedEvent().RemoveAll();
}

}  // namespace
}  // namespace corvalin
