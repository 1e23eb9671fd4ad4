/*
 * Builds an online video item from a server resource, from a room queue's shared item, or from a
 * JSON object read by field name, and compares items by identity. The two constructors take the
 * identity through SetSchemeId, which splits "type:id" into both fields; the JSON path offers the
 * same split under "schemeId" beside plain "type" and "id", so whichever of them is read later
 * overwrites the earlier. FillByName runs the field table that DescribeJson sets up, and the
 * helpers at the top serve that table's custom readers. Nested comments and profiles are read
 * leniently: a missing or non-text member becomes an empty string.
 */
#include "sources/items/RemoteVideoItemDescription.h"

#include <typeinfo>

#include "core/util/Tools.h"
#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"
#include "net/v4/Resource.h"
#include "rooms/model/SharedVideoItemDescription.h"
#include "social/comments/CommentModel.h"
#include "sources/items/SchemeId.h"

namespace corvalin {
namespace {

using DescriptionItem = RemoteVideoItemDescription;

// The text members of a JSON object by name, letter case ignored (exact first).
std::string TextMember(const nlohmann::json& object, std::string_view name) {
    // Holds the first key that matches apart from letter case, used only when the loop finds no
    // exact one. With {"UID":"a","uid":"b"} and the name "uid" the result is "b".
    const nlohmann::json* found = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // An exact key settles the search even when its value is not text: the result is then
        // empty, and a differently cased key is not tried.
        if (it.key() == name) return it->is_string() ? it->get<std::string>() : std::string();
        if (!found && engine::detail::EqualsIgnoreCase(it.key(), name)) found = &it.value();
    }
    return found && found->is_string() ? found->get<std::string>() : std::string();
}

// Never returns null. A value that is not an object gives an empty profile; it must be turned away
// before TextMember, because the JSON library throws when key() is asked of an iterator over
// anything but an object.
std::shared_ptr<ProfileItem> ProfileByName(const nlohmann::json& object) {
    auto profile = std::make_shared<ProfileItem>();
    if (!object.is_object()) return profile;
    profile->uid = TextMember(object, "uid");
    profile->userName = TextMember(object, "userName");
    profile->email = TextMember(object, "email");
    profile->firstName = TextMember(object, "firstName");
    profile->lastName = TextMember(object, "lastName");
    profile->description = TextMember(object, "description");
    return profile;
}

// Accepts the numbers 0 to last, both included, and assigns the target after the check, so a
// refused number leaves the old value. With last = 2, the number 3 throws "No such value: 3.". The
// limit has to grow when the enumeration gains a value.
template <typename E>
void ReadEnum(const nlohmann::json& value, E& target, int last, engine::JsonReader& reader) {
    auto number = engine::JsonValue<std::int32_t>::Read(value, reader);
    if (number < 0 || number > last) throw engine::FormatException("No such value: " + std::to_string(number) + ".");
    target = static_cast<E>(number);
}

}  // namespace

// The type is checked before anything is read, and an absent type counts as empty and is refused
// too. Both the type and the id errors end construction, so no half-built item gets out.
RemoteVideoItemDescription::RemoteVideoItemDescription(const Data::V4::Generated::Resource& resource) {
    using namespace Data::V4::Generated;
    std::string resourceType = resource.type.value_or("");
    if (resourceType != "video") {
        throw engine::ArgumentException("cannot cast resource with type " + resourceType + " to video");
    }
    SetSchemeId(resource.id);
    title = resource.title.value_or("");
    // The cast gives null both for absent data and for data of another kind. Either way the item
    // keeps duration 0, mono and not panoramic.
    if (auto* video = dynamic_cast<const VideoResourceData*>(resource.data.get())) {
        duration = video->durationMs;
        stereoMode =
            Tools::GetVideoType(video->videoMetaTags.value_or(std::vector<std::string>{}), isPanoramic, sphericalType);
    }
    icon = resource.previewUrl.value_or("");
    description = "";
    // Without stats the three counters keep the zeros from their declarations.
    if (resource.stats) {
        viewCount = resource.stats->viewCount;
        commentCount = resource.stats->commentCount;
        reactionCount = resource.stats->reactionCount;
    }
    if (resource.socialData) myReaction = resource.socialData->myReaction.value_or("");
    created = resource.createdTs;
}

// Beyond the identity, just the title, duration, stereo mode and panoramic flag come across. The
// icon, description, counters, reaction and lists start at their defaults.
RemoteVideoItemDescription::RemoteVideoItemDescription(const SharedVideoItemDescription& shared)
    : VideoItemDescription(CommonFields{}, shared) {
    type = shared.type;
    SetSchemeId(shared.schemeId());
}

// The class check comes first because it is what makes the static_cast valid. The composed ids are
// compared, not the raw fields, so an item with an empty type and id "7" equals one with type
// "unknown" and id "7"; titles and counters play no part.
bool RemoteVideoItemDescription::Equals(const VideoItemDescription* other) const {
    if (!other || typeid(*other) != typeid(*this)) return false;
    return static_cast<const RemoteVideoItemDescription*>(other)->schemeId() == schemeId();
}

std::string RemoteVideoItemDescription::schemeId() const {
    return SchemeId::Compose(type, id);
}

void RemoteVideoItemDescription::SetSchemeId(const std::optional<std::string>& value) {
    // Both pieces are complete before either field is touched, so a throw from the split cannot
    // leave a new type beside an old id.
    auto [newType, newId] = SchemeId::Split(value);
    type = std::move(newType);
    id = std::move(newId);
}

void RemoteVideoItemDescription::FillByName(const nlohmann::json& object) {
    engine::JsonReader reader({});
    engine::JsonProperties<RemoteVideoItemDescription>::Of().Fill(object, *this, reader);
}

void RemoteVideoItemDescription::DescribeJson(engine::JsonProperties<RemoteVideoItemDescription>& p) {
    using Json = nlohmann::json;
    using Reader = engine::JsonReader;
    // Plain members are bound directly; Custom entries cover values that need a range check, a
    // split or a conversion. A new field that FillByName should read needs an entry here.
    p.Name("RemoteVideoItemDescription")
        .Property("title", &DescriptionItem::title)
        .Property("duration", &DescriptionItem::duration)
        .Custom("stereoMode", [](const Json& v, DescriptionItem& item, Reader& r) { ReadEnum(v, item.stereoMode, 2, r); })
        .Property("isPanoramic", &DescriptionItem::isPanoramic)
        .Custom("sphericalType", [](const Json& v, DescriptionItem& item, Reader& r) { ReadEnum(v, item.sphericalType, 2, r); })
        .Property("IsPromoVideo", &DescriptionItem::IsPromoVideo)
        .Property("type", &DescriptionItem::type)
        .Property("id", &DescriptionItem::id)
        .Custom("schemeId",
                [](const Json& v, DescriptionItem& item, Reader& r) {
                    // Sets type and id together, so "youku:12" gives "youku" and "12". Text
                    // without a colon throws ArgumentOutOfRangeException, not the FormatException
                    // of a value of the wrong kind.
                    item.SetSchemeId(engine::JsonValue<std::optional<std::string>>::Read(v, r));
                })
        .Property("icon", &DescriptionItem::icon)
        .Property("description", &DescriptionItem::description)
        .Property("viewCount", &DescriptionItem::viewCount)
        .Property("commentCount", &DescriptionItem::commentCount)
        .Property("reactionCount", &DescriptionItem::reactionCount)
        .Property("totalConnectionCount", &DescriptionItem::totalConnectionCount)
        .Property("myReaction", &DescriptionItem::myReaction)
        .Property("created", &DescriptionItem::created)
        .Property("source", &DescriptionItem::source)
        .Custom("payloads",
                [](const Json& v, DescriptionItem& item, Reader&) {
                    // A null clears the table, while a failed check below leaves the previous one
                    // in place.
                    if (v.is_null()) return item.payloads.reset();
                    if (!v.is_object()) engine::detail::ThrowWrongKind("an object", v);
                    // The depth is tested before the conversion, so an over-nested value is
                    // refused before FromJson gets it.
                    if (engine::JsonNestedDeeperThan(v, engine::JsonReader::MAX_DEPTH)) {
                        throw engine::FormatException("The payloads are nested too deeply.");
                    }
                    // A new table replaces the pointer instead of changing the old table, so other
                    // holders of the old one see no change.
                    item.payloads = std::make_shared<Table>(Tools::FromJson(engine::JSONNode(v)));
                })
        .Custom("comments",
                [](const Json& v, DescriptionItem& item, Reader&) {
                    // A null makes the list absent, while an empty array makes it present with no
                    // elements; readers of the optional can tell the two apart.
                    if (v.is_null()) return item.comments.reset();
                    if (!v.is_array()) engine::detail::ThrowWrongKind("an array", v);
                    // The old list is dropped before the elements are read. If the third element
                    // is not an object, the throw leaves the first two comments in the item.
                    item.comments.emplace();
                    for (const Json& element : v) {
                        if (!element.is_object()) engine::detail::ThrowWrongKind("an object", element);
                        auto comment = std::make_shared<CommentModel>();
                        comment->message = TextMember(element, "message");
                        comment->emotion = TextMember(element, "emotion");
                        // Unlike TextMember, this gives an exact spelling no preference: if
                        // several keys differ only in letter case, the last one visited wins.
                        // Without such a key, profileItem is not assigned here.
                        for (auto it = element.begin(); it != element.end(); ++it) {
                            if (engine::detail::EqualsIgnoreCase(it.key(), "profileItem")) {
                                comment->profileItem = ProfileByName(it.value());
                            }
                        }
                        item.comments->push_back(std::move(comment));
                    }
                })
        .Custom("connections", [](const Json& v, DescriptionItem& item, Reader&) {
            if (v.is_null()) return item.connections.reset();
            if (!v.is_array()) engine::detail::ThrowWrongKind("an array", v);
            item.connections.emplace();
            // An element that is not an object becomes an empty profile instead of an error, so
            // the list is as long as the array.
            for (const Json& element : v) item.connections->push_back(ProfileByName(element));
        });
}

}  // namespace corvalin
