/*
 * Checks how JSON text becomes ports, slides, users, tags and comments, without a server or an
 * engine fixture. Valid texts are parsed and read back through the accessors; faulty ones must end
 * in a FormatException. The tests also fix how absence looks: missing strings, numbers and flags
 * read as empty, 0 and false, while missing lists and nested records stay unset and must be tested
 * before they are dereferenced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/kernel/Exceptions.h"
#include "gallery/vimbla/CommentInfo.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/VimblaUserInfo.h"

using namespace corvalin;

namespace {

// Gives null both when the slide list is absent and when it is empty. The slide is returned as a
// shared pointer, so it outlives the port that is released on return.
std::shared_ptr<SlideInfo> FirstSlide(const std::string& json) {
    auto port = PortInfo::Parse(json);
    return port->Slides() && !port->Slides()->empty() ? port->Slides()->front() : nullptr;
}

TEST(VimblaRecordsTest, APortReadsItsTreeWithAbsentPartsLeftAbsent) {
    auto port = PortInfo::Parse(R"({
        "_id": "p1", "title": "Alpine lake", "tags": ["water", "mountains"], "likes": [{"id": "u2"}],
        "author": {"id": "u7", "displayName": "Sanne", "portsCount": 4}, "commentsCount": 3,
        "likesCount": 12, "isTour": true, "createdAt": "2026-01-02T10:00:00.000Z",
        "slides": [
          {"_id": "s1", "previewUrl": "https://p/s1.jpg", "grid": {"countX": 4, "countY": 2,
             "tiles": [{"imageUrl": "https://p/t0.jpg", "size": 64}]},
           "points": {"comments": [{"_id": "pt1", "position": [0, 0, 1], "total": 2}]},
           "transitions": [{"_id": "t1", "slideId": "s2", "position": [1, 0, 0]}]},
          {"_id": "s2", "title": "bare"}
        ]})");
    EXPECT_EQ(port->Id(), "p1");
    EXPECT_EQ(port->Title(), "Alpine lake");
    EXPECT_EQ(*port->Tags(), (std::vector<std::string>{"water", "mountains"}));
    EXPECT_EQ(port->Author()->Id(), "u7");
    EXPECT_EQ(port->Author()->PortsCount(), 4);
    EXPECT_EQ(port->CommentsCount(), 3);
    EXPECT_EQ(port->LikesCount(), 12);
    EXPECT_TRUE(port->IsTour());
    EXPECT_EQ(port->CreatedAt(), "2026-01-02T10:00:00.000Z");
    // Asserts and does not merely expect, because the lines below reach into both slides.
    ASSERT_EQ(port->Slides()->size(), 2u);

    const auto& first = *port->Slides()->at(0);
    EXPECT_EQ(first.GridInfo()->CountX(), 4);
    EXPECT_EQ(first.GridInfo()->Tiles()->at(0)->ImageUrl(), "https://p/t0.jpg");
    const auto& point = *first.Points()->Comments()->at(0);
    EXPECT_EQ(point.Id(), "pt1");
    EXPECT_EQ(point.Total(), 2);
    // Straight ahead along the engine's forward axis.
    EXPECT_EQ(*point.PositionVec(), engine::Vector3::forward());
    // The three numbers map to x, y and z in order, with no axis swapped or negated: [1, 0, 0] is
    // right, just as [0, 0, 1] is forward.
    EXPECT_EQ(*first.Transitions()->at(0)->PositionVec(), engine::Vector3::right());
    EXPECT_EQ(first.Transitions()->at(0)->SlideId(), "s2");

    // A slide without grid, points and transitions has them absent, not empty.
    const auto& bare = *port->Slides()->at(1);
    EXPECT_EQ(bare.Title(), "bare");
    EXPECT_FALSE(bare.GridInfo());
    EXPECT_FALSE(bare.Points());
    EXPECT_FALSE(bare.Transitions());
}

TEST(VimblaRecordsTest, TableOfSmallTexts) {
    using Check = std::function<void(const std::string&)>;
    // Besides null values, the rows cover keys that are skipped whatever their value holds, even a
    // list of mixed types, and a position that is too short. That last one is tolerated, unlike a
    // position with a wrong type, which makes parsing fail.
    const struct {
        const char* what;
        std::string json;
        Check check;
    } cases[] = {
        {"null is absent for every kind", R"({"_id": null, "commentsCount": null, "isTour": null, "slides": null})",
         [](const std::string& json) {
             auto port = PortInfo::Parse(json);
             // Null reads just like a missing key, so a caller can't tell a count of 0 from one
             // that was not sent.
             EXPECT_EQ(port->Id(), "");
             EXPECT_EQ(port->CommentsCount(), 0);
             EXPECT_FALSE(port->IsTour());
             EXPECT_FALSE(port->Slides());
         }},
        {"an unknown key is ignored", R"({"_id": "p", "likes": [1, 2, {"x": []}], "extra": {"deep": [null]}})",
         [](const std::string& json) { EXPECT_EQ(PortInfo::Parse(json)->Id(), "p"); }},
        {"a short position reads as none", R"({"slides": [{"points": {"comments": [{"_id": "a", "position": [0.5, 0.1]}]}}]})",
         [](const std::string& json) {
             // The slide is kept in a variable because the reference below points into its tree;
             // chained from a temporary, it would dangle after the statement.
             auto slide = FirstSlide(json);
             const auto& point = *slide->Points()->Comments()->at(0);
             // The point itself survives with its list entry, and just its position is unset, so
             // users of points must check for that before placing one.
             EXPECT_FALSE(point.Position());
             EXPECT_FALSE(point.PositionVec());
         }},
        {"points without their list", R"({"slides": [{"points": {}}]})",
         [](const std::string& json) { EXPECT_FALSE(FirstSlide(json)->Points()->Comments()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(c.json);
    }
}

TEST(VimblaRecordsTest, UsersTagsAndCommentsReadTheirOwnKeys) {
    // The user's key is "id": "_id" is an unknown key there.
    EXPECT_EQ(Vimbla::UserInfo::Parse(R"({"_id": "u1", "displayName": "Mara"})")->Id(), "");
    // ParseItems reads an array at the top level and keeps the order of its elements.
    auto users = Vimbla::UserInfo::ParseItems(R"([{"id": "u1", "toursCount": 2}, {"id": "u2"}])");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]->ToursCount(), 2);
    EXPECT_EQ(users[1]->Id(), "u2");

    auto tags = Vimbla::Tag::ParseItems(R"([{"name": "water", "count": 7}])");
    EXPECT_EQ(tags[0]->Name(), "water");
    EXPECT_EQ(tags[0]->Count(), 7);

    auto comment = CommentInfo::Parse(R"({"_id": "c1", "portId": "p", "slideId": "s", "pointId": "pt",
        "text": "What a view!", "createdAt": "2026-03-01", "author": {"id": "u3"}})");
    EXPECT_EQ(comment->PointId(), "pt");
    EXPECT_EQ(comment->Text(), "What a view!");
    EXPECT_EQ(comment->Author()->Id(), "u3");
}

TEST(VimblaRecordsTest, WrongTypesAndBrokenTextFailAsErrorsNeverCrashes) {
    // The rows cover wrong types at several depths, numbers out of range, text that is cut off or
    // continues after the end, a wrong top-level kind, empty input and bytes that are not UTF-8.
    // 3000000000 exceeds the largest 32-bit int, 2147483647, and 1e300 exceeds the largest float,
    // about 3.4e38; both must fail and not wrap or turn into infinity.
    const std::string bad[] = {
        R"({"commentsCount": "x"})",
        R"({"isTour": 1})",
        R"({"slides": {"_id": "s"}})",
        R"({"slides": [{"points": {"comments": [{"position": [0, "up", 1]}]}}]})",
        R"({"slides": [{"points": {"comments": [{"position": [0, 1e300, 1]}]}}]})",
        R"({"commentsCount": 3000000000})",
        R"({"_id": "p", "slides": [{"_id": )",
        R"({"_id": "p"} trailing)",
        "[1, 2]",
        "",
        "\xff\xfe{",
    };
    for (const auto& text : bad) {
        SCOPED_TRACE(text);
        // Callers can rely on this one exception type for any of these texts, so an error of the
        // JSON reader must not escape under its own type.
        EXPECT_THROW(PortInfo::Parse(text), engine::FormatException);
    }
    // A single object is not accepted as a list of one.
    EXPECT_THROW(PortInfo::ParseItems(R"({"_id": "p"})"), engine::FormatException);
    // A fault inside one element fails the whole list, and the sound elements are not returned on
    // their own.
    EXPECT_THROW(CommentInfo::ParseItems(R"([{"author": "u1"}])"), engine::FormatException);
}

TEST(VimblaRecordsTest, CopyWithSlidesSharesEverythingButTheSlides) {
    auto port = PortInfo::Parse(R"({"_id": "p", "author": {"id": "u"}, "slides": [{"_id": "a"}, {"_id": "b"}]})");
    // The new list holds the same slide object as the original, not a clone.
    auto copy = port->CopyWithSlides(std::vector<std::shared_ptr<SlideInfo>>{port->Slides()->at(1)});
    EXPECT_EQ(copy->Id(), "p");
    // Compares pointers: both ports share one author record, so a change made through one would
    // show in the other.
    EXPECT_EQ(copy->Author(), port->Author());
    ASSERT_EQ(copy->Slides()->size(), 1u);
    EXPECT_EQ(copy->Slides()->front(), port->Slides()->at(1));
    // The original keeps its two slides, so the list is replaced in the copy alone.
    EXPECT_EQ(port->Slides()->size(), 2u);
}

}  // namespace
