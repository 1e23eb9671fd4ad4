/*
 * Feeds stored documents, handmade dates and deliberately damaged text to the feed reader, and
 * feed markup to the HTML parser. The well-formed documents check how differing formats end up in
 * the same Feed fields. The damaged ones may be read or refused with FormatException, but any
 * other exception fails the test. Item text from damaged feeds that can still be read goes on to
 * the HTML parser, so both stages meet the broken input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "devservices/Fixtures.h"
#include "engine/feed/FeedReader.h"
#include "engine/html/HtmlDocument.h"
#include "engine/kernel/Exceptions.h"

using engine::feed::Feed;
using engine::feed::FeedReader;
using engine::feed::FeedType;

namespace {

std::string Fixture(const std::string& name) {
    devservices::Fixtures fixtures(devservices::Fixtures::DefaultDataDir());
    std::optional<std::string> text = fixtures.Read("feeds/" + name);
    // An ASSERT needs a function returning void, so a missing file is recorded here and the caller
    // goes on with an empty text.
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

// Reads without letting anything but the reader's own format error out.
bool ReadsOrRefuses(const std::string& text, Feed* feed = nullptr) {
    // Other exception types are not caught and so fail the calling test. The feed is written only
    // after a successful read, which leaves the caller's object untouched on refusal.
    try {
        Feed read = FeedReader::Read(text);
        if (feed) *feed = std::move(read);
        return true;
    } catch (const engine::FormatException&) {
        return false;
    }
}

TEST(FeedReaderTest, EachKindReadsItsFeedLinkPictureAndItems) {
    struct Case {
        const char* file;
        FeedType type;
        const char* link;
        const char* imageUrl;
        const char* logo;
        std::size_t items;
    };
    // The picture of an Atom feed is expected in logo, while the other kinds put theirs in
    // imageUrl. The field that is not used stays empty.
    const Case cases[] = {
        {"science.xml", FeedType::Rss_2_0, "{{BASE}}/feeds/science", "{{BASE}}/youtube-img/vi/science-logo/mqdefault.jpg", "", 3},
        {"travel.xml", FeedType::Rss_2_0, "{{BASE}}", "", "", 18},
        {"atom.xml", FeedType::Atom, "{{BASE}}/feeds/atom", "", "{{BASE}}/youtube-img/vi/atom-logo/mqdefault.jpg", 2},
        {"rdf.xml", FeedType::Rss_1_0, "{{BASE}}/feeds/rdf", "{{BASE}}/youtube-img/vi/rdf-logo/mqdefault.jpg", "", 1},
        {"media.xml", FeedType::MediaRss, "{{BASE}}/feeds/media", "{{BASE}}/youtube-img/vi/media-logo/mqdefault.jpg", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Feed feed = FeedReader::Read(Fixture(c.file));
        EXPECT_EQ(feed.type, c.type);
        EXPECT_EQ(feed.link, c.link);
        EXPECT_EQ(feed.imageUrl, c.imageUrl);
        EXPECT_EQ(feed.logo, c.logo);
        EXPECT_EQ(feed.items.size(), c.items);
    }

    Feed science = FeedReader::Read(Fixture("science.xml"));
    EXPECT_EQ(science.items[0].title, "Comet seen from the balcony");
    EXPECT_EQ(science.items[0].author, "desk@science.example (Science desk)");
    EXPECT_NE(science.items[0].description.find("<img src="), std::string::npos) << "markup stays text";
    EXPECT_EQ(science.items[0].publishingDate, 1699948800);
    EXPECT_EQ(science.items[1].author, "Ocean team") << "dc:creator stands in for author";
    EXPECT_EQ(science.items[1].publishingDate, 1700040600 - 3600);
    // An item without a usable date has no value at all, which keeps it distinct from a date at
    // second 0.
    EXPECT_FALSE(science.items[2].publishingDate.has_value());

    Feed atom = FeedReader::Read(Fixture("atom.xml"));
    EXPECT_EQ(atom.items[0].link, "{{BASE}}/static/web/start.html?story=atom-1");
    EXPECT_EQ(atom.items[0].author, "Ada");
    EXPECT_EQ(atom.items[0].publishingDate, 1706781600 - 3600);
    EXPECT_TRUE(atom.items[1].description.empty());
    EXPECT_NE(atom.items[1].content.find("<b>text</b>"), std::string::npos) << atom.items[1].content;

    for (const char* other : {R"(<rss version="0.91"><channel/></rss>)", R"(<rss version="0.92"><channel/></rss>)",
                              R"(<rss version="3.1"><channel/></rss>)"}) {
        Feed feed = FeedReader::Read(other);
        // Versions 0.91 and 0.92 have types of their own. An unknown version such as 3.1 is not
        // refused but falls back to the general Rss type.
        EXPECT_EQ(feed.type, std::string(other).find("0.91") != std::string::npos   ? FeedType::Rss_0_91
                             : std::string(other).find("0.92") != std::string::npos ? FeedType::Rss_0_92
                                                                                     : FeedType::Rss)
            << other;
        EXPECT_TRUE(feed.items.empty());
    }
}

TEST(FeedReaderTest, DatesOfBothFormsReadAsUtcSecondsAndOthersAsNone) {
    // A zone ahead of UTC is subtracted and one behind is added: +0200 takes off 7200 seconds, and
    // EST adds five hours. The third case also shows that a two-digit year 02 means 2002 and that
    // missing seconds count as 0. A fraction of a second is dropped, and a date without a time
    // means midnight UTC.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"Sat, 07 Sep 2002 00:00:01 GMT", 1031356801},
        {"07 Sep 2002 00:00:01 +0200", 1031356801 - 7200},
        {"Sat, 7 Sep 02 00:00 EST", 1031356800 + 5 * 3600},
        {"2003-12-13T18:30:02Z", 1071340202},
        {"2003-12-13T18:30:02.25+01:00", 1071340202 - 3600},
        {"2003-12-13", 1071273600},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
        {"2003-13-40T99:00:00Z", std::nullopt},
        {"Sat, 07 Foo 2002 00:00:01 GMT", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(FeedReader::ParseDate(text), expected) << text;
}

// Nothing a server sends crashes the reader or the HTML face: every damaged document reads or is
// refused with the format error, in bounded time.
TEST(FeedReaderTest, DamagedDocumentsReadOrAreRefusedNeverCrash) {
    std::vector<std::string> damaged;
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(42);
    for (const char* file : {"science.xml", "travel.xml", "atom.xml", "rdf.xml", "media.xml"}) {
        const std::string text = Fixture(file);
        // Half a document leaves elements open at the end. With the 40 altered copies below, each
        // file adds 41 inputs, 205 for the five files.
        damaged.push_back(text.substr(0, text.size() / 2));
        for (int i = 0; i < 40; ++i) {
            std::string flipped = text;
            // Each round flips a single bit of one byte. This can break a tag or an encoding and
            // yet leave most of the document intact, so some copies may still be readable.
            for (int k = 0; k < 8; ++k) flipped[random() % flipped.size()] ^= static_cast<char>(1 << (random() % 8));
            damaged.push_back(flipped);
        }
    }
    // An entity bomb and an external entity: the document type is skipped, so neither expands.
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\">";
    // Each entity from b to j refers ten times to the one before it. As a has 10 characters, b
    // would have 100, and j would reach 10 to the power of 10 if expanded.
    for (char c = 'b'; c <= 'j'; ++c) {
        std::string value;
        for (int k = 0; k < 10; ++k) value += std::string("&") + static_cast<char>(c - 1) + ";";
        bomb += std::string("<!ENTITY ") + c + " \"" + value + "\">";
    }
    bomb += "]><rss version=\"2.0\"><channel><title>&j;</title></channel></rss>";
    damaged.push_back(bomb);
    const std::string external =
        "<!DOCTYPE rss [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><rss version=\"2.0\"><channel><title>&e;</title>"
        "</channel></rss>";
    damaged.push_back(external);
    std::string nested = "<rss version=\"2.0\"><channel><item><description>";
    // Nesting this deep could exhaust the stack of a parser that calls itself for each level.
    // These tags are never closed, so refusing the document is also acceptable.
    for (int i = 0; i < 100000; ++i) nested += "<b>";
    nested += "deep</description></item></channel></rss>";
    damaged.push_back(nested);
    // The same depth with matching end tags, so here mismatched tags give no ground for refusal.
    std::string wellNested = "<rss version=\"2.0\"><channel><item><title>";
    for (int i = 0; i < 100000; ++i) wellNested += "<x>";
    for (int i = 0; i < 100000; ++i) wellNested += "</x>";
    wellNested += "</title></item></channel></rss>";
    damaged.push_back(wellNested);
    // The title is not valid UTF-8: it has bytes that never occur in that encoding and lead bytes
    // without a proper continuation.
    damaged.push_back("<rss version=\"2.0\"><channel><item><title>\xff\xfe\xc3(\xe2\x28\xa1</title></item></channel></rss>");

    int read = 0;
    for (const std::string& text : damaged) {
        Feed feed;
        if (!ReadsOrRefuses(text, &feed)) continue;
        ++read;
        for (const auto& item : feed.items) {
            EXPECT_EQ(item.title.find("root:"), std::string::npos);
            // The result is dropped because only a normal return matters here. Content stands in
            // when an item has no description, as with some Atom items.
            engine::html::HtmlDocument::Parse(item.description.empty() ? item.content : item.description);
        }
    }
    EXPECT_GT(read, 0) << "some damage leaves a readable feed";
    for (const std::string& text : {bomb, external}) {
        Feed feed;
        if (ReadsOrRefuses(text, &feed)) {
            // The limit leaves room for an unexpanded reference such as &j; in the title, but not
            // for the expanded text. Refusing the document is accepted too.
            EXPECT_LT(feed.title.size(), 16u) << "no entity expands";
        }
    }
    Feed deep;
    // Unlike the inputs above, this one must be read and not refused, and it must still deliver
    // its one item.
    ASSERT_TRUE(ReadsOrRefuses(wellNested, &deep));
    ASSERT_EQ(deep.items.size(), 1u);
}

TEST(HtmlDocumentTest, InnerTextsAreRangesOfOneWalkAndDeepInputIsCut) {
    auto document = engine::html::HtmlDocument::Parse("<p>Hello <b>bold</b></p><img src=\"a.png\" alt=x><!-- no -->");
    engine::html::HtmlNode root = document->Root();
    EXPECT_EQ(root.type(), engine::html::NodeType::Document);
    EXPECT_EQ(document->InnerText(root), "Hello bold");
    // The input has neither html nor body tags. The parser supplies them, so body is the second
    // child of the first element.
    engine::html::HtmlNode body = root.child(0).child(1);
    ASSERT_EQ(body.tagName(), "body");
    // The three children are the paragraph, the image and the comment. The comment is kept as a
    // node, although its text was absent from the inner text above.
    ASSERT_EQ(body.childCount(), 3u);
    EXPECT_EQ(document->InnerText(body.child(0).child(1)), "bold");
    EXPECT_EQ(body.child(1).tagName(), "img");
    EXPECT_EQ(body.child(1).Attribute("src"), "a.png");
    // A missing attribute has no value, which differs from one that is present but empty.
    EXPECT_FALSE(body.child(1).Attribute("srcset").has_value());
    EXPECT_EQ(body.child(2).type(), engine::html::NodeType::Comment);

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<div>";
    deep += "\xff\xfe bottom";
    auto cut = engine::html::HtmlDocument::Parse(deep);
    std::size_t depth = 0;
    // Follows the last child downwards until a node has no children, so depth counts the nodes
    // that do have some.
    for (engine::html::HtmlNode node = cut->Root(); node.childCount() > 0; node = node.child(node.childCount() - 1)) {
        ++depth;
    }
    // The document, html and body nodes lie above the first div and are counted as well, which
    // explains the extra 3. Without a cut, the 100000 nested divs would go far beyond the limit.
    EXPECT_LE(depth, engine::html::HtmlDocument::MAX_TAGS + 3);
}

}  // namespace
