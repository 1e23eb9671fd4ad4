// A Youku video grid (scene objects "YoukuApps2D", "YoukuAppsVideoList360" and
// "YoukuAppsVideoList3D", one per YoukuAppKind), 9 tiles a page on the Youku grids' own pool and
// page dots (see YoukuGridWindow). Every page the dots report asks for the whole list again:
//   YoukuApp, no keyword           Youku's trending videos (YoukuRequests)
//   the 360 and 3D kinds, no keyword  the videos of PlaylistId (the Youku bridge)
//   any kind, keyword              the composite list (type 2, "source:youku", tag "360")
// The loading text shows while a trending or playlist request runs and goes when it ends, failed
// or not (a failure is logged). A tile plays its video with the projection of the window's kind:
// side by side and flat for 3D, mono and panoramic for 360, mono and flat for 2D.
//
// The keyword: the search buttons open the text input while the window is shown; a submitted
// keyword starts again at page 0, a cancelled one changes nothing. Show marks the window just
// shown, and the next page load first clears the keyword (with its label and headers), so a keyword
// left from an earlier visit goes at the first page change. A new playlist id starts at page 0.
// The bridge and the request component are on the window's own object. Scene component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/util/ObservedObject.h"
#include "sources/home/KeywordSearch.h"
#include "sources/youku/YoukuApiBridge.h"
#include "sources/youku/YoukuAppKind.h"
#include "sources/youku/YoukuGridWindow.h"
#include "sources/youku/YoukuRequests.h"
#include "ui/text/TextInput.h"

namespace corvalin {

class YoukuAppPanel : public YoukuGridWindow {
public:
    static constexpr const char* TAG = "YoukuAppPanel";
    static constexpr int PER_PAGE = 9;
    static constexpr int COUNT = 100;

    struct SceneValues : YoukuGridWindow::SceneValues {
        KeywordSearch::SceneValues search;
        YoukuAppKind appKind = YoukuAppKind::YoukuApp;
        YoukuApiBridge* youkuApiBridge = nullptr;  // none: the bridge on the window's object
        YoukuRequests* youkuRequests = nullptr;    // none: the request component on the window's object
    };

    YoukuAppPanel() : YoukuAppPanel(SceneValues{}) {}
    explicit YoukuAppPanel(const SceneValues& values);

    void Open(const std::string& playlistId, const std::string& keywordsFilter, const std::string& title);
    void Open() {}
    void Show() override;
    void Hide() override;

    // The page entry, wired to the page dots' page-changed event.
    void RefreshVideoList(int page);
    // Shows the window and sets the keyword from outside, starting again at page 0.
    void SetKeyWords(const std::string& keyword);
    void SetTitle(const std::string& title) { _search.SetTitle(title); }
    // Hides the window and asks for a keyword (SetKeyWords when submitted).
    void OpenInputPanel();

    YoukuAppKind appKind() const { return _appKind; }
    const std::string& playlistId() const { return PlaylistId; }
    const std::string& keywordsFilter() const;
    const std::string& title() const { return _search.title(); }
    const KeywordSearch& search() const { return _search; }

    void Awake() override;

protected:
    void AddTile(VideoElementButton& tile, const std::shared_ptr<RemoteVideoItemDescription>& entry) override;

private:
    void InitIfNotAlready();
    void RequestTrending(int page);
    void RequestPlaylistVideos(int page);
    void RequestByKeyword(int page);
    // The report handler of a bridge list: Loading shows the loading text when `showLoading`.
    YoukuApiBridge::ItemsCallback ListHandler(int page, bool showLoading, std::string failureLine);
    YoukuApiBridge* Bridge();

    Inject<TextInput> _textInput{this};
    KeywordSearch _search;
    YoukuAppKind _appKind;
    engine::Ref<YoukuApiBridge> _youkuApiBridge;
    engine::Ref<YoukuRequests> _youkuRequests;
    std::unique_ptr<ObservedObject<std::string>> _keyWordsFilter;
    std::string PlaylistId;
};

}  // namespace corvalin
