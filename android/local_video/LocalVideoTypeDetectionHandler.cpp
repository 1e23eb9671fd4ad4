/*
 * Decides how a local video is projected and whether it is stereo, first from the words in its
 * file name and then from the layout the file declares. Recognize() does this on the detector's
 * thread and stores either a serialized verdict or a failure text, never both, before it calls the
 * listener. GetResultArray() then hands out the verdict or throws the failure. Until a newer
 * verdict replaces it, the previous outcome stays readable.
 */
#include "android/local_video/LocalVideoTypeDetectionHandler.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "android/media/MediaAddress.h"
#include "android/media/VideoProbe.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaException.h"

namespace android_side {

namespace {

// The name split into lower-case words at every character that is not a letter or a digit.
std::set<std::string> Words(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    std::set<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never be inserted.
    // "Trip_360_TB.mp4" gives "trip", "360" and "tb", while "360x180" stays one word and matches
    // no tag.
    for (char c : name + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace

LocalVideoTypeDetectionHandler::LocalVideoTypeDetectionHandler() : HostObject(kClassName) {}

LocalVideoTypeDetectionHandler::~LocalVideoTypeDetectionHandler() { _thread.Stop(); }

RecognizerResult LocalVideoTypeDetectionHandler::VerdictForName(const std::string& path) {
    std::set<std::string> words = Words(path);
    auto has = [&](std::initializer_list<const char*> any) {
        return std::any_of(any.begin(), any.end(), [&](const char* w) { return words.count(w) > 0; });
    };
    RecognizerResult verdict;
    if (has({"360", "270", "180"})) verdict.set_ispanoramic(true);
    // The widest coverage wins when a name holds several tags: "180_to_360.mp4" becomes ST360. In
    // the same way a vertical stereo tag is preferred to a horizontal one.
    if (has({"360"})) {
        verdict.set_sphericalmode(RecognizerResult::ST360);
    } else if (has({"270"})) {
        verdict.set_sphericalmode(RecognizerResult::ST270);
    } else if (has({"180"})) {
        verdict.set_sphericalmode(RecognizerResult::ST180);
    }
    if (has({"tb", "ou", "3dv", "topbottom", "overunder"})) {
        verdict.set_stereomode(RecognizerResult::VERTICAL);
    } else if (has({"lr", "sbs", "3dh", "sidebyside"})) {
        verdict.set_stereomode(RecognizerResult::HORIZONTAL);
    }
    return verdict;
}

std::optional<RecognizerResult> LocalVideoTypeDetectionHandler::VerdictForFile(const std::string& path,
                                                                               std::string* failure) {
    std::error_code error;
    // The error_code overload reports trouble as false instead of throwing; a folder also ends up
    // here, as it is no regular file.
    if (!std::filesystem::is_regular_file(path, error)) {
        if (failure) *failure = MediaAddress::Shown(path) + " (No such file or directory)";
        return std::nullopt;
    }
    const std::optional<VideoProbe::Layout> layout = VideoProbe::ReadLayout(path);
    if (!layout) {
        if (failure) *failure = MediaAddress::Shown(path) + " (not a video file)";
        return std::nullopt;
    }
    RecognizerResult verdict = VerdictForName(path);
    // Each declared property replaces only its own part. For "clip_180_sbs.mp4" whose file
    // declares ST360 and no stereo mode, the verdict is ST360 from the file and HORIZONTAL from
    // the name.
    if (layout->stereoMode) verdict.set_stereomode(*layout->stereoMode);
    if (layout->sphericalMode) {
        verdict.set_ispanoramic(true);
        verdict.set_sphericalmode(*layout->sphericalMode);
    }
    return verdict;
}

void LocalVideoTypeDetectionHandler::Recognize(std::string path, engine::java::JavaObject listener) {
    _thread.Post([this, path, listener] {
        std::string failure;
        const std::optional<RecognizerResult> verdict = VerdictForFile(path, &failure);
        {
            std::lock_guard guard(_lock);
            // Both fields change under one lock, so a reader cannot see a new verdict beside an
            // old failure.
            _result = verdict ? std::optional<Bytes>(Serialize(*verdict)) : std::nullopt;
            _failure = verdict ? std::nullopt : std::optional<std::string>(failure);
        }
        // The result is in place and the lock released by now, so the listener may call
        // getResultArray() from within onResult(). A null listener is allowed; the result can then
        // only be fetched.
        if (!listener.IsNull()) listener.Call("onResult");
    });
}

std::optional<Bytes> LocalVideoTypeDetectionHandler::GetResultArray() {
    std::lock_guard guard(_lock);
    // Before the first verdict both fields are empty, and the call returns null rather than
    // throwing.
    if (_failure) throw engine::java::JavaException("java.io.FileNotFoundException", *_failure);
    return _result;
}

void LocalVideoTypeDetectionHandler::Register(engine::java::DesktopJavaRuntime& runtime) {
    runtime.Register(kClassName)
        .Constructor([] { return std::make_shared<LocalVideoTypeDetectionHandler>(); })
        .Method("recognize", &LocalVideoTypeDetectionHandler::Recognize)
        .Method("getResultArray", &LocalVideoTypeDetectionHandler::GetResultArray);
}

}  // namespace android_side
