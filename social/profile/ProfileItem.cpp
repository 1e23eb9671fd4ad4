/*
 * Turns JSON into profile records, one at a time or as a list, without failing on values of the
 * wrong type.
 */
#include "social/profile/ProfileItem.h"

namespace corvalin {
namespace {

std::string StringOf(const engine::JSONNode& json, std::string_view key) {
    engine::JSONNode value = json[key];
    // A value that is not a string, such as 5 for "username", becomes an empty string.
    return value.IsString() ? value.Value() : std::string();
}

}  // namespace

std::shared_ptr<ProfileItem> ProfileItem::Parse(const engine::JSONNode& json) {
    auto item = std::make_shared<ProfileItem>();
    // Callers get a blank item here, never null.
    if (!json.IsObject()) return item;
    item->uid = StringOf(json, "_id");
    item->email = StringOf(json, "email");
    item->userName = StringOf(json, "username");
    item->firstName = StringOf(json, "firstName");
    item->lastName = StringOf(json, "lastName");
    return item;
}

std::vector<std::shared_ptr<ProfileItem>> ProfileItem::ParseItems(const engine::JSONNode& json) {
    std::vector<std::shared_ptr<ProfileItem>> items;
    if (!json.IsArray()) return items;
    // Elements are not filtered: an array of one object and the number 7 gives two items, the
    // second blank.
    for (const engine::JSONNode& element : json.Children()) items.push_back(Parse(element));
    return items;
}

}  // namespace corvalin
