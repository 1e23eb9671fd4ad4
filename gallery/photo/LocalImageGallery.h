// The app's one bridge to the phone's photo gallery on the Java side. The first RequestImages makes
// the Java gallery (com.corvalin.image_gallery.LocalImageGallery) with a LocalImageGalleryHandler;
// each RequestImages before the Java side has answered asks it again. Once Java reports its data
// ready, the component pulls it one call a frame (the buckets in the frame it notices, the images in
// the next), parses both lists on a pool task the frame after, and hands the result to
// OnImageInfoReceived's subscribers on the main thread. Data delivered once stays for the run:
// nothing is asked or pulled after that.
//
// A failed pull or parse raises OnImageInfoFailed with the error text (main thread) and lets the next
// RequestImages ask the Java side again, so a waiting screen can show the failure instead of
// waiting for ever.
//
// Threads: a scene component of the main thread. The Java threads that call the handler change only
// the atomic _loaded (and log errors); the parse's only inputs are the two byte arrays.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/async/ThreadedExecutor.h"
#include "engine/async/Routine.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Object.h"
#include "gallery/photo/ImageGalleryData.h"
#include "gallery/photo/LocalImageGalleryHandler.h"

namespace corvalin {

class LocalImageGallery : public engine::Component {
public:
    static constexpr const char* TAG = "LocalImageGallery";
    static constexpr const char* PLUGIN_CLASS = "com.corvalin.image_gallery.LocalImageGallery";
    static constexpr const char* NO_PLUGIN_TEXT = "LocalImageGalleryPlugin is null!";

    using Bytes = std::vector<std::uint8_t>;
    using OnImageInfoReceivedEvent = engine::Event<FoldersPtr, ImagesPtr>;

    // The executor that runs the parse comes with the scene.
    explicit LocalImageGallery(ThreadedExecutor* threadedExecutor = nullptr) : _threadedExecutor(threadedExecutor) {}
    LocalImageGallery(const LocalImageGallery& other)
        : engine::Component(other), _threadedExecutor(other._threadedExecutor) {}
    ~LocalImageGallery() override;

    void RequestImages();

    // Both lists parsed: the buckets keyed by rid in list order, the images grouped by bucketRowId.
    // Null bytes throw engine::ArgumentNullException, broken ones InvalidProtocolBufferException, a
    // repeated bucket rid engine::ArgumentException. Any thread.
    static ImageGalleryData ParseBytes(const std::optional<Bytes>& bucketBytes, const std::optional<Bytes>& imageBytes);

    // Main thread, once per run: the gallery's folders and pictures.
    OnImageInfoReceivedEvent OnImageInfoReceived;
    // Main thread: a pull or the parse failed; the text is the error's message.
    engine::Event<std::string> OnImageInfoFailed;

    bool initialized() const { return _initialized; }
    bool delivered() const { return _delivered; }

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(_threadedExecutor); }

private:
    void Init();
    // Java thread.
    static void OnLoad(std::atomic<bool>& loaded) { loaded.store(true, std::memory_order_release); }
    // Java thread (or main): logs only.
    static void OnError(const std::string& errorText);
    void CallPluginProc(const char* name);
    std::optional<Bytes> CallPluginFunc(const char* name);
    void Deliver(const ImageGalleryData& data);
    void Fail(const std::string& errorText);
    static engine::Routine LoadData(engine::Ref<LocalImageGallery> self);

    engine::Ref<ThreadedExecutor> _threadedExecutor;
    bool _initialized = false;
    std::shared_ptr<LocalImageGalleryHandler> _localImageGalleryHandler;
    engine::java::JavaObject _localImageGalleryPlugin;
    std::shared_ptr<std::atomic<bool>> _loaded = std::make_shared<std::atomic<bool>>(false);
    bool _dataParsed = false;
    bool _delivered = false;
};

}  // namespace corvalin
