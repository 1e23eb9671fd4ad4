/*
 * Turns history JSON into records and, on request, a record into a video item. ParseItems hands
 * each array element to Parse, which reads the payload and goes through the constructor, so parsed
 * types lose their quotes too. VideoItemDescription works from the stored fields alone and keeps
 * its result in _videoItem, so a title changed afterwards does not reach an item already built.
 */
#include "net/records/LogHistoryItem.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"
#include "sources/items/RemoteVideoItemDescription.h"

namespace corvalin {

using engine::JSONNode;

LogHistoryItem::LogHistoryItem(std::optional<std::string> uid, std::int64_t created, std::optional<std::string> title,
                               std::optional<std::string> icon, std::optional<std::string> type,
                               std::optional<std::vector<std::string>> metaTags, std::shared_ptr<Table> payload)
    : uid(std::move(uid)), created(created), title(std::move(title)), icon(std::move(icon)),
      metaTags(std::move(metaTags)), Payload(std::move(payload)) {
    // The parameter hides the member, hence `this->`. With no type the member stays empty and
    // isVideo is false.
    if (type) this->type = RecordReader::WithoutQuotes(std::move(*type));
}

std::shared_ptr<LogHistoryItem> LogHistoryItem::Parse(const JSONNode& json) {
    JSONNode payload = json["payload"];
    RecordReader::RequireObject(payload, "A history entry's \"payload\"");
    std::optional<std::string> type = RecordReader::PlainText(payload, "resourceType");
    // Only a missing key ends here: JSON null has already become the text "null" and passes.
    if (!type) throw engine::FormatException("A history entry's payload has no \"resourceType\".");
    return std::make_shared<LogHistoryItem>(RecordReader::PlainText(json, "targetId"),
                                            JSONNodeExtensions::GetLong(json, "created_ts"), RecordReader::PlainText(payload, "title"),
                                            RecordReader::PlainText(payload, "icon"), std::move(type),
                                            RecordReader::TextList(payload, "metaTags"),
                                            RecordReader::PayloadTable(payload));
}

std::vector<std::shared_ptr<LogHistoryItem>> LogHistoryItem::ParseItems(const JSONNode& json) {
    return RecordReader::ParseArray(json, "The history", [](const JSONNode& element) { return Parse(element); });
}

std::shared_ptr<RemoteVideoItemDescription> LogHistoryItem::VideoItemDescription() {
    // For a record that is not a video, _videoItem is still null, so this one return covers both
    // cases.
    if (_videoItem || !isVideo()) return _videoItem;
    auto item = std::make_shared<RemoteVideoItemDescription>();
    item->SetSchemeId(uid);
    item->title = title.value_or("");
    item->icon = icon.value_or("");
    item->duration = RecordReader::TableInt32(Payload.get(), "duration");
    item->created = created;
    item->payloads = Payload;
    RecordReader::ApplyVideoType(*item, metaTags);
    // Stored last, so when SetSchemeId throws nothing is kept and the next call tries again.
    _videoItem = std::move(item);
    return _videoItem;
}

}  // namespace corvalin
