/*
 * Searches the videos folder and then describes the files found, in two steps that run as tasks on
 * the handler's own thread. The first step stores its list and thumbnails folder under the lock
 * and reports the bare list; the second works on a copy of that stored list and reports it with
 * metadata. Because both are posted to the same thread, a metadata request made after a search
 * sees that search's result. Without an earlier search the second step reports an empty list.
 */
#include "android/local_video/LocalVideoSearchHandler.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "android/media/VideoProbe.h"
#include "android/support/ImageCodec.h"
#include "engine/java/DesktopJavaRuntime.h"

namespace android_side {

namespace fs = std::filesystem;

namespace {

// The extension is compared in lower case, so "CLIP.MP4" counts as a video; the content is not
// looked at here.
bool IsVideo(const fs::path& path) {
    std::string e = path.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ".mp4" || e == ".m4v" || e == ".mkv" || e == ".webm" || e == ".avi" || e == ".mov" || e == ".3gp";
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

LocalVideoSearchHandler::LocalVideoSearchHandler(std::shared_ptr<State> state, engine::java::JavaObject listener)
    : HostObject(kClassName), _state(std::move(state)), _listener(std::move(listener)) {}

// The posted tasks use this object through a bare pointer, so the thread has to stop before the
// members go.
LocalVideoSearchHandler::~LocalVideoSearchHandler() { _thread.Stop(); }

void LocalVideoSearchHandler::FindLocalVideosRequestEvent(std::string thumbnailsFolder) {
    _thread.Post([this, thumbnailsFolder] {
        std::vector<LocalVideoFileData> found;
        std::error_code error;
        fs::path root = _state->VideosFolder();
        // An unset or missing folder is not an error: the listener still gets a list, an empty
        // one.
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
        // Directory iteration has no defined order; sorting by path makes the list the same from
        // one search to the next.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.path() < b.path(); });
        LocalVideoFileDataList list;
        for (LocalVideoFileData& file : found) *list.add_list() = std::move(file);
        {
            std::lock_guard guard(_lock);
            _thumbnailsFolder = thumbnailsFolder;
            _found = list;
        }
        // Called after the lock is released, so a listener that asks for metadata straight away
        // does not meet a held lock.
        _listener.Call("onGetDataFolder", Serialize(list));
    });
}

void LocalVideoSearchHandler::RequestMetadata() {
    _thread.Post([this] {
        LocalVideoFileDataList files;
        std::string thumbnails;
        {
            std::lock_guard guard(_lock);
            // Works on a copy, so the stored list stays without metadata and a repeated request
            // probes the files afresh.
            files = _found;
            thumbnails = _thumbnailsFolder;
        }
        std::error_code error;
        fs::create_directories(thumbnails, error);
        for (LocalVideoFileData& file : *files.mutable_list()) {
            LocalVideoFileMetadata& metadata = *file.mutable_metadata();
            const fs::path path(file.path());
            std::optional<VideoProbe> probe = VideoProbe::Read(file.path());
            // A file that cannot be probed still gets an entry: "trip.mp4" is then titled "trip",
            // with duration 0.
            metadata.set_title(probe && !probe->title.empty() ? probe->title : path.stem().string());
            metadata.set_duration(probe ? probe->durationMs : 0);
            if (thumbnails.empty() || !probe || !probe->thumbnail) continue;
            // Named after the file, never after its title tag: a tag is the file's own text.
            fs::path thumbnail = fs::path(thumbnails) / (path.stem().string() + "_" +
                                                         std::to_string(std::hash<std::string>{}(file.path())) + ".png");
            // The hash covers the whole path, so a/clip.mp4 and b/clip.mp4 get different picture
            // names. The path is set only after a successful write, so a listed thumbnail was
            // really written.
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
