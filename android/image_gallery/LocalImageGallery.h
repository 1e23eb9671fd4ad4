// Stand-in of com.corvalin.image_gallery.LocalImageGallery, the phone's photo gallery: constructed
// with the app's LocalImageGalleryHandler (onImagesReceived(), onError(String)). requestImages()
// collects on the gallery's own thread: every sub-folder of the pictures folder that holds at least
// one picture (.jpg .jpeg .png .gif, by name, that the image decoder can read) is a bucket, rid 1, 2, ... in name order, and its
// pictures are images, rid 1, 2, ... overall, with their pixel size read from the file. Each
// picture's thumbnail is the picture decoded and scaled to THUMBNAIL_SIZE pixels on its longer side,
// written as a PNG into the thumbnails folder (by default ".thumbnails" in the pictures folder, a
// hidden folder that is no bucket) and remade only when the picture is newer. Then onImagesReceived() on that thread; a missing folder gives
// onError(text) instead. getBucketBytes() and getImageBytes() return the last collection as
// BucketInfoDataList and ImageInfoDataList messages (null before the first).
// Threads: methods from any thread; callbacks on the gallery's thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "android/support/AndroidMessages.h"
#include "android/support/JavaThread.h"
#include "engine/java/HostObject.h"
#include "engine/java/JavaObject.h"

namespace engine::java {
class DesktopJavaRuntime;
}

namespace android_side {

class LocalImageGallery : public engine::java::HostObject {
public:
    static constexpr const char* kClassName = "com.corvalin.image_gallery.LocalImageGallery";
    static constexpr const char* kHandlerInterface = "com.corvalin.image_gallery.LocalImageGalleryHandler";
    static constexpr std::int32_t THUMBNAIL_SIZE = 256;
    static constexpr std::int64_t MAX_PICTURE_PIXELS = std::int64_t{8192} * 8192;

    // The phone's pictures. Any thread.
    class State {
    public:
        void SetPicturesFolder(std::string path);
        std::string PicturesFolder() const;
        // Empty: ".thumbnails" in the pictures folder.
        void SetThumbnailsFolder(std::string path);
        std::string ThumbnailsFolder() const;
        int Requests() const;
        void WaitIdle();

    private:
        friend class LocalImageGallery;
        mutable std::mutex _lock;
        std::string _folder;
        std::string _thumbnails;
        int _requests = 0;
        std::vector<std::weak_ptr<LocalImageGallery>> _live;
    };

    LocalImageGallery(std::shared_ptr<State> state, engine::java::JavaObject handler);
    ~LocalImageGallery() override;

    void RequestImages();
    std::optional<Bytes> GetBucketBytes();
    std::optional<Bytes> GetImageBytes();

    static void Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state);

private:
    void Collect();

    std::shared_ptr<State> _state;
    engine::java::JavaObject _handler;
    std::mutex _lock;
    std::optional<Bytes> _buckets;
    std::optional<Bytes> _images;
    JavaThread _thread{"LocalImageGallery"};  // last: stopped first
};

}  // namespace android_side
