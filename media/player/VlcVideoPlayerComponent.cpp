/*
 * Drives the Java player and the Java type detector for local files. Player operations go through
 * PlayerWrapper, which builds the player on demand, and OnDisable drops it together with the
 * detection in progress. Recognize starts a detector, waits on the main thread for its ready flag
 * and applies the verdict. The shared Detection object links the Java callback, the wait and the
 * component, and its identity tells whether the result is still wanted.
 */
#include "media/player/VlcVideoPlayerComponent.h"

#include <optional>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/kernel/Exceptions.h"
#include "gallery/localvideo/LocalVideoItemDescription.h"
#include "gallery/localvideo/RecognizerResultExtensions.h"
#include "media/android/TextureIdListenerWrapperProxy.h"
#include "proto/AndroidMessages.h"

namespace corvalin {

VlcVideoPlayerComponent::TypeDetectionResultListener::TypeDetectionResultListener(
    VlcVideoPlayerComponent* component, std::shared_ptr<Detection> detection)
    : JavaProxy(JAVA_INTERFACE), _component(component) {
    // The callback shares ownership of its Detection, so a late report sets only that detection's
    // flag. The flag is written on the main thread, where the wait reads it, and so needs no lock.
    On("onResult", [detection = std::move(detection)] {
        AsyncManager::ExecuteOnMainThread([detection] { detection->ready = true; });
    });
}

const std::shared_ptr<VlcVideoPlayer>& VlcVideoPlayerComponent::Presenter() {
    if (!_presenter) _presenter = std::make_shared<VlcVideoPlayer>(*this);
    return _presenter;
}

VlcPlayerWrapperObject& VlcVideoPlayerComponent::PlayerWrapper() {
    if (_playerWrapper) return *_playerWrapper;
    // These checks come before a texture slot is obtained, so a failure here takes no slot and a
    // later call can try again.
    CheckDependencies();
    if (!_externalTexturesPool || !_externalTexturesPool->JavaObject()) {
        throw engine::InvalidOperationException("no external textures pool");
    }
    auto listener = std::make_shared<TextureIdListenerWrapperProxy>(_externalTexturesPool->ObtainTexture(this));
    _playerWrapper.emplace(*_externalTexturesPool->JavaObject(), listener);
    return *_playerWrapper;
}

void VlcVideoPlayerComponent::OnDisable() {
    if (_playerWrapper) {
        // A throwing Release is logged and does not prevent the reset, so the next operation still
        // builds a new player.
        try {
            _playerWrapper->Release();
        } catch (...) {
            AppLog::e(LOG_TAG, engine::FullText(std::current_exception()));
        }
        _playerWrapper.reset();
    }
    // Makes a pending wait in Recognize end without settling its promise.
    _detection.reset();
}

void VlcVideoPlayerComponent::ApplyVerdict(Detection& detection, LocalVideoItemDescription& description) {
    const auto bytes = detection.handler.Call<std::optional<std::vector<std::uint8_t>>>("getResultArray");
    // A missing array is an error, while an empty one still goes to the parser.
    if (!bytes) throw engine::InvalidOperationException("the type detector gave no verdict");
    RecognizerResultExtensions::AddRecognizerResult(description, proto::Parse<RecognizerResult>(*bytes));
}

engine::Promise<std::shared_ptr<LocalVideoItemDescription>> VlcVideoPlayerComponent::Recognize(
    std::shared_ptr<LocalVideoItemDescription> description) {
    using Result = engine::Promise<std::shared_ptr<LocalVideoItemDescription>>;
    // Call only inside a catch block: elsewhere std::current_exception() is null.
    auto fail = [](const Result& result) {
        const std::exception_ptr error = std::current_exception();
        AppLog::e(LOG_TAG, engine::FullText(error));
        result.Reject(error);
    };
    Result result;
    auto detection = std::make_shared<Detection>();
    // From here an earlier detection is stale, even if starting this one fails.
    _detection = detection;
    try {
        detection->handler = engine::java::JavaObject(DETECTOR_CLASS);
        detection->handler.Call("recognize", description->path,
                                std::make_shared<TypeDetectionResultListener>(this, detection));
    } catch (...) {
        _detection.reset();
        fail(result);
        return result;
    }
    engine::Ref<VlcVideoPlayerComponent> self(this);
    // The captured pointer keeps this Detection alive, so a newer one cannot reuse its address and
    // pass the comparison.
    auto current = [self, detection] { return self && self->_detection == detection; };
    // Ends for a stale detection too; otherwise a detector that does not report would keep the
    // wait running after its replacement.
    AsyncManager::WaitUntil([current, detection] { return detection->ready || !current(); })
        .Then([current, detection, description, result, fail, self] {
            if (!current()) return;  // replaced or forgotten: its verdict belongs to no open file
            detection->ready = false;
            self->_detection.reset();
            try {
                ApplyVerdict(*detection, *description);
            } catch (...) {
                fail(result);
                return;
            }
            result.Resolve(description);
        });
    return result;
}

}  // namespace corvalin
