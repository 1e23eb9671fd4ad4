/*
 * Feeds the shared video grid from the Vimeo bridge, with the keyword deciding both the kind of
 * request and how its tiles play. LoadPage either accepts the list already held or asks for a new
 * one, and Bind later fills each tile from that list.
 */
#include "sources/vimeo/VimeoAppPanel.h"

#include "engine/kernel/GameObject.h"

namespace corvalin {

VimeoAppPanel::VimeoAppPanel(const SceneValues& values) : SourceVideoGrid(values), _apiBridge(values.apiBridge) {}

void VimeoAppPanel::Open(const std::string& keywordsFilter) {
    InitIfNotAlready();
    SetKeywordValue(keywordsFilter);
    _search.ShowKeyword(keywordsFilter);
}

void VimeoAppPanel::LoadPage(int, const PageLoaded& onSuccess, const PageFailed& onFailure) {
    // The keyword stays, but the just-shown mark goes: a keyword set later must ask at once.
    MarkSeen();
    // The list held is still good, so the page is ready at once.
    if (!shouldRequestFromServer()) {
        if (onSuccess) onSuccess();
        return;
    }
    if (!_apiBridge) _apiBridge = gameObject()->GetComponent<VimeoApiBridge>();
    const std::string keyword = keywordsFilter();
    const std::string failureText = keyword.empty() ? std::string(TRENDING_FAILED) : KEYWORD_FAILED + keyword;
    engine::Ref<VimeoAppPanel> self(this);
    // Runs for each report, Loading included, so the tests below act only on Complete.
    auto handler = [self, keyword, failureText, onSuccess, onFailure](const ItemsResult& result) {
        if (!self) return;
        const bool empty = !result.resultList() || result.resultList()->empty();
        // Returning before Completed() leaves the list marked as still needed, so the next page
        // load asks again.
        if (result.status() == RequestStatus::Complete && !keyword.empty() && empty) {
            self->SetLoadingShown(false);
            if (onFailure) onFailure(NOTHING_TO_SHOW);
            return;
        }
        if (result.status() == RequestStatus::Complete && result.resultList()) self->Completed();
        self->TakeResult(result, failureText, onSuccess, onFailure);
    };
    // A missing bridge takes the same path as a failed request and shows the same text.
    if (!_apiBridge) return handler(ItemsResult::Failed());
    // Type 2 makes the bridge search "360 cats" for the keyword "cats". Without a keyword the type
    // must be 0, or the query would be "360 " and run a search in place of the list.
    _apiBridge->RequestListOfVideos(VideoByKeywordsRequestParams{keyword, COUNT, keyword.empty() ? 0 : 2}, handler);
}

void VimeoAppPanel::Bind(VideoElementButton* item, int id) {
    if (!CheckBoundaries(id)) return;
    // Set at binding, before a tap can hand this shared description to the player.
    if (const auto& description = items()[static_cast<std::size_t>(id)]) description->isPanoramic = !keywordsFilter().empty();
    engine::Ref<VimeoAppPanel> self(this);
    BindTile(item, id, [self](const std::shared_ptr<RemoteVideoItemDescription>& video) {
        if (self && self->_navigation) self->_navigation->OpenVideoPlayerWindow(video);
    });
}

}  // namespace corvalin
