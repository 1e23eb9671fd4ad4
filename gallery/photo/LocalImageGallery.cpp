/*
 * Fetches the phone's folders and pictures from the Java gallery and delivers them to subscribers.
 * After a request, Java sets the shared _loaded flag; Update sees it and starts LoadData, which
 * pulls two byte arrays, has the executor parse them and ends in Deliver or Fail. _dataParsed
 * keeps a second pull from starting and _delivered stops further requests, while Fail clears
 * _loaded and _dataParsed so that a new attempt can begin.
 */
#include "gallery/photo/LocalImageGallery.h"

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "engine/async/RoutineWaits.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Time.h"

namespace corvalin {

namespace {

template <class Message>
Message ParseList(const std::optional<LocalImageGallery::Bytes>& bytes) {
    // A null array is also what CallPluginFunc gives without a plugin, so that case surfaces here
    // as an error rather than as an empty gallery.
    if (!bytes) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'data')");
    return proto::Parse<Message>(std::span<const std::uint8_t>(*bytes));
}

// What the parse threw, out of the task's AggregateException.
std::string FailureText(const std::exception_ptr& error) {
    // Rethrowing lets the catch clauses examine the stored exception's type; without an inner
    // exception to report, the message of the error itself is used.
    try {
        std::rethrow_exception(error);
    } catch (const engine::AggregateException& aggregate) {
        if (aggregate.InnerException()) return engine::Message(aggregate.InnerException());
    } catch (...) {
    }
    return engine::Message(error);
}

}  // namespace

LocalImageGallery::~LocalImageGallery() { _localImageGalleryPlugin.Dispose(); }

ImageGalleryData LocalImageGallery::ParseBytes(const std::optional<Bytes>& bucketBytes,
                                               const std::optional<Bytes>& imageBytes) {
    const auto buckets = ParseList<BucketInfoDataList>(bucketBytes);
    const auto images = ParseList<ImageInfoDataList>(imageBytes);
    ImageGalleryData data;
    data.folders = std::make_shared<const BucketDictionary>(
        std::vector<BucketInfoData>(buckets.list().begin(), buckets.list().end()));
    data.images =
        std::make_shared<const ImageDictionary>(std::vector<ImageInfoData>(images.list().begin(), images.list().end()),
                                                [](const ImageInfoData& image) { return image.bucketrowid(); });
    return data;
}

void LocalImageGallery::RequestImages() {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!_initialized) Init();
    if (_delivered || _loaded->load(std::memory_order_acquire)) return;
    CallPluginProc("requestImages");
}

void LocalImageGallery::Init() {
    _localImageGalleryHandler = std::make_shared<LocalImageGalleryHandler>(&LocalImageGallery::OnError);
    // Java may still hold the handler after this component is gone: it shares the flag, not `this`.
    _localImageGalleryHandler->OnImageInfoReceived.Add([loaded = _loaded] { OnLoad(*loaded); });
    try {
        _localImageGalleryPlugin = engine::java::JavaObject(PLUGIN_CLASS, _localImageGalleryHandler);
    } catch (const std::exception& error) {
        // The error is only logged and _initialized is still set below, so the plugin handle stays
        // null and the calls on it log NO_PLUGIN_TEXT.
        AppLog::e(TAG, engine::Clip(error.what()));
    }
    AppLog::d(TAG, "Initialized");
    _initialized = true;
}

void LocalImageGallery::OnError(const std::string& errorText) { AppLog::e(TAG, engine::Clip(errorText)); }

void LocalImageGallery::CallPluginProc(const char* name) {
    if (_localImageGalleryPlugin.IsNull()) {
        AppLog::e(TAG, NO_PLUGIN_TEXT);
        return;
    }
    _localImageGalleryPlugin.Call(name);
}

std::optional<LocalImageGallery::Bytes> LocalImageGallery::CallPluginFunc(const char* name) {
    if (_localImageGalleryPlugin.IsNull()) {
        AppLog::e(TAG, NO_PLUGIN_TEXT);
        return std::nullopt;
    }
    return _localImageGalleryPlugin.Call<std::optional<Bytes>>(name);
}

void LocalImageGallery::Update() {
    if (_loaded->load(std::memory_order_acquire) && !_dataParsed) {
        // Set before the routine starts, since _loaded stays true and the next Update would
        // otherwise start another pull.
        _dataParsed = true;
        AsyncManager::EvaluateRoutine(LoadData(engine::Ref<LocalImageGallery>(this)));
    }
}

// Each step waits for the next frame by its count: started from an Update, the routine's first wait
// would otherwise end in the routine pass of the same frame, and two pulls would share it.
engine::Routine LocalImageGallery::LoadData(engine::Ref<LocalImageGallery> self) {
    std::optional<Bytes> bucketBytes;
    std::optional<Bytes> imageBytes;
    try {
        bucketBytes = self->CallPluginFunc("getBucketBytes");
    } catch (const std::exception& error) {
        self->Fail(error.what());
        co_return;
    }
    // If the routine starts in frame 100 and the first wait also ends in frame 100, the loop waits
    // once more and leaves in frame 101.
    for (const int frame = engine::Time::frameCount(); engine::Time::frameCount() == frame;)
        co_await engine::NextFrame();
    // The component may have been destroyed during the wait; the reference is then null and
    // nothing more is pulled.
    if (!self) co_return;
    try {
        imageBytes = self->CallPluginFunc("getImageBytes");
    } catch (const std::exception& error) {
        self->Fail(error.what());
        co_return;
    }
    for (const int frame = engine::Time::frameCount(); engine::Time::frameCount() == frame;)
        co_await engine::NextFrame();
    if (!self) co_return;
    if (!self->_threadedExecutor) {
        self->Fail("no ThreadedExecutor for the parse");
        co_return;
    }
    // The task owns the moved byte arrays and calls only the static ParseBytes, so it does not
    // depend on the component; the two callbacks check the reference again.
    self->_threadedExecutor->ExecuteAction(
        [bucketBytes = std::move(bucketBytes), imageBytes = std::move(imageBytes)] {
            return ParseBytes(bucketBytes, imageBytes);
        },
        [self](const ImageGalleryData& data) {
            if (self) self->Deliver(data);
        },
        [self](std::exception_ptr error) {
            if (self) self->Fail(FailureText(error));
        });
}

void LocalImageGallery::Deliver(const ImageGalleryData& data) {
    // Set before the event, so a subscriber that calls RequestImages from its handler returns
    // early.
    _delivered = true;
    if (!OnImageInfoReceived.Empty()) OnImageInfoReceived.Invoke(data.folders, data.images);
}

void LocalImageGallery::Fail(const std::string& errorText) {
    const std::string text = engine::Clip(errorText);
    AppLog::e(TAG, text);
    // The next request may ask the Java side again and pull what it then reports.
    _loaded->store(false, std::memory_order_release);
    _dataParsed = false;
    // Raised last: a handler may call RequestImages at once, and the cleared _loaded no longer
    // makes that call return early.
    OnImageInfoFailed.Invoke(text);
}

}  // namespace corvalin
