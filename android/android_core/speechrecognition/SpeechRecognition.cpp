/*
 * Plays queued recognition scripts to a Java listener. A start takes the next script from the
 * shared state and posts it to the recogniser's own thread, where Play makes the callbacks in
 * order; a stop raises a flag that Play reads before each level. The state's lock guards the
 * queue, the counters and the list of live recognisers, and it is not held during callbacks.
 */
#include "android/android_core/speechrecognition/SpeechRecognition.h"

#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

void SpeechRecognition::State::QueueResult(std::string text, std::vector<float> levels) {
    std::lock_guard guard(_lock);
    _scripts.push_back({std::move(levels), false, std::move(text), 0});
}

void SpeechRecognition::State::QueueError(std::int32_t code, std::vector<float> levels) {
    std::lock_guard guard(_lock);
    _scripts.push_back({std::move(levels), true, {}, code});
}

int SpeechRecognition::State::StartCalls() const {
    std::lock_guard guard(_lock);
    return _startCalls;
}

int SpeechRecognition::State::StopCalls() const {
    std::lock_guard guard(_lock);
    return _stopCalls;
}

void SpeechRecognition::State::WaitIdle() {
    // Strong references are collected under the lock but waited on after its release: a callback
    // may start the next recognition, which needs the same lock, and waiting with it held would
    // deadlock.
    std::vector<std::shared_ptr<SpeechRecognition>> live;
    {
        std::lock_guard guard(_lock);
        for (auto& weak : _live) {
            if (auto recognizer = weak.lock()) live.push_back(std::move(recognizer));
        }
    }
    for (auto& recognizer : live) recognizer->_thread.WaitIdle();
}

SpeechRecognition::State::Script SpeechRecognition::State::Next() {
    std::lock_guard guard(_lock);
    if (_scripts.empty()) return {{}, true, {}, ERROR_SPEECH_TIMEOUT};
    Script script = std::move(_scripts.front());
    _scripts.pop_front();
    return script;
}

SpeechRecognition::SpeechRecognition(std::shared_ptr<State> state, engine::java::JavaObject listener)
    : HostObject(kClassName), _state(std::move(state)), _listener(std::move(listener)) {
    if (_listener.IsNull()) {
        throw engine::java::JavaException("java.lang.NullPointerException", "listener is null");
    }
}

SpeechRecognition::~SpeechRecognition() { _thread.Stop(); }

void SpeechRecognition::StartListening() {
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_startCalls;
    }
    // The exchange tests and claims the flag in one step, so of two concurrent starts one goes on
    // and the other reports busy without using up a script.
    if (_listening.exchange(true)) {
        _thread.Post([this] { _listener.Call("onError", ERROR_RECOGNIZER_BUSY); });
        return;
    }
    // A stop left over from an earlier recognition must not skip the levels of this one.
    _stopRequested = false;
    State::Script script = _state->Next();
    _thread.Post([this, script = std::move(script)] { Play(script); });
}

void SpeechRecognition::StopListening() {
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_stopCalls;
    }
    _stopRequested = true;
}

void SpeechRecognition::Play(State::Script script) {
    struct Done {
        std::atomic<bool>& listening;
        ~Done() { listening = false; }
    } done{_listening};
    _listener.Call("onReadyForSpeech");
    // An error script without levels goes from ready straight to its error; a result script
    // without levels still reports the beginning and end of speech.
    if (!script.levels.empty() || !script.fails) _listener.Call("onBeginningOfSpeech");
    for (float level : script.levels) {
        if (_stopRequested) break;
        _listener.Call("onRmsChanged", level);
    }
    if (!script.levels.empty() || !script.fails) _listener.Call("onEndOfSpeech");
    // The recogniser is free again before its final answer, so the answer may start the next one.
    _listening = false;
    if (script.fails) {
        _listener.Call("onError", script.code);
    } else {
        _listener.Call("onResultReceived", script.text);
    }
}

void SpeechRecognition::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state](engine::java::JavaObject listener) {
            auto recognizer = std::make_shared<SpeechRecognition>(state, listener);
            std::lock_guard guard(state->_lock);
            // Entries of destroyed recognisers are dropped here, so the list does not grow with
            // each construction.
            std::erase_if(state->_live, [](const auto& weak) { return weak.expired(); });
            state->_live.push_back(recognizer);
            return recognizer;
        })
        .Method("startListening", &SpeechRecognition::StartListening)
        .Method("stopListening", &SpeechRecognition::StopListening);
}

}  // namespace android_side
