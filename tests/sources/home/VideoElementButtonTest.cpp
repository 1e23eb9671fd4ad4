/*
 * Binds video descriptions to one preview tile and checks the texts, the time label and the
 * picture it then shows. SetUp builds a tile on bare scene objects, Item fills a description, and
 * Init hands that to the tile. Pictures come from the fixture's local server, so its request log
 * tells whether a download took place. The picture is compared by pointer with the shared
 * placeholder, and frames must be run before a download can show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/async/AsyncManager.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Texture2D.h"
#include "sources/home/VideoElementButton.h"
#include "sources/items/RemoteVideoItemDescription.h"
#include "tests/net/ApiTestFixture.h"
#include "ui/l10n/LocalisationProvider.h"
#include "ui/l10n/LocalisationTable.h"
#include "ui/widgets/LoadingImages.h"

namespace corvalin {
namespace {

using engine::GameObject;

class VideoElementButtonTest : public testing::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        AsyncManager::Create();
        GameObject::Create("l10n")->AddComponent<LocalisationProvider>(LocalisationTable::LoadResource(), "en", "en");
        // One texture stands in for all three loading images, so a single pointer comparison holds
        // whichever of them the tile picks.
        placeholder = engine::Texture2D::Create(2, 2);
        GameObject::Create("LoadingImages")->AddComponent<LoadingImages>(placeholder, placeholder, placeholder);
        tile = MakeTile();
    }

    static VideoElementButton* MakeTile() {
        GameObject* root = GameObject::Create("Tile");
        VideoElementButton::SceneValues values;
        values.pictureImage = GameObject::Create("Picture", root->transform())->AddComponent<engine::ui::RawImage>();
        values.titleText = GameObject::Create("Title", root->transform())->AddComponent<engine::ui::Text>();
        values.infoText = GameObject::Create("Info", root->transform())->AddComponent<engine::ui::Text>();
        values.timeText = GameObject::Create("Time", root->transform())->AddComponent<engine::ui::Text>();
        return root->AddComponent<VideoElementButton>(values);
    }

    // Each call overwrites and returns the same static object, so a reference from an earlier call
    // shows the later values. The duration is in milliseconds: the default 61000 reads as 01:01.
    static RemoteVideoItemDescription& Item(const std::string& icon, std::int64_t duration = 61000) {
        static RemoteVideoItemDescription item;
        item.SetSchemeId("youtube:abc");
        item.title = "Swiss Alps";
        item.icon = icon;
        item.duration = duration;
        item.viewCount = 1234567890123;
        item.totalConnectionCount = 2;
        return item;
    }

    std::string ImageAddress(const std::string& id) const { return server().baseUrl() + "/youtube-img/vi/" + id + "/mqdefault.jpg"; }

    int ImageRequests() const {
        int count = 0;
        // rfind with position 0 matches only at the start of the path; the resulting bool adds 0
        // or 1.
        for (const auto& request : server().requests()) count += request.path.rfind("/youtube-img/", 0) == 0;
        return count;
    }

    std::shared_ptr<engine::Texture2D> placeholder;
    VideoElementButton* tile = nullptr;
};

TEST_F(VideoElementButtonTest, ShowsTitleInfoAndTheTimeOnlyFromOneSecond) {
    // Part seconds are cut off, so 999 still reads 00:00 and stays hidden. Hours appear only once
    // needed: 3723000 ms is 3600 + 120 + 3 seconds, giving 1:02:03.
    struct Case {
        std::int64_t duration;
        const char* text;
        bool shown;
    } cases[] = {{0, "00:00", false}, {999, "00:00", false}, {1000, "00:01", true},
                 {61000, "01:01", true}, {3600000, "1:00:00", true}, {3723000, "1:02:03", true}};
    for (const Case& c : cases) {
        tile->Init(Item("", c.duration));
        EXPECT_EQ(tile->timeText()->text(), c.text) << c.duration;
        EXPECT_EQ(tile->timeText()->gameObject()->activeSelf(), c.shown) << c.duration;
    }
    EXPECT_EQ(tile->titleText()->text(), "Swiss Alps");
    EXPECT_EQ(tile->infoText()->text(), "1234567890123 views · 2 connections");
}

TEST_F(VideoElementButtonTest, LoadsTheUnquotedPreviewAndKeepsThePlaceholderUntilThen) {
    tile->Init(Item("\"" + ImageAddress("quoted") + "\""));
    EXPECT_EQ(tile->url(), ImageAddress("quoted"));
    EXPECT_EQ(tile->pictureImage()->texture(), placeholder);
    ASSERT_TRUE(TickUntil([&] { return tile->pictureImage()->texture() != placeholder; }));
    // Must hold before back() below, which needs a non-empty log.
    ASSERT_EQ(ImageRequests(), 1);
    EXPECT_EQ(server().requests().back().path, "/youtube-img/vi/quoted/mqdefault.jpg");

    tile->Unbind();
    EXPECT_EQ(tile->pictureImage()->texture(), placeholder);
}

TEST_F(VideoElementButtonTest, OnlyWebAddressesStartADownload) {
    // The last entry is a pair of quotes with nothing between them, so unquoting leaves no
    // address.
    for (const char* icon : {"", "file:///etc/passwd", "/api/static/zolt/01.jpg", "ftp://127.0.0.1/x.jpg", "\"\""}) {
        tile->Init(Item(icon));
        EXPECT_FALSE(tile->loadingPreview()) << icon;
        Frames(10);
        EXPECT_EQ(tile->pictureImage()->texture(), placeholder) << icon;
    }
    // Counts the whole log, not just image paths, so a request to any other path would fail too.
    EXPECT_EQ(server().requests().size(), 0u);
    // The scheme matches in any letter case, but a scheme with nothing after it is not an address.
    EXPECT_TRUE(VideoElementButton::IsRemoteAddress("HTTPS://host/x.jpg"));
    EXPECT_FALSE(VideoElementButton::IsRemoteAddress("http://"));
}

TEST_F(VideoElementButtonTest, ARebindDropsThePreviewOfTheEarlierItem) {
    tile->Init(Item(ImageAddress("first")));
    // No frame runs between the two calls, so the first download is still pending when the empty
    // icon replaces it.
    tile->Init(Item(""));
    // Long enough for the dropped download to have come back, had it gone on.
    TickUntil([] { return false; }, 1500);
    EXPECT_EQ(tile->pictureImage()->texture(), placeholder);
}

}  // namespace
}  // namespace corvalin
