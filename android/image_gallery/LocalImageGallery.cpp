/*
 * Scans a pictures folder on the gallery's own thread and turns it into two serialized lists, one
 * of buckets (the subfolders) and one of images. RequestImages posts Collect, which reads sizes,
 * makes thumbnails, stores both lists under _lock and then calls onImagesReceived, the handler's
 * cue to fetch them with GetBucketBytes and GetImageBytes. The scan fills local lists, so the
 * getters show the previous result until the new one is complete. Folder paths and the request
 * count sit in a State shared by the galleries of one registration.
 */
#include "android/image_gallery/LocalImageGallery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "android/support/ImageCodec.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

namespace fs = std::filesystem;

namespace {

// Goes by the extension alone, in upper or lower case, so "A.JPG" passes. Collect drops files
// whose size cannot be read.
bool IsPicture(const fs::path& path) {
    std::string extension = path.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold in a non-ASCII name.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".gif";
}

// Lists what lies directly in `folder`, without going deeper. A folder that cannot be opened gives
// an empty list, because the error goes into `error` instead of being thrown.
std::vector<fs::path> SortedEntries(const fs::path& folder, bool directories) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Hidden folders (the thumbnails among them) are no buckets.
        if (directories && entry.path().filename().string().starts_with(".")) continue;
        if (directories ? entry.is_directory() : entry.is_regular_file()) entries.push_back(entry.path());
    }
    // The iterator's order is unspecified. Sorting gives an unchanged folder the same row ids on
    // each scan, and the thumbnail names are built from them.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// The picture averaged down to THUMBNAIL_SIZE on its longer side (a smaller one keeps its size).
RgbaImage Shrink(const RgbaImage& image) {
    const std::int32_t longer = std::max(image.width, image.height);
    if (longer <= LocalImageGallery::THUMBNAIL_SIZE) return image;
    RgbaImage small;
    // Were THUMBNAIL_SIZE 100, a 400 x 200 picture would become 100 x 50. In a 1000 x 3 one the
    // short side gives 300 / 1000 = 0 and is raised to 1. The product is 64-bit so that a long
    // side cannot overflow it.
    auto scaled = [longer](std::int32_t side) {
        return std::max<std::int32_t>(
            1, static_cast<std::int32_t>(std::int64_t{side} * LocalImageGallery::THUMBNAIL_SIZE / longer));
    };
    small.width = scaled(image.width);
    small.height = scaled(image.height);
    small.pixels.resize(static_cast<std::size_t>(small.width) * small.height * 4);
    for (std::int32_t y = 0; y < small.height; ++y) {
        const std::int64_t y0 = std::int64_t{y} * image.height / small.height;
        // Output row y averages source rows y0 to y1 - 1. Going from 5 rows to 2, row 0 takes rows
        // 0 and 1, and row 1 takes rows 2 to 4, so no row is left out or used twice. The max
        // guarantees at least one row, which keeps `count` above zero; columns work the same way.
        const std::int64_t y1 = std::max(y0 + 1, std::int64_t{y + 1} * image.height / small.height);
        for (std::int32_t x = 0; x < small.width; ++x) {
            const std::int64_t x0 = std::int64_t{x} * image.width / small.width;
            const std::int64_t x1 = std::max(x0 + 1, std::int64_t{x + 1} * image.width / small.width);
            std::uint64_t sum[4] = {0, 0, 0, 0};
            for (std::int64_t sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = image.pixels.data() + (sy * image.width) * 4;
                for (std::int64_t sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
                }
            }
            const std::uint64_t count = static_cast<std::uint64_t>((y1 - y0) * (x1 - x0));
            std::uint8_t* out = small.pixels.data() + (static_cast<std::size_t>(y) * small.width + x) * 4;
            // Adding half of `count` rounds to the nearest value: a sum of 7 over 4 pixels gives
            // (7 + 2) / 4 = 2 instead of 1.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return small;
}

// Writes the thumbnail of `picture` to `target` unless one at least as new is there; false when the
// picture cannot be read or the file not written.
bool MakeThumbnail(const fs::path& picture, const fs::path& target) {
    std::error_code error;
    // Equal times count as up to date; a picture changed after its thumbnail was written has a
    // later time and is done again.
    if (fs::exists(target, error) && fs::last_write_time(target, error) >= fs::last_write_time(picture, error)) {
        return true;
    }
    std::ifstream file(picture, std::ios::binary);
    // A file that cannot be opened leaves `encoded` empty, so the outcome of the decode decides.
    std::vector<std::uint8_t> encoded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::optional<RgbaImage> image = DecodeRgba(encoded, LocalImageGallery::MAX_PICTURE_PIXELS, false, nullptr);
    if (!image) return false;
    fs::create_directories(target.parent_path(), error);
    return WritePng(target.string(), Shrink(*image));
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

void LocalImageGallery::State::SetThumbnailsFolder(std::string path) {
    std::lock_guard guard(_lock);
    _thumbnails = std::move(path);
}

std::string LocalImageGallery::State::ThumbnailsFolder() const {
    std::lock_guard guard(_lock);
    // A folder that was set wins, and with no pictures folder either the result is empty.
    // Otherwise "/pics" gives "/pics/.thumbnails", whose leading dot keeps SortedEntries from
    // listing it as a bucket.
    if (!_thumbnails.empty() || _folder.empty()) return _thumbnails;
    return (fs::path(_folder) / ".thumbnails").string();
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
    // Waits with State's _lock released, because a running Collect takes that lock to read the
    // folders; holding it here would deadlock.
    for (auto& gallery : live) gallery->_thread.WaitIdle();
}

LocalImageGallery::LocalImageGallery(std::shared_ptr<State> state, engine::java::JavaObject handler)
    : HostObject(kClassName), _state(std::move(state)), _handler(std::move(handler)) {}

// Collect runs on a bare `this`, so the thread has to stop before the fields go.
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
        // The request ends here with the lists of an earlier scan left in place.
        if (!_handler.IsNull()) _handler.Call("onError", "no pictures folder: " + root.string());
        return;
    }
    const fs::path thumbnails = _state->ThumbnailsFolder();
    BucketInfoDataList buckets;
    ImageInfoDataList images;
    for (const fs::path& folder : SortedEntries(root, true)) {
        // Row ids start at 1. The id is chosen before the pictures are read, but the bucket is
        // added only if the folder yielded an image, so an empty folder uses up no id: with images
        // in "a" and "c" but none in "b", "a" gets 1 and "c" gets 2.
        std::int64_t bucketRid = static_cast<std::int64_t>(buckets.list_size()) + 1;
        int before = images.list_size();
        for (const fs::path& file : SortedEntries(folder, false)) {
            if (!IsPicture(file)) continue;
            std::optional<ImageSize> size = ReadImageSize(file.string());
            // Skipped before add_list, so the list gets no half-filled entry.
            if (!size) continue;
            ImageInfoData& image = *images.add_list();
            // add_list has already grown the list, so its size is this image's own id, counted
            // from 1 across all buckets.
            image.set_rid(images.list_size());
            image.set_bucketrowid(bucketRid);
            image.set_datapath(fs::absolute(file).string());
            image.set_title(file.stem().string());
            image.set_width(size->width);
            image.set_height(size->height);
            // The bucket id keeps files of the same name in two folders apart, and the kept
            // extension separates "cat.jpg" from "cat.png": in bucket 2 they become
            // "2_cat.jpg.png" and "2_cat.png.png".
            const fs::path thumbnail =
                fs::absolute(thumbnails / (std::to_string(bucketRid) + "_" + file.filename().string() + ".png"));
            // A picture whose thumbnail cannot be made keeps itself as its thumbnail.
            image.set_thumbnailurl(MakeThumbnail(file, thumbnail) ? thumbnail.string() : image.datapath());
        }
        if (images.list_size() > before) {
            BucketInfoData& bucket = *buckets.add_list();
            bucket.set_rid(bucketRid);
            bucket.set_name(folder.filename().string());
            bucket.set_id(folder.string());
        }
    }
    {
        // Both lists change in one locked step, before the handler hears of them. The lock is
        // released ahead of the call, as the handler may call the getters, which take it again.
        std::lock_guard guard(_lock);
        _buckets = Serialize(buckets);
        _images = Serialize(images);
    }
    if (!_handler.IsNull()) _handler.Call("onImagesReceived");
}

std::optional<Bytes> LocalImageGallery::GetBucketBytes() {
    // Gives a copy, or nullopt until a scan has completed.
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
            // Entries of destroyed galleries are cleared whenever a new one is made, so the list
            // does not grow with each gallery ever constructed.
            std::erase_if(state->_live, [](const auto& weak) { return weak.expired(); });
            state->_live.push_back(gallery);
            return gallery;
        })
        .Method("requestImages", &LocalImageGallery::RequestImages)
        .Method("getBucketBytes", &LocalImageGallery::GetBucketBytes)
        .Method("getImageBytes", &LocalImageGallery::GetImageBytes);
}

}  // namespace android_side
