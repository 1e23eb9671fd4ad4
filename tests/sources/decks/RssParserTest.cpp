/*
 * These tests check how feed items become article resources and how a container of resources tells
 * its observers about changes. Feeds are read from fixture files with their base mark filled in,
 * or built by hand, and go through RssParser::ParseResource; CutImagesFromDescription is also
 * called directly to pin down the order in which it visits the HTML. ResourceContainer appears
 * twice: Distinct drops repeated articles from a parsed feed, and the last test follows
 * registering, updating and unregistering. The Watcher objects there share one log, which makes
 * the order of calls visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/util/Tools.h"
#include "devservices/Fixtures.h"
#include "devservices/VideoService.h"
#include "engine/feed/FeedReader.h"
#include "sources/decks/DeckSettings.h"
#include "sources/decks/ResourceContainer.h"
#include "sources/decks/RssParser.h"

using namespace corvalin;
using Resource = Data::V4::Generated::Resource;
using ArticleResourceData = Data::V4::Generated::ArticleResourceData;

namespace {

// Takes the place of the {{BASE}} mark in the fixtures. Picture and the expected links are built
// from it too, so the two sides have to use the same value.
constexpr const char* BASE = "https://site.example";

// The mark is replaced in the raw text before it is parsed, so the parser sees complete addresses.
// A fixture that cannot be read is passed on as empty text.
engine::feed::Feed ReadFixture(const std::string& name) {
    devservices::Fixtures fixtures(devservices::Fixtures::DefaultDataDir());
    std::string text = fixtures.Read("feeds/" + name).value_or("");
    return engine::feed::FeedReader::Read(devservices::VideoService::ReplaceMark(text, "{{BASE}}", BASE));
}

// A resource without a preview is listed as an empty string, which keeps the positions in step
// with the feed's items.
std::vector<std::string> Previews(const std::vector<std::shared_ptr<Resource>>& resources) {
    std::vector<std::string> previews;
    for (const auto& resource : resources) previews.push_back(resource->previewUrl.value_or(""));
    return previews;
}

std::string Picture(const std::string& id) { return std::string(BASE) + "/youtube-img/vi/" + id + "/mqdefault.jpg"; }

// The table covers feeds with an image of their own, and the travel feed after it has none, so
// there each item must supply its picture.
TEST(RssParserTest, PreviewsFollowTheFeedKindAndArticlesCarryTheItems) {
    struct Case {
        const char* file;
        std::vector<std::string> previews;
    };
    const Case cases[] = {
        // RSS 2.0 with an image: every item shows it.
        {"science.xml", {Picture("science-logo"), Picture("science-logo"), Picture("science-logo")}},
        // Atom with a logo: every item shows it.
        {"atom.xml", {Picture("atom-logo"), Picture("atom-logo")}},
        {"rdf.xml", {Picture("rdf-logo")}},
        // Media RSS: the item's own picture first, the feed's image only without one.
        {"media.xml", {Picture("media1"), Picture("media-logo")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Previews(RssParser::ParseResource(ReadFixture(c.file))), c.previews);
    }

    // RSS 2.0 without an image: each item keeps its picture; the feed-proxy picture is passed over
    // for the one after it; "/..." is joined to the feed's link; two items with one link are one.
    auto travel = ResourceContainer::Distinct(RssParser::ParseResource(ReadFixture("travel.xml")));
    // The count is taken after Distinct, because the feed holds two items with the same link.
    // Index 16 is therefore the last article.
    ASSERT_EQ(travel.size(), 17u);
    EXPECT_EQ(travel[0]->previewUrl, Picture("travel01"));
    EXPECT_EQ(travel[1]->previewUrl, Picture("travel02"));
    EXPECT_EQ(travel[16]->previewUrl, Picture("travel17"));
    EXPECT_EQ(travel[0]->title, "Lisbon") << "the first of the repeated link stays";

    const Resource& first = *travel[0];
    const std::string link = std::string(BASE) + "/static/web/start.html?story=travel-01";
    // The id is computed from the link alone. That is why two items with one link get one id and
    // Distinct can merge them, whatever their titles are.
    EXPECT_EQ(first.id, Tools::GenerateArticleIdByUrl(link));
    EXPECT_EQ(first.type, "article");
    auto* article = dynamic_cast<ArticleResourceData*>(first.data.get());
    ASSERT_NE(article, nullptr);
    EXPECT_EQ(article->url, link);
    EXPECT_EQ(article->author, "travel@site.example (Travel desk)");
    // The publication time is in whole seconds since the Unix epoch, not in milliseconds.
    EXPECT_EQ(article->publicationDateTs, 1704103200);
    // The picture is moved out of the description into the preview, and the words around it have
    // to survive.
    EXPECT_EQ(article->description.value_or("").find("<img"), std::string::npos);
    EXPECT_NE(article->description.value_or("").find("Streets of Lisbon."), std::string::npos);
    EXPECT_EQ(first.stats, nullptr);
    EXPECT_EQ(first.socialData, nullptr);
}

// Three parts: the direct cut with its exact text, the check of picture addresses in
// ParseResource, and the limit on the gathered text.
TEST(RssParserTest, CuttingPicturesWalksBreadthFirstAndKeepsOnlyUsableAddresses) {
    struct Case {
        const char* html;
        const char* preview;
        const char* description;
    };
    // The expected text follows from a walk in which each node adds its whole inner text and a
    // line break. For "a<br>b" three enclosing nodes give "ab" three times, then the children give
    // "a", an empty line for the br, and "b". In the row of four pictures, one without a src, one
    // with an empty src and the feed-proxy one are passed over. "/second.png" stays relative, as
    // no base is given at this level.
    const Case cases[] = {
        {"", "", ""},
        {"Just text", "", "Just text\nJust text\nJust text\nJust text\n"},
        {"a<br>b", "", "ab\nab\nab\na\n\nb\n"},
        {"<img><img src=''><img src='http://feedproxy.google.com/x'><img src='/second.png'>", "/second.png", ""},
        // Breadth-first: the shallow picture wins over the earlier deep one.
        {"<div><p><img src='deep.png'></p></div><img src='shallow.png'>", "shallow.png", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        // Both start as "old", so a call that left an output untouched would fail even where the
        // expected value is empty.
        std::string description = "old";
        std::string preview = "old";
        RssParser::CutImagesFromDescription(c.html, description, preview);
        EXPECT_EQ(preview, c.preview);
        EXPECT_EQ(description, c.description);
    }

    // Non-http(s) and relative previews without a base give none; "//host" takes the link's scheme.
    engine::feed::Feed feed;
    feed.type = engine::feed::FeedType::Rss_2_0;
    // The link ends in a slash and "/a.png" begins with one, yet the joined address must have a
    // single slash between them.
    feed.link = "https://site.example/";
    for (const auto& [src, expected] :
         std::vector<std::pair<std::string, std::string>>{{"javascript:alert(1)", ""},
                                                          {"file:///etc/passwd", ""},
                                                          {"data:image/png;base64,AAAA", ""},
                                                          {"relative.png", ""},
                                                          {"/a.png", "https://site.example/a.png"},
                                                          {"//cdn.example/b.png", "https://cdn.example/b.png"}}) {
        // The feed has no image set, so the picture in the description is the one possible source
        // of a preview. A refused address leaves the preview empty but keeps the item, which is
        // why at(0) still works.
        feed.items = {{"t", "https://site.example/x", "", "<img src='" + src + "'>", "", std::nullopt}};
        EXPECT_EQ(RssParser::ParseResource(feed).at(0)->previewUrl, expected) << src;
    }

    // A deeply nested description costs no more than its text: the gathered text is capped.
    std::string nested;
    // The spans are never closed, so each lies inside the one before. With 5 bytes of text per
    // level, adding the inner text of all 100000 levels would come to about 5 * 100000 * 100000 /
    // 2, or 25 GB.
    for (int i = 0; i < 100000; ++i) nested += "<span>word ";
    std::string description;
    std::string preview;
    RssParser::CutImagesFromDescription(nested, description, preview);
    // Exactly the limit, not merely below it: the innermost words alone amount to 500000 bytes,
    // and the gathering must fill its allowance and stop there.
    EXPECT_EQ(description.size(), DeckSettings::MAX_DESCRIPTION_BYTES);
}

// Writes its name and the resource's title to a log it does not own. Several watchers share one
// log, which must outlive them.
class Watcher : public IResourceUpdateObserver {
public:
    explicit Watcher(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnResourceUpdated(const Resource& resource) override { _log.push_back(_name + ":" + resource.title.value_or("")); }

private:
    std::vector<std::string>& _log;
    std::string _name;
};

// The expected logs follow one list of observers through its changes, so the order of the steps
// below is part of the test.
TEST(ResourceContainerTest, UpdatesTellTheResourcesObserversLastFirstAndUnregisterSwapsWithTheLast) {
    auto make = [](const char* id, const char* title) {
        auto resource = std::make_shared<Resource>();
        // A null id leaves the field unset instead of empty, which is what lets both nameless
        // resources stay in the container.
        if (id) resource->id = id;
        resource->title = title;
        return resource;
    };
    // Five go in and four stay: "A2" repeats the id "a" and is dropped, while N1 and N2 have no id
    // to compare.
    ResourceContainer container({make("a", "A"), make("b", "B"), make("a", "A2"), make(nullptr, "N1"), make(nullptr, "N2")});
    ASSERT_EQ(container.size(), 4u) << "the first of an id stays; resources without one all stay";
    EXPECT_EQ(container[0]->title, "A");

    std::vector<std::string> log;
    Watcher one(log, "one"), two(log, "two"), three(log, "three"), other(log, "other");
    for (Watcher* watcher : {&one, &two, &three}) container.RegisterResourceObserver("a", watcher);
    container.RegisterResourceObserver("b", &other);
    // Registering for an id the container does not hold is allowed and has no effect; the last
    // update below checks that it stays silent.
    container.RegisterResourceObserver("missing", &other);

    struct Context {
        std::string title;
    } context{"A3"};
    std::function<void(Context*, Resource&)> rename = [](Context* c, Resource& r) { r.title = c->title; };
    // The action runs before the observers are told, so they already see the title "A3". The
    // watcher registered for "b" must not appear.
    container.UpdateResource<Context>("a", &context, rename);
    EXPECT_EQ(log, (std::vector<std::string>{"three:A3", "two:A3", "one:A3"}));

    log.clear();
    // The list goes from one, two, three to three, two. Told from the end, that gives two and then
    // three, the reverse of what plain erasing would give.
    container.UnRegisterResourceObserver("a", &one);  // three moves into its place
    // This watcher was registered for "b", not "a", so removing it here must change nothing.
    container.UnRegisterResourceObserver("a", &other);
    // The title is still "A3" from the update before, as there is no action to alter it.
    container.UpdateResource<Context>("a", nullptr, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"two:A3", "three:A3"})) << "without an action the observers are told";

    log.clear();
    bool called = false;
    // With no such resource there is nothing to hand to the action, so neither it nor the observer
    // registered for this id may be called.
    container.UpdateResource<Context>("missing", &context, [&](Context*, Resource&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.empty());
}

}  // namespace
