#include "social/comments/CommentModel.h"

#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"

namespace corvalin {
namespace {

// The key's JSON string, "" for anything else.
std::string StringOf(const engine::JSONNode& json, std::string_view key) {
    return JSONNodeExtensions::OptString(json, key, "");
}

}  // namespace

std::shared_ptr<CommentModel> CommentModel::Parse(const engine::JSONNode& json, std::int64_t delta) {
    auto comment = std::make_shared<CommentModel>();
    engine::JSONNode payload = json["payload"];
    bool hasPayload = payload.IsObject();
    comment->message = hasPayload ? StringOf(payload, "message") : std::string();
    comment->emotion = hasPayload ? StringOf(payload, "emoji") : std::string();
    comment->created = RecordReader::ServerTime(json, delta);
    engine::JSONNode user = json["user"];
    auto author = std::make_shared<ProfileItem>();
    author->uid = StringOf(user, "_id");
    author->userName = StringOf(user, "username");
    comment->profileItem = std::move(author);
    comment->Payload = RecordReader::PayloadTable(payload);
    return comment;
}

std::vector<std::shared_ptr<CommentModel>> CommentModel::ParseItems(const engine::JSONNode& json, std::int64_t delta) {
    return RecordReader::ParseArray(json, "The comment list",
                                    [delta](const engine::JSONNode& element) { return Parse(element, delta); });
}

}  // namespace corvalin
