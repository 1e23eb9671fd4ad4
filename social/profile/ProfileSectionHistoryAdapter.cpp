/*
 * Binds history entries to rows: what the row displays is set at once, while the click's target is
 * worked out only when the button is pressed. The listener holds the entry and the navigation
 * itself, so it does not need the adapter; Unbind removes it, and without that a reused row would
 * also open its earlier entries.
 */
#include "social/profile/ProfileSectionHistoryAdapter.h"

#include <variant>

#include "core/async/AppLog.h"
#include "core/util/NumericExtension.h"
#include "engine/kernel/Exceptions.h"
#include "social/profile/ProfileSectionLinks.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {
namespace {

// The payload's "url" when it is a text.
std::string UrlOf(const LogHistoryItem& entry) {
    // A missing payload, a missing key and a value of another type all end as an empty string,
    // which is left to OpenArticle to judge.
    const TableValue* url = entry.Payload ? entry.Payload->Find("url") : nullptr;
    const std::string* text = url ? std::get_if<std::string>(url) : nullptr;
    return text ? *text : std::string();
}

}  // namespace

void ProfileSectionHistoryAdapter::Bind(UserHistoryView* view, const std::shared_ptr<LogHistoryItem>& element) {
    if (!element) return;
    const bool video = element->isVideo();
    if (view->text()) {
        const char* kind = video ? "profile_history_content_video" : "profile_history_content_web";
        // The title is optional: with a kind text of "Web:" and the title "News" the row reads "
        // Web: News", without a title " Web: ".
        view->text()->SetText(" " + LocalisationProvider::GetResourceString(kind) + " " + element->title.value_or(""));
    }
    if (view->time()) view->time()->SetText(NumericExtension::ToTimeSpanAgo(element->created * 1000));
    if (view->image()) view->image()->SetTexture(video ? LoadingImages::VideoResource() : LoadingImages::ArticleResource());
    if (!view->button()) return;
    std::shared_ptr<Navigation> navigation = _navigation.shared();
    view->button()->OnButtonClick.AddListener([navigation, element] {
        if (!navigation) return;
        if (!element->isVideo()) {
            ProfileSectionLinks::OpenArticle(*navigation, UrlOf(*element), TAG);
            return;
        }
        std::shared_ptr<RemoteVideoItemDescription> description;
        // Building the description can throw, so it is done inside a try and the click then ends
        // with a log line.
        try {
            description = element->VideoItemDescription();
        } catch (const engine::Exception& error) {
            // An entry whose id the server sent malformed cannot be played.
            AppLog::e(TAG, engine::Clip(error.Message()));
            return;
        }
        if (description) navigation->OpenVideoPlayerWindow(description, description->EyeState());
    });
}

void ProfileSectionHistoryAdapter::Unbind(UserHistoryView* view) {
    if (view->button()) view->button()->OnButtonClick.RemoveAllListeners();
}

}  // namespace corvalin
