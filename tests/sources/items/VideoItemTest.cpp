/*
 * Checks the video item classes: how the scheme id "type:id" is split and joined, when two items
 * are equal, and how an item is filled from a shared room item, from a server resource or from a
 * JSON object. Each source carries a different set of fields, so the tests look both at what
 * arrives and at what keeps its default. Refused input is tested by the exception it raises, and
 * for scheme ids also by the fields staying as they were.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/kernel/Exceptions.h"
#include "net/v4/Resource.h"
#include "rooms/model/SharedVideoItemDescription.h"
#include "social/comments/CommentModel.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "sources/items/VideoData.h"

using namespace corvalin;
using namespace corvalin::Data::V4::Generated;

namespace {

TEST(VideoItemTest, SchemeIdsReadAndWriteByTheSplitRule) {
    // A written id is split at the colons and only the first two parts are kept, so "youtube:a:b"
    // reads back as "youtube:a". Text without a colon, empty text and no text at all are refused.
    // An empty type reads as "unknown", whereas an empty id stays empty, as in "youtube:".
    struct Case {
        std::string type, id;                // before
        // In a refused row nullopt has another meaning: it is the very value passed to the setter.
        std::optional<std::string> written;  // nullopt: nothing written
        std::string reads;                   // scheme id after
        bool refused = false;
    } cases[] = {
        {"youku", "XNDk1", std::nullopt, "youku:XNDk1"},
        {"youku", "XNDk1", "vimeo:123", "vimeo:123"},
        {"", "", std::nullopt, "unknown:"},
        {"", "abc", std::nullopt, "unknown:abc"},
        {"x", "y", "youtube:a:b", "youtube:a"},
        {"x", "y", ":abc", "unknown:abc"},
        {"x", "y", "youtube:", "youtube:"},
        {"x", "y", std::optional<std::string>(std::nullopt), "x:y", true},
        {"x", "y", "", "x:y", true},
        {"x", "y", "abc", "x:y", true},
    };
    for (const auto& c : cases) {
        RemoteVideoItemDescription item;
        SharedVideoItemDescription shared;
        item.type = shared.type = c.type;
        item.id = shared.id = c.id;
        // Without the second condition the refused row holding nullopt would look like a row that
        // writes nothing, and its exception would go untested.
        bool write = c.written.has_value() || c.refused;
        if (write && c.refused) {
            EXPECT_THROW(item.SetSchemeId(c.written), engine::ArgumentOutOfRangeException) << c.reads;
            EXPECT_THROW(shared.SetSchemeId(c.written), engine::ArgumentOutOfRangeException) << c.reads;
        } else if (write) {
            item.SetSchemeId(c.written);
            shared.SetSchemeId(c.written);
        }
        // For refused rows this still expects "x:y", which proves that the setter changes nothing
        // before it throws.
        EXPECT_EQ(item.schemeId(), c.reads);
        EXPECT_EQ(shared.schemeId(), c.reads);
        // The qualified call reads the fields of the base class. They stay empty because the
        // shared item has its own type and id, so code that mixes the two sets would lose the
        // value.
        EXPECT_EQ(shared.RemoteVideoItemDescription::schemeId(), "unknown:") << "the shared item's own storage";
    }
    RemoteVideoItemDescription split;
    split.SetSchemeId(":abc");
    // The stored type is empty; the word "unknown" appears only when the scheme id is read.
    EXPECT_EQ(split.type, "");
    EXPECT_EQ(split.id, "abc");
    VideoData data;
    data.SetSchemeId("youku:XNDk1");
    EXPECT_EQ(data.schemeId(), "youku:XNDk1");
}

// Title and source differ on purpose between the items: only the class and the scheme id may
// decide equality.
TEST(VideoItemTest, EqualityNeedsTheSameClassAndSchemeId) {
    auto fromServer = std::make_shared<RemoteVideoItemDescription>();
    fromServer->SetSchemeId("youtube:abc");
    fromServer->title = "server";
    auto fromSource = std::make_shared<RemoteVideoItemDescription>();
    fromSource->SetSchemeId("youtube:abc");
    fromSource->source = "search";
    SharedVideoItemDescription shared;
    shared.SetSchemeId("youtube:abc");
    SharedVideoItemDescription sharedToo;
    sharedToo.SetSchemeId("youtube:abc");
    sharedToo.title = "other title";

    EXPECT_TRUE(fromServer->Equals(fromSource.get()));
    EXPECT_FALSE(fromServer->Equals(nullptr));
    EXPECT_FALSE(fromServer->Equals(&shared));
    // The mixed pair is compared in both directions, since a shared item is also a
    // RemoteVideoItemDescription and a one-sided class check could call them equal.
    EXPECT_FALSE(shared.Equals(static_cast<const VideoItemDescription*>(fromServer.get())));
    EXPECT_TRUE(shared.Equals(&sharedToo));
    // Equal items must hash alike, even though their titles differ.
    EXPECT_EQ(shared.GetHashCode(), sharedToo.GetHashCode());
    EXPECT_EQ(SharedVideoItemDescription().GetHashCode(), 0);
    fromSource->SetSchemeId("YouTube:abc");
    EXPECT_FALSE(fromServer->Equals(fromSource.get())) << "ordinal";
}

TEST(VideoItemTest, TheRoomItemConversionCopiesTheCommonFieldsOnly) {
    SharedVideoItemDescription promo;
    promo.title = "Promo";
    promo.duration = 42000;
    promo.stereoMode = StereoVideoType::VerticalStereo;
    promo.isPanoramic = true;
    // Set to a value other than the one expected in the copy, so that carrying this field over
    // would be noticed. The promo flag below serves the same purpose.
    promo.sphericalType = SphericalType::ST180;
    promo.IsPromoVideo = true;
    promo.SetSchemeId("youtube:promo");
    RemoteVideoItemDescription copy(promo);
    EXPECT_EQ(copy.title, "Promo");
    EXPECT_EQ(copy.duration, 42000);
    EXPECT_EQ(copy.stereoMode, StereoVideoType::VerticalStereo);
    EXPECT_TRUE(copy.isPanoramic);
    EXPECT_EQ(copy.sphericalType, SphericalType::ST360);
    EXPECT_FALSE(copy.IsPromoVideo);
    EXPECT_EQ(copy.schemeId(), "youtube:promo");
    // The eye state is put together from the panorama flag, the spherical type and the stereo
    // mode, so here it mixes two copied values with an uncopied one.
    EXPECT_EQ(copy.EyeState(), EyeState(true, SphericalType::ST360, StereoVideoType::VerticalStereo));

    SharedVideoItemDescription untyped;
    untyped.id = "x1";
    // The conversion stores "unknown" as the type itself, unlike SetSchemeId(":abc"), which leaves
    // the type empty.
    EXPECT_EQ(RemoteVideoItemDescription(untyped).type, "unknown");
}

TEST(VideoItemTest, AVideoResourceConvertsAndAnyOtherIsRefused) {
    // The tags are spliced in as raw JSON, so callers must pass a complete array text.
    auto parse = [](const std::string& tags) {
        return Resource::Parse(R"({"id":"youku:XNDk1","title":"T","previewUrl":"p.jpg","type":"video","createdTs":77,
            "data":{"type":"video","durationMs":5000,"videoMetaTags":)" +
                               tags + R"(},
            "stats":{"viewCount":5,"commentCount":2,"reactionCount":1},"socialData":{"myReaction":"wow"}})");
    };
    // One tag sets the panorama and its sphere, the other the stereo layout: "360" gives ST360 and
    // "horizontal3d" gives HorizontalStereo.
    RemoteVideoItemDescription stereo(*parse(R"(["360","horizontal3d"])"));
    EXPECT_EQ(stereo.schemeId(), "youku:XNDk1");
    EXPECT_EQ(stereo.title, "T");
    EXPECT_EQ(stereo.duration, 5000);
    EXPECT_EQ(stereo.icon, "p.jpg");
    EXPECT_EQ(stereo.viewCount, 5);
    EXPECT_EQ(stereo.commentCount, 2);
    EXPECT_EQ(stereo.reactionCount, 1);
    EXPECT_EQ(stereo.myReaction, "wow");
    EXPECT_EQ(stereo.created, 77);
    EXPECT_EQ(stereo.EyeState(), EyeState(true, SphericalType::ST360, StereoVideoType::HorizontalStereo));
    // A resource has no room data to give, so payloads and comments stay unset rather than
    // becoming empty objects.
    EXPECT_EQ(stereo.payloads, nullptr);
    EXPECT_FALSE(stereo.comments.has_value());
    // With both sphere tags in the list the later one, "360", is the one in the result. No 3D tag
    // is present, so the stereo mode stays Mono.
    RemoteVideoItemDescription later(*parse(R"(["180","360"])"));
    EXPECT_EQ(later.EyeState(), EyeState(true, SphericalType::ST360, StereoVideoType::Mono));

    Resource article;
    article.type = "article";
    article.id = "article:1";
    // A try block is used instead of EXPECT_THROW because the message is checked too; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        RemoteVideoItemDescription refused(article);
        ADD_FAILURE() << "an article converted";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "cannot cast resource with type article to video");
    }
    // Only type and id are set, so the conversion has to cope with a video resource that brings no
    // details and fall back to defaults.
    Resource bare;
    bare.type = "video";
    bare.id = "youtube:bare";
    RemoteVideoItemDescription minimal(bare);
    EXPECT_EQ(minimal.duration, 0);
    EXPECT_EQ(minimal.stereoMode, StereoVideoType::Mono);
}

TEST(VideoItemTest, AScriptListItemFillsFieldsByNameIgnoringCase) {
    RemoteVideoItemDescription item;
    // Keys match in any letter case and the unknown key "junk" is skipped. Enums are given by
    // number: stereoMode 2 is HorizontalStereo and sphericalType 1 is ST270. Nested lists become
    // objects of their own.
    item.FillByName(nlohmann::json::parse(R"({"TITLE":"t","schemeid":"vimeo:9","StereoMode":2,"isPanoramic":true,
        "sphericalType":1,"isPromoVideo":true,"viewCount":12,"payloads":{"ownerFacebookId":"o"},"videoWatchType":2,
        "comments":[{"message":"m","profileItem":{"uid":"u","userName":"n"}}],"connections":[{"uid":"c"}],"junk":1})"));
    EXPECT_EQ(item.title, "t");
    EXPECT_EQ(item.schemeId(), "vimeo:9");
    EXPECT_EQ(item.stereoMode, StereoVideoType::HorizontalStereo);
    EXPECT_EQ(item.sphericalType, SphericalType::ST270);
    EXPECT_TRUE(item.IsPromoVideo);
    EXPECT_EQ(item.viewCount, 12);
    EXPECT_EQ(std::get<std::string>(item.payloads->values["ownerFacebookId"]), "o");
    EXPECT_EQ(item.comments->at(0)->profileItem->userName, "n");
    EXPECT_EQ(item.connections->at(0)->uid, "c");
    EXPECT_THROW(item.FillByName(nlohmann::json::parse(R"({"viewCount":"many"})")), engine::FormatException);
    // A number outside the enum is refused instead of being cast to a meaningless value.
    EXPECT_THROW(item.FillByName(nlohmann::json::parse(R"({"stereoMode":9})")), engine::FormatException);
    // The parser accepts a thousand nested arrays, and its own errors have another type, so the
    // FormatException expected below has to come from a depth limit in FillByName.
    std::string deep = "{\"payloads\":{\"a\":" + std::string(1000, '[') + std::string(1000, ']') + "}}";
    EXPECT_THROW(item.FillByName(nlohmann::json::parse(deep)), engine::FormatException);
}

}  // namespace
