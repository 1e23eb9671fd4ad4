// Stand-in of com.corvalin.android_core.speechrecognition.SpeechRecognition: constructed with the
// app's SpeechRecognition$OnResultListener; startListening() and stopListening(). Each recognition
// plays the next script that the test or the host queued, on the recogniser's own thread:
// onReadyForSpeech, onBeginningOfSpeech, onRmsChanged(float) per level, onEndOfSpeech, then
// onResultReceived(String) or onError(int) (Android's codes: 6 speech timeout, 7 no match,
// 8 recogniser busy, ...). Without a queued script nobody speaks: ready, then error 6.
// startListening during a recognition answers onError(8) and leaves the running one alone;
// stopListening skips the remaining levels, the result still comes.
// Threads: methods from any thread; callbacks on the recogniser's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class SpeechRecognition : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.android_core.speechrecognition.SpeechRecognition";
    static constexpr const char* kListenerInterface =
        "com.corvalin.android_core.speechrecognition.SpeechRecognition$OnResultListener";
    static constexpr std::int32_t ERROR_SPEECH_TIMEOUT = 6;
    static constexpr std::int32_t ERROR_RECOGNIZER_BUSY = 8;

    // What the user will say, one script per recognition. Any thread.
    class State {
    public:
        // The user speaks: ready, beginning, one level per entry of `levels` (dB), end, then the text.
        void QueueResult(std::string text, std::vector<float> levels = {});
        // The recognition fails with `code` after ready (and after the levels, when there are any).
        void QueueError(std::int32_t code, std::vector<float> levels = {});
        int StartCalls() const;
        int StopCalls() const;
        // Blocks until every live recogniser's thread is idle.
        void WaitIdle();

    private:
        friend class SpeechRecognition;
        struct Script {
            std::vector<float> levels;
            bool fails = false;
            std::string text;
            std::int32_t code = 0;
        };
        Script Next();

        mutable std::mutex _lock;
        std::deque<Script> _scripts;
        std::vector<std::weak_ptr<SpeechRecognition>> _live;
        int _startCalls = 0;
        int _stopCalls = 0;
    };

    SpeechRecognition(std::shared_ptr<State> state, engine::java::JavaObject listener);
    ~SpeechRecognition() override;

    void StartListening();
    void StopListening();

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    void Play(State::Script script);

    std::shared_ptr<State> _state;
    engine::java::JavaObject _listener;
    std::atomic<bool> _listening{false};
    std::atomic<bool> _stopRequested{false};
    JavaThread _thread{"SpeechRecognition"};  // last: stopped first
};

}  // namespace android_side
