/*
 * Runs the two event feeds, the paged EventsPanel2 and the fixed-row EventsPanel, together with
 * the row button they share, against a scripted server. Replies are scripted by path; a test
 * builds a panel or row through ProfileWindowBuilder and ticks frames until a state, a button or a
 * request count shows that a reply has arrived. The server's request log is then read back to
 * check paths and parameters. The event strings at the top serve as list replies and as parser
 * input. The last test needs no scene: it parses events and checks their reaction names directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "social/feed/EventsPanel.h"
#include "social/feed/EventsPanel2.h"
#include "social/profile/ProfileWindowBuilder.h"
#include "tests/social/SocialSceneTest.h"
#include "ui/menus/PageDotsBuilder.h"

using namespace corvalin;
using engine::GameObject;

namespace {

constexpr const char* FRIEND_EVENTS = "/api/v2/users/me/friend-events";

// Splices one event together as text: `payload` goes in raw and must itself be valid JSON, while
// `id` and `type` are quoted but not escaped. The creator comes from the id, so id "r" gives
// creator u-r with user name maker-r, the name the row test expects.
std::string Event(const std::string& id, const std::string& type, const std::string& payload) {
    return R"({"_id":")" + id + R"(","type":")" + type + R"(","creator":{"_id":"u-)" + id + R"(","username":"maker-)" +
           id + R"("},"created_ts":1700000000,"payload":)" + payload + "}";
}

// The payload's type is a JSON string that itself contains quotes, "wow" with the quote marks as
// part of the value, so the sprite is found only if the row strips them.
const std::string REACTION = Event("r", "reaction", R"({"resourceType":"video","uid":"youtube:feed01","title":"Clip","type":"\"wow\""})");
// Carries only a resourceid and no address, so its go-to button depends on a second request, to
// /api/v2/resources/art-1.
const std::string ARTICLE = Event("a", "comment",
                                  R"({"resourceType":"text","uid":"article:x","title":"article:x","resourceid":"art-1","message":"Good"})");
// An empty payload names no resource, so a follow row has nothing to go to.
const std::string FOLLOW = Event("f", "follow", R"({})");
const std::string DECK = Event("d", "public-deck-approval", R"({"resourceType":"deck","uid":"deck:1","title":"Deck"})");

class EventsPanelsTest : public corvalin::testing::SocialSceneTest {
protected:
    void SetUp() override {
        SocialSceneTest::SetUp();
        Container::RegisterInstance<INetworkingManager>(manager);
        sprites = ReactionSprites::LoadResources();
    }
    // Wraps the comma-separated events in an array, so an empty string gives the valid empty page
    // []. The X-Total-Count header says 4 whatever the number of events.
    void ScriptEvents(const std::string& events, int times = -1) {
        server().ScriptReply("GET", FRIEND_EVENTS, {200, {{"X-Total-Count", "4"}}, "[" + events + "]",
                                                    "application/json", 0, false, times});
    }
    // An empty `url` leaves the key out altogether instead of sending an empty value. The id goes
    // into the path unescaped, because replies are matched on the decoded path.
    void ScriptResource(const std::string& id, const std::string& url, int delayMs = 0) {
        server().ScriptReply("GET", "/api/v2/resources/" + id,
                             {200, {}, R"({"_id":")" + id + R"(","title":"Reefs")" + (url.empty() ? "" : R"(,"url":")" + url + "\"") + "}",
                              "application/json", delayMs});
    }
    // Adds up the comparisons as 0 or 1, counting requests of any method on exactly this path
    // since the log was last cleared.
    std::size_t Sent(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server().requests()) count += request.path == path;
        return count;
    }
    // Keeps overwriting `found`, so the latest match wins. With no match the result is a
    // default-made request, which then fails the caller's comparison.
    devservices::LoggedRequest Last(const std::string& path) const {
        devservices::LoggedRequest found;
        for (const auto& request : server().requests()) {
            if (request.path == path) found = request;
        }
        return found;
    }
    // A bound row of the feed, as a template copy would be.
    SocialEventButton* Row() {
        SocialEventButton* row = ProfileWindowBuilder::BuildEventRow(GameObject::Create("Rows")->transform(), sprites);
        row->gameObject()->SetActive(true);
        return row;
    }
    std::shared_ptr<SocialEventItem> Parsed(const std::string& json) {
        return SocialEventItem::Parse(engine::JSONNode::Parse(json), 0);
    }
    static bool Shown(const engine::Component* component) { return component->gameObject()->activeSelf(); }

    std::shared_ptr<ReactionSprites> sprites;
};

TEST_F(EventsPanelsTest, AFriendsFeedWithoutATokenAsksNothingAndAnEmptyPageShowsNothingToShow) {
    GameObject* parent = GameObject::Create("Parent");
    EventsPanel2* feed = ProfileWindowBuilder::BuildFeed(parent->transform(), sprites);
    ASSERT_TRUE(TickUntil([&] { return feed->CurrentState() == PaginatedMenuBase::Error; }));
    EXPECT_EQ(feed->errorHandlingSettings().ErrorText->text(), EventsPanel2::NOT_AUTHORIZED);
    EXPECT_EQ(Sent(FRIEND_EVENTS), 0u);

    // Scripted before the login, because the login itself starts the reload that needs this reply.
    ScriptEvents("");
    ASSERT_TRUE(Settle(manager->Login()));  // the login reloads it
    // The feed is already in Error from the first half, so the state alone would end the wait at
    // once. The request count proves that the reload was really sent.
    ASSERT_TRUE(TickUntil([&] { return Sent(FRIEND_EVENTS) == 1 && feed->CurrentState() == PaginatedMenuBase::Error; }));
    EXPECT_EQ(feed->errorHandlingSettings().ErrorText->text(), EventsPanel2::NOTHING_TO_SHOW);
    const auto request = Last(FRIEND_EVENTS);
    // The pairs are compared as a vector, so their order counts too. The first page goes out as
    // "1", though the lists count pages from 0.
    EXPECT_EQ(request.params, (std::vector<std::pair<std::string, std::string>>{
                                  {"fields", EventsPanel2::FIELDS},
                                  {"filter", EventsPanel2::FILTER},
                                  {"page", "1"},
                                  {"per_page", "5"},
                                  {"skipcache", "true"},
                                  {"sort", EventsPanel2::SORT}}));
}

TEST_F(EventsPanelsTest, RowsShowTheirReactionStatusAndGoToByEventType) {
    LogInAndClear(*api);
    ScriptEvents(REACTION + "," + FOLLOW + "," + DECK + "," + ARTICLE);
    // The 300 ms delay leaves time to see the article row bound but still without its go-to
    // button.
    ScriptResource("art-1", "https://news.example/reefs", 300);
    GameObject* parent = GameObject::Create("Parent");
    EventsPanel2* feed = ProfileWindowBuilder::BuildFeed(parent->transform(), sprites);
    ASSERT_TRUE(TickUntil([&] { return feed->CurrentState() == PaginatedMenuBase::Ready; }));
    ASSERT_EQ(feed->currentActiveItems().size(), 4u);
    // The rows keep the order of the reply, so these indexes must follow the order given to
    // ScriptEvents.
    SocialEventButton& reaction = *feed->currentActiveItems()[0];
    SocialEventButton& follow = *feed->currentActiveItems()[1];
    SocialEventButton& deck = *feed->currentActiveItems()[2];
    SocialEventButton& article = *feed->currentActiveItems()[3];

    EXPECT_EQ(reaction.Creator(), "maker-r");
    EXPECT_EQ(reaction.reactionImage()->sprite(), sprites->WowSprite) << "the type, its quotes dropped";
    EXPECT_TRUE(reaction.reactionImage()->enabled());
    EXPECT_TRUE(Shown(reaction.GoToButton()));
    EXPECT_EQ(follow.reactionImage()->sprite(), sprites->FollowedSprite);
    EXPECT_FALSE(Shown(follow.GoToButton()));
    EXPECT_EQ(follow.Status(), "maker-f follows");
    EXPECT_EQ(deck.Status(), "");
    EXPECT_FALSE(Shown(article.GoToButton())) << "not before the article's address";
    ASSERT_TRUE(TickUntil([&] { return Shown(article.GoToButton()); }));

    // The avatar opens the creator's profile.
    follow.AvatarButton()->InvokeClick();
    EXPECT_EQ(navigation->NameOf(navigation->OpenedWindows().back()), "ProfileWindow");
}

// The article's go-to button appears only for an http(s) address that arrives while the row still
// shows that article.
TEST_F(EventsPanelsTest, AnArticleGoToNeedsAWebAddressAndTheSameEventWhenItArrives) {
    LogInAndClear(*api);
    struct Case {
        const char* name;
        std::string url;
        bool rebind;
        bool goTo;
    };
    // Only the first case may show the button: the second has no url, the third has one that is
    // not http(s), and the fourth has a good one that arrives after the row has moved on.
    const std::vector<Case> cases = {
        {"web address", "https://news.example/a", false, true},
        {"no address", "", false, false},
        {"another scheme", "javascript:alert(1)", false, false},
        {"rebound meanwhile", "https://news.example/b", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case uses the same path, so the previous reply and the request log are both
        // dropped; otherwise an old url could answer and Sent would count earlier cases.
        server().ClearScriptedReplies();
        ScriptResource("a/1", c.url, 200);
        server().ClearRequests();
        SocialEventButton* row = Row();
        auto event = Parsed(Event("a", "comment",
                                  R"({"resourceType":"text","uid":"article:x","title":"article:x","resourceid":"a/1"})"));
        row->Init(event, "");
        EventsPanel2::WireRow(*row, event, navigation, api, "test");
        // Rebinds before any frame has run since the wiring, so the delayed article reply finds
        // the row showing the follow event. The request is still expected to go out.
        if (c.rebind) row->Init(Parsed(FOLLOW), "");
        Frames(2);
        ASSERT_TRUE(TickUntil([&] { return Sent("/api/v2/resources/a/1") == 1; }));
        Frames(30);
        (void)TickUntil([&] { return Shown(row->GoToButton()); }, 600);
        // The wait above drops its result because in three of the four cases it is meant to run
        // out; this line decides the case.
        EXPECT_EQ(Shown(row->GoToButton()), c.goTo);
        // The logged path is decoded but the target is as sent: the slash in "a/1" must travel as
        // %2F to remain part of the id.
        EXPECT_EQ(Last("/api/v2/resources/a/1").target, "/api/v2/resources/a%2F1");
    }
}

TEST_F(EventsPanelsTest, TheOlderPanelShowsOneRowAnEventAndHidesTheRest) {
    LogInAndClear(*api);
    server().ScriptReply("GET", "/api/v2/users/me/events",
                         {200, {}, "[" + REACTION + "," + FOLLOW + "," + REACTION + "]", "application/json"});
    GameObject* object = GameObject::Create("EventsPanel");
    // Kept inactive until the component has its values and row template; the five rows are there
    // as soon as it is activated.
    object->SetActive(false);
    EventsPanel::SceneValues values;
    values.eventKind = SocialEventKind::Me;
    values.contentPanel = GameObject::Create("Content", object->transform())->transform();
    values.rowTemplate = ProfileWindowBuilder::BuildEventRow(object->transform(), sprites);
    values.pages = PageDotsBuilder::Build(object->transform(), 5, 2.0f, -1.0f);
    auto* panel = object->AddComponent<EventsPanel>(values);
    object->SetActive(true);
    ASSERT_EQ(panel->eventItems().size(), 5u);
    panel->RefreshEvents(0);
    ASSERT_TRUE(TickUntil([&] { return Shown(panel->eventItems()[0].get()); }));
    std::vector<bool> shown;
    for (const auto& row : panel->eventItems()) shown.push_back(Shown(row.get()));
    // Three events fill three of the five rows. The reaction comes twice with the same id and
    // still takes two rows, so duplicates are not merged.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
    const auto request = Last("/api/v2/users/me/events");
    EXPECT_NE(std::find(request.params.begin(), request.params.end(),
                        std::pair<std::string, std::string>{"filter", "payload.resourceType:video|type:follow"}),
              request.params.end());
}

TEST(SocialEventButtonNames, TheReactionNameComesFromTheFollowTheEmojiOrAReactionsType) {
    struct Case {
        const char* type;
        const char* payload;
        const char* name;
    };
    // A follow event wins over any emoji, then a non-empty emoji counts, then the type, but only
    // for a reaction: a comment with type wow gives no name. Quotes are dropped wherever they
    // stand, so "w"ow" becomes wow.
    const std::vector<Case> cases = {
        {"follow", R"({"emoji":"lol"})", "follow"},
        {"reaction", R"({"emoji":"\"lol\""})", "lol"},
        {"reaction", R"({"type":"\"w\"ow\""})", "wow"},
        {"comment", R"({"type":"wow"})", ""},
        {"reaction", R"({"emoji":"","type":"cute"})", "cute"},
        {"reaction", R"({})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload);
        auto event = SocialEventItem::Parse(
            engine::JSONNode::Parse(std::string(R"({"type":")") + c.type + R"(","payload":)" + c.payload + "}"), 0);
        EXPECT_EQ(SocialEventButton::ReactionName(*event), c.name);
    }
}

}  // namespace
