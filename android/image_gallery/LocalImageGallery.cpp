#include "android/image_gallery/LocalImageGallery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "android/support/ImageCodec.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

namespace fs = std::filesystem;

namespace {

bool IsPicture(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".gif";
}

std::vector<fs::path> SortedEntries(const fs::path& folder, bool directories) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (directories ? entry.is_directory() : entry.is_regular_file()) entries.push_back(entry.path());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

void LocalImageGallery::State::SetPicturesFolder(std::string path) {
    std::lock_guard guard(_lock);
    _folder = std::move(path);
}

std::string LocalImageGallery::State::PicturesFolder() const {
    std::lock_guard guard(_lock);
    return _folder;
}

int LocalImageGallery::State::Requests() const {
    std::lock_guard guard(_lock);
    return _requests;
}

void LocalImageGallery::State::WaitIdle() {
    std::vector<std::shared_ptr<LocalImageGallery>> live;
    {
        std::lock_guard guard(_lock);
        for (auto& weak : _live) {
            if (auto gallery = weak.lock()) live.push_back(std::move(gallery));
        }
    }
    for (auto& gallery : live) gallery->_thread.WaitIdle();
}

LocalImageGallery::LocalImageGallery(std::shared_ptr<State> state, engine::java::JavaObject handler)
    : HostObject(kClassName), _state(std::move(state)), _handler(std::move(handler)) {}

LocalImageGallery::~LocalImageGallery() { _thread.Stop(); }

void LocalImageGallery::RequestImages() {
    {
        std::lock_guard guard(_state->_lock);
        ++_state->_requests;
    }
    _thread.Post([this] { Collect(); });
}

void LocalImageGallery::Collect() {
    fs::path root = _state->PicturesFolder();
    std::error_code error;
    if (root.empty() || !fs::is_directory(root, error)) {
        if (!_handler.IsNull()) _handler.Call("onError", "no pictures folder: " + root.string());
        return;
    }
    BucketInfoDataList buckets;
    ImageInfoDataList images;
    for (const fs::path& folder : SortedEntries(root, true)) {
        std::int64_t bucketRid = static_cast<std::int64_t>(buckets.list_size()) + 1;
        int before = images.list_size();
        for (const fs::path& file : SortedEntries(folder, false)) {
            if (!IsPicture(file)) continue;
            std::optional<ImageSize> size = ReadImageSize(file.string());
            if (!size) continue;
            ImageInfoData& image = *images.add_list();
            image.set_rid(images.list_size());
            image.set_bucketrowid(bucketRid);
            image.set_datapath(fs::absolute(file).string());
            image.set_title(file.stem().string());
            image.set_width(size->width);
            image.set_height(size->height);
            image.set_thumbnailurl(image.datapath());
        }
        if (images.list_size() > before) {
            BucketInfoData& bucket = *buckets.add_list();
            bucket.set_rid(bucketRid);
            bucket.set_name(folder.filename().string());
            bucket.set_id(folder.string());
        }
    }
    {
        std::lock_guard guard(_lock);
        _buckets = Serialize(buckets);
        _images = Serialize(images);
    }
    if (!_handler.IsNull()) _handler.Call("onImagesReceived");
}

std::optional<Bytes> LocalImageGallery::GetBucketBytes() {
    std::lock_guard guard(_lock);
    return _buckets;
}

std::optional<Bytes> LocalImageGallery::GetImageBytes() {
    std::lock_guard guard(_lock);
    return _images;
}

void LocalImageGallery::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state](engine::java::JavaObject handler) {
            auto gallery = std::make_shared<LocalImageGallery>(state, handler);
            std::lock_guard guard(state->_lock);
            std::erase_if(state->_live, [](const auto& weak) { return weak.expired(); });
            state->_live.push_back(gallery);
            return gallery;
        })
        .Method("requestImages", &LocalImageGallery::RequestImages)
        .Method("getBucketBytes", &LocalImageGallery::GetBucketBytes)
        .Method("getImageBytes", &LocalImageGallery::GetImageBytes);
}

}  // namespace android_side
