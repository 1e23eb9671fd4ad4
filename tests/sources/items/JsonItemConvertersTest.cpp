/*
 * Feeds small JSON texts to the item converters and checks what comes out. The wrappers give the
 * converters one common signature, so a single table can drive them all, and each resulting item
 * is flattened to one string that is compared with the expected text. Table cases run once with an
 * action that collects error texts and once with none. The remaining tests cover a converter that
 * throws when no action is given, the conversion of a stream entry, and the parsing of duration
 * text into milliseconds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sources/items/JsonItemConverters.h"

using namespace corvalin;
using engine::JSONNode;

namespace {

using Convert = std::function<JsonItemConverters::Item(const JSONNode&, const JsonItemConverters::ErrorAction&)>;

// These lambdas adapt the converters to Convert, so that the table can store any of them in the
// same field and call it the same way.
const Convert SEARCH = [](const JSONNode& n, const JsonItemConverters::ErrorAction& e) {
    return JsonItemConverters::ToYoutubeRemoteVideoItemDescription(n, e);
};
const Convert PLAYLIST_ITEM = [](const JSONNode& n, const JsonItemConverters::ErrorAction& e) {
    return JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(n, e);
};
const Convert CHANNEL_PLAYLIST = [](const JSONNode& n, const JsonItemConverters::ErrorAction& e) {
    return JsonItemConverters::ToYoutubePlaylistItemDescription(n, e);
};
// The last argument picks the set of keys. With false the item is read from thumbnail, duration
// and view_count; with true, as in the next wrapper, from picUrl, totalTime and playAmount.
const Convert YOUKU = [](const JSONNode& n, const JsonItemConverters::ErrorAction& e) {
    return JsonItemConverters::ToVideoItemDescription(n, e, false);
};
const Convert YOUKU_TRENDING = [](const JSONNode& n, const JsonItemConverters::ErrorAction& e) {
    return JsonItemConverters::ToVideoItemDescription(n, e, true);
};
const Convert YOUKU_PLAYLIST = [](const JSONNode& n, const JsonItemConverters::ErrorAction& e) {
    return JsonItemConverters::ToPlaylistItemDescription(n, e);
};

TEST(JsonItemConvertersTest, EachConverterFillsItsFields) {
    struct Case {
        const char* name;
        Convert convert;
        const char* json;
        // "null" for no item; else "schemeId|icon|title|duration|views|panoramic".
        const char* expected;
        // Either 0 or 2 in this table: a failure calls the action twice, first with the message
        // and then with the full text that contains it.
        int errorCalls;
    };
    // Thumbnails are tried as high, medium, default, and a null entry counts as absent; the
    // channel playlist converter passes over medium. Durations are seconds cut to whole ones
    // before scaling, so 59.99 gives 59 and then 59000. Only the number 1 makes an item panoramic
    // here: the text "1" and the number 2 both leave it flat. With duration "abc" the id, icon and
    // title stay, while the views (9) and the panorama flag (1) remain 0, because the failure
    // stops the filling at the duration. The view count 3000000000 needs more than 32 bits.
    const Case cases[] = {
        {"search: only default", SEARCH,
         R"({"id":{"videoId":"v1"},"snippet":{"title":"T","thumbnails":{"default":{"url":"d.jpg"}}}})",
         "youtube:v1|d.jpg|T|0|0|0", 0},
        {"search: high null, medium present", SEARCH,
         R"({"id":{"videoId":"v2"},"snippet":{"title":"T","thumbnails":{"high":null,"medium":{"url":"m.jpg"},
             "default":{"url":"d.jpg"}}}})",
         "youtube:v2|m.jpg|T|0|0|0", 0},
        {"search: high wins", SEARCH,
         R"({"id":{"videoId":"v3"},"snippet":{"title":"T","thumbnails":{"high":{"url":"h.jpg"},"medium":{"url":"m.jpg"}}}})",
         "youtube:v3|h.jpg|T|0|0|0", 0},
        {"search: no thumbnails, no id", SEARCH, R"({"snippet":{"title":"T"}})", "youtube:||T|0|0|0", 0},
        {"search: not an object", SEARCH, "5", "null", 2},
        {"search: snippet of another kind", SEARCH, R"({"id":{"videoId":"v"},"snippet":[1]})", "null", 2},
        {"playlist item: resourceId", PLAYLIST_ITEM,
         R"({"id":"x","snippet":{"title":"P","resourceId":{"videoId":"r1"},"thumbnails":{"medium":{"url":"m.jpg"}}}})",
         "youtube:r1|m.jpg|P|0|0|0", 0},
        {"channel playlist: medium skipped", CHANNEL_PLAYLIST,
         R"({"id":"PL1","snippet":{"title":"L","thumbnails":{"medium":{"url":"m.jpg"},"default":{"url":"d.jpg"}}}})",
         "youtube:PL1|d.jpg|L|0|0|0", 0},
        {"youku: number duration", YOUKU,
         R"({"id":"k1","thumbnail":"t.jpg","title":"Y","duration":59.99,"view_count":7,"is_panorama":1})",
         "youku:k1|t.jpg|Y|59000|7|1", 0},
        {"youku: quoted text duration", YOUKU, R"({"id":"k2","duration":"\"59.99\"","is_panorama":"1"})",
         "youku:k2|||59000|0|0", 0},
        {"youku: is_panorama 2", YOUKU, R"({"id":"k3","duration":"10","is_panorama":2})", "youku:k3|||10000|0|0", 0},
        {"youku: trending keys", YOUKU_TRENDING,
         R"({"id":"k4","picUrl":"p.jpg","thumbnail":"t.jpg","title":"Y","totalTime":"61.5","duration":"5",
             "playAmount":"12","view_count":3})",
         "youku:k4|p.jpg|Y|61000|12|0", 0},
        {"youku: normal keys ignore trending ones", YOUKU,
         R"({"id":"k5","picUrl":"p.jpg","thumbnail":"t.jpg","totalTime":"61.5","duration":"5","playAmount":12,
             "view_count":3000000000})",
         "youku:k5|t.jpg||5000|3000000000|0", 0},
        {"youku: duration abc keeps id, icon, title", YOUKU,
         R"({"id":"k6","thumbnail":"t.jpg","title":"Y","duration":"abc","view_count":9,"is_panorama":1})",
         "youku:k6|t.jpg|Y|0|0|0", 2},
        {"youku: missing duration", YOUKU, R"({"id":"k7","title":"Y"})", "youku:k7||Y|0|0|0", 2},
        {"youku playlist", YOUKU_PLAYLIST, R"({"id":"pl","thumbnail":"t.jpg","name":"N","title":"not this"})",
         "youku:pl|t.jpg|N|0|0|0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        auto item = c.convert(JSONNode::Parse(c.json), [&errors](const std::string& e) { errors.push_back(e); });
        // A missing item is written as the word null, so failed conversions go through the same
        // string comparison as the others.
        std::string got = "null";
        if (item) {
            got = item->schemeId() + "|" + item->icon + "|" + item->title + "|" + std::to_string(item->duration) + "|" +
                  std::to_string(item->viewCount) + "|" + (item->isPanoramic ? "1" : "0");
            // The flattened string has no place for the stereo mode, so it is checked on its own;
            // it is Mono for each item the table yields.
            EXPECT_EQ(item->stereoMode, StereoVideoType::Mono);
        }
        EXPECT_EQ(got, c.expected);
        // This must be an ASSERT, since the lines below index errors[0] and errors[1].
        ASSERT_EQ(static_cast<int>(errors.size()), c.errorCalls);
        if (c.errorCalls == 2) {
            EXPECT_NE(errors[1].find(errors[0]), std::string::npos) << "the full text follows the message";
            EXPECT_NE(errors[1].find("System.FormatException"), std::string::npos) << errors[1];
        }
        // Without an error action the same failure reports nothing and gives the same item.
        auto quiet = c.convert(JSONNode::Parse(c.json), nullptr);
        // Only the presence of an item is compared. The "abc" duration must still give its partly
        // filled item, and the text 5 must still give none.
        EXPECT_EQ(quiet == nullptr, item == nullptr);
    }
}

// The root is an array instead of an object, and the error action is left out of the call. The
// search converter swallows a comparable failure when its action is null; this one hands the
// exception to the caller.
TEST(JsonItemConvertersTest, PlaylistItemWithoutErrorActionLetsTheFailureThrough) {
    EXPECT_THROW(JsonItemConverters::ToYoutubeRemoteVideoItemDescriptionFromPlaylist(JSONNode::Parse("[]")),
                 engine::FormatException);
}

TEST(JsonItemConvertersTest, StreamEntryAndDurationText) {
    std::vector<std::string> errors;
    auto onError = [&errors](const std::string& e) { errors.push_back(e); };
    // Width comes as text and height as a number, and both are read. The quality label is made
    // from the height: 1080 becomes "1080p".
    auto stream = JsonItemConverters::ToVideoItem(JSONNode::Parse(R"({"width":"1920","height":1080})"), "u", onError);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Url(), "u");
    EXPECT_EQ(stream->Width(), 1920);
    EXPECT_EQ(stream->Height(), 1080);
    EXPECT_EQ(stream->Quality(), "1080p");
    EXPECT_TRUE(stream->AudioUrl().empty());
    EXPECT_EQ(JsonItemConverters::ToVideoItem(JSONNode::Parse("null"), "u", onError), nullptr);
    // The list is shared by both conversions, so the total also shows that the good entry added
    // nothing beyond the two calls.
    EXPECT_EQ(errors.size(), 2u);

    struct Duration {
        const char* text;
        std::optional<long long> ms;  // none: refused
    };
    // Values are cut toward zero, so -3.7 becomes -3 and then -3000, not -4000. Spaces around the
    // number, a single sign and an exponent are accepted: " 1e2 " is 100 seconds. Refused are
    // infinity, NaN, a number too large for the result such as 1e300, a decimal comma, empty text
    // and a double sign.
    for (const Duration& d : {Duration{"59.99", 59000}, Duration{" 1e2 ", 100000}, Duration{"-3.7", -3000},
                              Duration{"+4", 4000}, Duration{"0", 0}, Duration{"inf", {}}, Duration{"nan", {}},
                              Duration{"1e300", {}}, Duration{"1,5", {}}, Duration{"", {}}, Duration{"+-1", {}}}) {
        SCOPED_TRACE(d.text);
        if (!d.ms) {
            EXPECT_THROW(JsonItemConverters::DurationMilliseconds(d.text), engine::FormatException);
        } else {
            EXPECT_EQ(JsonItemConverters::DurationMilliseconds(d.text), *d.ms);
        }
    }
}

}  // namespace
