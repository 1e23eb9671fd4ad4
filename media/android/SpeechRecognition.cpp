/*
 * Connects one Java recogniser to a pair of callbacks held by a lazily made instance. Listen
 * stores the callbacks before starting Java; answers come back through ResultCallback, cross to
 * the main thread and are looked up against the instance that exists by then. Sound levels take a
 * separate path through a static event, so subscribers need no instance.
 */
#include "media/android/SpeechRecognition.h"

#include "core/async/DoMainThread.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/MainThread.h"
#include "engine/kernel/Runtime.h"
#include "engine/text/Utf8.h"

namespace corvalin {

namespace {

std::unique_ptr<SpeechRecognition>& Held() {
    static std::unique_ptr<SpeechRecognition> held;
    return held;
}

engine::Event<float>& RmsEvent() {
    static engine::Event<float> event;
    return event;
}

// Registers the reset handler once per process, however often Instance or OnRmsChangedEvent is
// called.
void WatchResets() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    engine::Runtime::resetting().Add([] {
        Held().reset();
        RmsEvent().RemoveAll();
    });
}

}  // namespace

SpeechRecognition::ResultCallback::ResultCallback()
    : JavaProxy("com.corvalin.android_core.speechrecognition.SpeechRecognition$OnResultListener") {
    On("onResultReceived", [](std::string text) {
        engine::Debug::Log("SpeechRecognition onResultRecieved: " +
                           std::to_string(engine::text::Utf8Length(text)) + " characters");
        DoMainThread::Enqueue([text = std::move(text)] {
            // Looked up when the queued action runs, not when Java called: after a reset there may
            // be no instance, and the answer is then dropped.
            if (SpeechRecognition* current = Current()) current->DeliverResult(text);
        });
    });
    On("onRmsChanged", [](float rmsdB) {
        DoMainThread::Enqueue([rmsdB] {
            if (!RmsEvent().Empty()) RmsEvent().Invoke(rmsdB);
        });
    });
    On("onError", [](std::int32_t error) {
        // Busy answers a start made while a recognition runs; that recognition still answers.
        if (error == ERROR_RECOGNIZER_BUSY) return;
        DoMainThread::Enqueue([error] {
            if (SpeechRecognition* current = Current()) current->DeliverError(error);
        });
    });
    On("onBeginningOfSpeech", [] { engine::Debug::Log("SpeechRecognition onBeginningOfSpeech"); });
    On("onReadyForSpeech", [] { engine::Debug::Log("SpeechRecognitiononReadyForSpeech "); });
    On("onEndOfSpeech", [] { engine::Debug::Log("SpeechRecognition onEndOfSpeech"); });
}

// The Java object is made first, so if that throws, no queue object is left behind and the next
// Instance call tries again.
SpeechRecognition::SpeechRecognition()
    : _java(JAVA_CLASS, std::static_pointer_cast<engine::java::JavaProxy>(std::make_shared<ResultCallback>())) {
    engine::GameObject* queue = engine::GameObject::Create("SpeechRecognitionQueue");
    queue->AddComponent<DoMainThread>();
    _queueObject = queue;
}

SpeechRecognition::~SpeechRecognition() = default;

SpeechRecognition& SpeechRecognition::Instance() {
    ENGINE_ASSERT_MAIN_THREAD();
    WatchResets();
    // Uses new because the constructor is private and std::make_unique could not reach it.
    if (!Held()) Held().reset(new SpeechRecognition());
    return *Held();
}

SpeechRecognition* SpeechRecognition::Current() { return Held().get(); }

void SpeechRecognition::Listen(SuccessCallback success, ErrorCallback error) {
    SpeechRecognition& self = Instance();
    // Both callbacks must be in place before startListening, since an answer finds its receiver
    // only through these fields.
    self._success = std::move(success);
    self._error = std::move(error);
    self._java.Call("startListening");
}

void SpeechRecognition::StopListening() { Instance()._java.Call("stopListening"); }

// Drops the callbacks without stopping the recogniser; a later answer then finds nothing to call.
void SpeechRecognition::ClearEvents() {
    SpeechRecognition& self = Instance();
    self._success = nullptr;
    self._error = nullptr;
}

engine::Event<float>& SpeechRecognition::OnRmsChangedEvent() {
    WatchResets();
    return RmsEvent();
}

void SpeechRecognition::DeliverResult(const std::string& text) {
    if (!_success) return;
    // Moved out and cleared before the call, so the callback may start another Listen without its
    // new callbacks being wiped on return.
    SuccessCallback success = std::move(_success);
    _success = nullptr;
    _error = nullptr;
    success(text);
}

void SpeechRecognition::DeliverError(int code) {
    if (!_error) return;
    ErrorCallback error = std::move(_error);
    _success = nullptr;
    _error = nullptr;
    error(code);
}

}  // namespace corvalin
