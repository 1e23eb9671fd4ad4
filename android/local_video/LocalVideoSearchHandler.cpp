#include "android/local_video/LocalVideoSearchHandler.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>

#include "android/support/ImageCodec.h"
#include "android/support/VideoProbe.h"
#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

namespace fs = std::filesystem;

namespace {

bool IsVideo(const fs::path& path) {
    std::string e = path.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ".mp4" || e == ".m4v" || e == ".mkv" || e == ".webm" || e == ".avi" || e == ".mov" || e == ".3gp";
}

std::uint64_t ReadBig(std::istream& in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        int c = in.get();
        if (c == EOF) return 0;
        value = (value << 8) | static_cast<std::uint8_t>(c);
    }
    return value;
}

// Looks for moov/mvhd among the boxes between `begin` and `end`.
std::int64_t FindMvhd(std::istream& in, std::uint64_t begin, std::uint64_t end, int depth) {
    std::uint64_t at = begin;
    while (depth < 2 && at + 8 <= end) {
        in.seekg(static_cast<std::streamoff>(at));
        std::uint64_t size = ReadBig(in, 4);
        std::uint64_t type = ReadBig(in, 4);
        std::uint64_t header = 8;
        if (size == 1) {
            size = ReadBig(in, 8);
            header = 16;
        }
        if (!in || size < header || at + size > end) return 0;
        if (type == 0x6D6F6F76 /* moov */) return FindMvhd(in, at + header, at + size, depth + 1);
        if (type == 0x6D766864 /* mvhd */) {
            int version = in.get();
            in.ignore(3);
            in.ignore(version == 1 ? 16 : 8);  // creation and modification times
            std::uint64_t timescale = ReadBig(in, 4);
            std::uint64_t duration = ReadBig(in, version == 1 ? 8 : 4);
            if (!in || timescale == 0) return 0;
            return static_cast<std::int64_t>(duration * 1000 / timescale);
        }
        at += size;
    }
    return 0;
}

}  // namespace

void LocalVideoSearchHandler::State::SetVideosFolder(std::string path) {
    std::lock_guard guard(_lock);
    _folder = std::move(path);
}

std::string LocalVideoSearchHandler::State::VideosFolder() const {
    std::lock_guard guard(_lock);
    return _folder;
}

std::int64_t LocalVideoSearchHandler::Mp4DurationMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    auto size = fs::file_size(path, error);
    if (!in || error) return 0;
    return FindMvhd(in, 0, size, 0);
}

LocalVideoSearchHandler::LocalVideoSearchHandler(std::shared_ptr<State> state, engine::java::JavaObject listener)
    : HostObject(kClassName), _state(std::move(state)), _listener(std::move(listener)) {}

LocalVideoSearchHandler::~LocalVideoSearchHandler() { _thread.Stop(); }

void LocalVideoSearchHandler::FindLocalVideosRequestEvent(std::string thumbnailsFolder) {
    _thread.Post([this, thumbnailsFolder] {
        std::vector<LocalVideoFileData> found;
        std::error_code error;
        fs::path root = _state->VideosFolder();
        if (!root.empty() && fs::is_directory(root, error)) {
            for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::end(it);
                 it.increment(error)) {
                if (it->is_regular_file() && IsVideo(it->path())) {
                    LocalVideoFileData file;
                    file.set_path(fs::absolute(it->path()).string());
                    file.set_folder(fs::absolute(it->path().parent_path()).string());
                    found.push_back(std::move(file));
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
        LocalVideoFileDataList list;
        for (LocalVideoFileData& file : found) *list.add_list() = std::move(file);
        {
            std::lock_guard guard(_lock);
            _thumbnailsFolder = thumbnailsFolder;
            _found = list;
        }
        _listener.Call("onGetDataFolder", Serialize(list));
    });
}

void LocalVideoSearchHandler::RequestMetadata() {
    _thread.Post([this] {
        LocalVideoFileDataList files;
        std::string thumbnails;
        {
            std::lock_guard guard(_lock);
            files = _found;
            thumbnails = _thumbnailsFolder;
        }
        std::error_code error;
        fs::create_directories(thumbnails, error);
        for (LocalVideoFileData& file : *files.mutable_list()) {
            LocalVideoFileMetadata& metadata = *file.mutable_metadata();
            const fs::path path(file.path());
            std::optional<VideoProbe> probe = VideoProbe::Read(file.path());
            metadata.set_title(probe && !probe->title.empty() ? probe->title : path.stem().string());
            metadata.set_duration(probe ? probe->durationMs : 0);
            if (thumbnails.empty() || !probe || !probe->thumbnail) continue;
            // Named after the file, never after its title tag: a tag is the file's own text.
            fs::path thumbnail = fs::path(thumbnails) / (path.stem().string() + "_" +
                                                         std::to_string(std::hash<std::string>{}(file.path())) + ".png");
            if (WritePng(thumbnail.string(), *probe->thumbnail)) metadata.set_pathtotumbnail(thumbnail.string());
        }
        _listener.Call("onUpdateFilesInfo", Serialize(files));
    });
}

void LocalVideoSearchHandler::Register(engine::java::DesktopJavaRuntime& runtime, std::shared_ptr<State> state) {
    runtime.Register(kClassName)
        .Constructor([state](engine::java::JavaObject listener) {
            return std::make_shared<LocalVideoSearchHandler>(state, listener);
        })
        .Method("findLocalVideosRequestEvent", &LocalVideoSearchHandler::FindLocalVideosRequestEvent)
        .Method("requestMetadata", &LocalVideoSearchHandler::RequestMetadata);
}

}  // namespace android_side
