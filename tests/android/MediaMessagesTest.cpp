// The Java side's media messages on the generated classes: proto3 defaults on the wire, absent and
// empty sub-messages, enum numbers outside their lists, unknown fields kept, and the parse errors.
#include <gtest/gtest.h>

#include "engine/java/JavaValue.h"
#include "proto/AndroidMessages.h"

namespace corvalin {
namespace {

using proto::Bytes;
using proto::Parse;
using proto::Serialize;

TEST(MediaMessagesTest, DefaultsAreNotWrittenAndReadBackAsDefaults) {
    ImageInfoData image;
    image.set_rid(3);
    image.set_title("a");
    const Bytes bytes = Serialize(image);
    // Each tag byte is the field number times 8 plus the wire type: 0x08 is field 1 as a varint,
    // here 3, and 0x22 is field 4 with a length, here 1 byte.
    EXPECT_EQ(bytes, (Bytes{0x08, 0x03, 0x22, 0x01, 'a'}));  // no width (0x28) nor height (0x30)
    const ImageInfoData back = Parse<ImageInfoData>(bytes);
    EXPECT_EQ(back.width(), 0);
    EXPECT_EQ(back.height(), 0);
    EXPECT_EQ(back.datapath(), "");
    EXPECT_TRUE(proto::Equals(back, image));

    const RecognizerResult verdict;
    // MONO, false and ST360 are all the zero values of their fields, so a flat mono verdict takes
    // no bytes at all, and no bytes must read back as that verdict.
    EXPECT_TRUE(Serialize(verdict).empty());
    const RecognizerResult fromNothing = Parse<RecognizerResult>(Bytes{});
    EXPECT_EQ(fromNothing.stereomode(), RecognizerResult::MONO);
    EXPECT_FALSE(fromNothing.ispanoramic());
    EXPECT_EQ(fromNothing.sphericalmode(), RecognizerResult::ST360);
    EXPECT_EQ(Parse<ImageInfoDataList>(Bytes{}).list_size(), 0);
}

TEST(MediaMessagesTest, MetadataIsAbsentUnlessSentEvenWhenSentEmpty) {
    LocalVideoFileData without;
    without.set_path("/v.mp4");
    EXPECT_FALSE(Parse<LocalVideoFileData>(Serialize(without)).has_metadata());

    LocalVideoFileData empty = without;
    // Calling the mutable accessor is enough to make the sub-message present, even though none of
    // its fields is set.
    empty.mutable_metadata();
    const Bytes bytes = Serialize(empty);
    EXPECT_EQ(bytes.back(), 0x00);  // 0x1A 0x00: an empty message is still written
    const LocalVideoFileData back = Parse<LocalVideoFileData>(bytes);
    ASSERT_TRUE(back.has_metadata());
    EXPECT_EQ(back.metadata().title(), "");
    EXPECT_EQ(back.metadata().duration(), 0);
    EXPECT_FALSE(proto::Equals(back, without));
}

TEST(MediaMessagesTest, EnumNumbersOutsideTheirListsAreKept) {
    // Field 2 is true and field 3 is 7, a number the enum does not list. Proto3 enums are open, so
    // 7 is stored as it is and written again.
    const RecognizerResult verdict = Parse<RecognizerResult>(Bytes{0x10, 0x01, 0x18, 0x07});
    EXPECT_TRUE(verdict.ispanoramic());
    EXPECT_EQ(static_cast<int>(verdict.sphericalmode()), 7);
    EXPECT_EQ(Serialize(verdict), (Bytes{0x10, 0x01, 0x18, 0x07}));
}

TEST(MediaMessagesTest, UnknownFieldsStayInOrderAndAreWrittenBackAfterTheList) {
    // entry {rid 1}, field 9 = 5, entry {rid 2}
    const Bytes bytes{0x0A, 0x02, 0x08, 0x01, 0x48, 0x05, 0x0A, 0x02, 0x08, 0x02};
    const BucketInfoDataList list = Parse<BucketInfoDataList>(bytes);
    ASSERT_EQ(list.list_size(), 2);
    EXPECT_EQ(list.list(0).rid(), 1);
    EXPECT_EQ(list.list(1).rid(), 2);
    // Unknown fields are written after the known ones, so 0x48 0x05 moves from between the entries
    // to the end. Comparing with the input bytes would therefore fail.
    EXPECT_EQ(Serialize(list), (Bytes{0x0A, 0x02, 0x08, 0x01, 0x0A, 0x02, 0x08, 0x02, 0x48, 0x05}));

    BucketInfoDataList withoutUnknown = list;
    withoutUnknown.GetReflection()->MutableUnknownFields(&withoutUnknown)->Clear();
    // Unknown fields count in the comparison: both lists hold the same two entries and differ only
    // in field 9.
    EXPECT_FALSE(proto::Equals(list, withoutUnknown));
    EXPECT_TRUE(proto::Equals(list, Parse<BucketInfoDataList>(bytes)));
    EXPECT_EQ(proto::Hash(list), proto::Hash(Parse<BucketInfoDataList>(bytes)));
}

TEST(MediaMessagesTest, AnInstalledApplicationKeepsAFieldOfANewerSchemaThroughARoundTrip) {
    // entry {packageName "a", field 9 = "x", isAdded true}
    const Bytes bytes{0x0A, 0x08, 0x0A, 0x01, 'a', 0x4A, 0x01, 'x', 0x20, 0x01};
    const AppItemList list = Parse<AppItemList>(bytes);
    ASSERT_EQ(list.list_size(), 1);
    EXPECT_EQ(list.list(0).packagename(), "a");
    EXPECT_TRUE(list.list(0).isadded());
    EXPECT_EQ(list.list(0).title(), "");
    const AppItemList again = Parse<AppItemList>(Serialize(list));
    EXPECT_TRUE(proto::Equals(list, again));
    // The entry keeps its length of 8, that is 3 bytes of name, 2 of flag and 3 of unknown field,
    // but the flag now comes before field 9. The unknown field stays inside its entry and does not
    // move to the list.
    EXPECT_EQ(Serialize(again), (Bytes{0x0A, 0x08, 0x0A, 0x01, 'a', 0x20, 0x01, 0x4A, 0x01, 'x'}));
}

TEST(MediaMessagesTest, BytesThatAreNotTheMessageFailWholeAndNullIsAnArgumentError) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"truncated string", {0x1A, 0x05, '/', 'p'}},
        {"truncated varint", {0x08, 0x80}},
        {"known field, other wire type", {0x0A, 0x04, 0x2A, 0x02, 'h', 'i'}},  // width (5) as bytes
        {"group end without start", {0x0C}},
    };
    for (const auto& c : cases) {
        // The list starts with one entry, so a size of 0 afterwards shows that a failed parse also
        // clears what the target held before.
        ImageInfoDataList list;
        list.add_list()->set_title("kept?");
        EXPECT_THROW(proto::ParseInto(list, c.bytes), InvalidProtocolBufferException) << c.what;
        EXPECT_EQ(list.list_size(), 0) << c.what;  // nothing partial is left behind
    }
    // Null and empty differ: a null array is an argument error, while an empty one is a valid
    // message with every field at its default.
    EXPECT_THROW(proto::ParseJava<ImageInfoData>(engine::java::JavaValue(nullptr)), engine::ArgumentNullException);
    const Bytes one{0x08, 0x02};
    EXPECT_EQ(proto::ParseJava<ImageInfoData>(engine::java::JavaValue(one)).rid(), 2);
}

}  // namespace
}  // namespace corvalin
