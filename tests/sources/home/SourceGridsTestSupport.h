// Pieces shared by the source grids' tests: a bridge of any source whose list operations the test
// answers (at once or later, in any order), a text input view the test submits or cancels, and
// numbered test items. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "sources/common/SourceRequestParams.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/text/ITextInputView.h"

namespace corvalin::testing {

using Items = std::vector<std::shared_ptr<RemoteVideoItemDescription>>;

// `count` items "<prefix> 1" to "<prefix> count", ids "<prefix>1" and up, all Mono and flat.
inline Items Numbered(int count, const std::string& prefix = "Video") {
    Items items;
    for (int i = 1; i <= count; ++i) {
        auto item = std::make_shared<RemoteVideoItemDescription>();
        item->id = prefix + std::to_string(i);
        item->title = prefix + " " + std::to_string(i);
        items.push_back(item);
    }
    return items;
}

// Source bridge `Base` whose playlist, playlist-video and composite lists the test answers. Each
// request is kept with what it asked; with `answer` set it is answered at once (Loading, then
// Complete with the list or, for none, Failed), else it waits for Answer.
template <typename Base>
class ScriptedBridge : public Base {
public:
    using Callback = typename Base::ItemsCallback;
    struct Request {
        std::string kind;  // "playlists", "playlist", "keywords" or "composite"
        PlaylistRequestParams playlists;
        VideoByPlaylistRequestParams playlist;
        VideoByKeywordsRequestParams keywords;
        CompositedVideolistRequestParams composite;
        Callback callback;
    };

    std::vector<Request> requests;
    bool answerAtOnce = true;
    std::optional<Items> answer = Items{};

    void RequestPlaylists(const PlaylistRequestParams& params, Callback callback) override {
        Request request{"playlists", params, {}, {}, {}, std::move(callback)};
        Take(std::move(request));
    }
    void RequestListOfVideos(const VideoByPlaylistRequestParams& params, Callback callback) override {
        Take({"playlist", {}, params, {}, {}, std::move(callback)});
    }
    void RequestListOfVideos(const VideoByKeywordsRequestParams& params, Callback callback) override {
        Take({"keywords", {}, {}, params, {}, std::move(callback)});
    }
    void RequestCompositedVideolist(const CompositedVideolistRequestParams& params, Callback callback) override {
        Take({"composite", {}, {}, {}, params, std::move(callback)});
    }

    // Answers request `index` (Loading first) with the list, or Failed for none.
    void Answer(std::size_t index, const std::optional<Items>& list) {
        const Callback callback = requests.at(index).callback;
        if (!callback) return;
        callback(RequestResult<RemoteVideoItemDescription>::Loading());
        if (list) callback(RequestResult<RemoteVideoItemDescription>::Complete(*list));
        else callback(RequestResult<RemoteVideoItemDescription>::Failed());
    }
    std::size_t Count(const std::string& kind) const {
        std::size_t n = 0;
        for (const Request& r : requests) n += r.kind == kind;
        return n;
    }

private:
    void Take(Request request) {
        requests.push_back(std::move(request));
        if (answerAtOnce) Answer(requests.size() - 1, answer);
    }
};

class TypedInput : public ITextInputView {
public:
    void SetText(const std::string& text) override { initialText = text; }
    void Show(bool, engine::Transform*) override { ++shown; }
    engine::EventToken AddOnSubmit(std::function<void(const std::string&)> handler) override {
        return submit.Add(std::move(handler));
    }
    void RemoveOnSubmit(engine::EventToken token) override { submit.Remove(token); }
    engine::EventToken AddOnCancel(std::function<void()> handler) override { return cancel.Add(std::move(handler)); }
    void RemoveOnCancel(engine::EventToken token) override { cancel.Remove(token); }
    std::string Reaction() const override { return ""; }

    engine::Event<const std::string&> submit;
    engine::Event<> cancel;
    std::string initialText;
    int shown = 0;
};

}  // namespace corvalin::testing
