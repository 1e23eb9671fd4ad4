// Voice input over the Android speech recogniser. One process-wide instance, made on first use
// together with its own DoMainThread queue object; it lives until the engine is reset.
//
// Threads: every public member is main thread only. The recogniser calls ResultCallback on its own
// thread; those calls touch no app state there and hand their work to DoMainThread, so the success
// and error callbacks and OnRmsChangedEvent always run on the main thread.
//
// A recognition ends with one result or one error: the matching callback runs and both callbacks
// are emptied, so a late answer of the same recognition is dropped. The busy code (a Listen while
// a recognition runs) is dropped on the recogniser's thread and never reaches the caller: the
// callbacks stay set, and the running recognition's own answer reaches them.
// Recognised text may be meant for a password or e-mail field: the log gets its length only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"

namespace corvalin {

class SpeechRecognition {
public:
    static constexpr const char* JAVA_CLASS = "com.corvalin.android_core.speechrecognition.SpeechRecognition";

    static constexpr int ERROR_NETWORK_TIMEOUT = 1;
    static constexpr int ERROR_NETWORK = 2;
    static constexpr int ERROR_AUDIO = 3;
    static constexpr int ERROR_SERVER = 4;
    static constexpr int ERROR_CLIENT = 5;
    static constexpr int ERROR_SPEECH_TIMEOUT = 6;
    static constexpr int ERROR_NO_MATCH = 7;
    static constexpr int ERROR_RECOGNIZER_BUSY = 8;
    static constexpr int ERROR_INSUFFICIENT_PERMISSIONS = 9;

    using SuccessCallback = std::function<void(const std::string& text)>;
    using ErrorCallback = std::function<void(int code)>;

    // The recogniser's listener; its methods run on the recogniser's thread.
    class ResultCallback : public engine::java::JavaProxy {
    public:
        ResultCallback();
    };

    static SpeechRecognition& Instance();

    // Replaces the callbacks of an earlier Listen and starts the recogniser.
    static void Listen(SuccessCallback success, ErrorCallback error);
    static void StopListening();
    static void ClearEvents();

    // Sound level in dB while listening; shared by the whole process and emptied at an engine reset.
    static engine::Event<float>& OnRmsChangedEvent();

    SpeechRecognition(const SpeechRecognition&) = delete;
    SpeechRecognition& operator=(const SpeechRecognition&) = delete;
    ~SpeechRecognition();

private:
    SpeechRecognition();
    friend class ResultCallback;
    static SpeechRecognition* Current();
    void DeliverResult(const std::string& text);
    void DeliverError(int code);

    engine::java::JavaObject _java;
    engine::Ref<engine::GameObject> _queueObject;
    SuccessCallback _success;
    ErrorCallback _error;
};

}  // namespace corvalin
