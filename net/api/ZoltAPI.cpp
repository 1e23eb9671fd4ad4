/*
 * Sends one list request and turns its reply into items and a page count for the caller's
 * callbacks. The paging parameters and the reading of each element come from static helpers of
 * ZoltApiProvider, so both clients map an element the same way. Errors up to the end of reading go
 * to the failure callback; a throw from the success callback goes to the log.
 */
#include "net/api/ZoltAPI.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "net/api/ZoltApiProvider.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

void ZoltAPI::getZolt(SuccessCallback success, FailureCallback failure, int page, int perPage, const std::string& sort,
                      const std::string& filter, const std::optional<std::set<std::string>>& reactions) {
    auto fail = [failure](const std::string& text) {
        if (failure) failure(text);
    };
    if (!_networkingManager) return fail("No networking manager.");
    auto request = _networkingManager->Get(PATH);
    request->SetAuthType(_networkingManager->Token().empty() ? AuthType::None : AuthType::Token);
    request->AddParameter("fields", std::string(ZoltApiProvider::FIELDS));
    request->AddParameter("sort", sort);
    request->AddParameter("filter", filter);
    // The paging helper takes an optional vector, so the set is copied over in its sorted order;
    // an absent set stays absent.
    std::optional<std::vector<std::string>> names;
    if (reactions) names.emplace(reactions->begin(), reactions->end());
    ZoltApiProvider::AddPaging(*request, names, page, perPage);
    request->Perform([success, fail, perPage](const Responce& reply) {
        if (!reply.IsSuccess()) return fail(engine::Clip(reply.Error()));
        Items items;
        int pageCount = 0;
        // One element that cannot be read fails the whole page, and the items gathered before it
        // are dropped.
        try {
            if (!reply.JSON().IsArray()) throw engine::FormatException("The ranked list reply is not a JSON array.");
            for (const engine::JSONNode& element : reply.JSON().Children()) {
                items.push_back(ZoltApiProvider::ReadItem(element));
            }
            // Without a positive page size there is nothing to count pages by, so the list counts
            // as one page.
            pageCount = perPage > 0 ? reply.GetPageCount(perPage) : 1;
        } catch (...) {
            return fail(engine::Message(std::current_exception()));
        }
        if (!success) return;
        // This call has its own try block so that a throw from success does not also call failure.
        try {
            success(items, pageCount);
        } catch (...) {
            AppLog::e("ZoltAPI",
                      "The list's success handler failed: " + engine::Clip(engine::FullText(std::current_exception())));
        }
    });
}

}  // namespace corvalin
