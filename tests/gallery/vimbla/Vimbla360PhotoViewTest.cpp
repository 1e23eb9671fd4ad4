/*
 * Drives the 360-degree photo view through a real navigation scene, with tiles and comments served
 * by the devservices server. Tests build ports as JSON text with GridSlide, PreviewSlide and Port,
 * hand them to the view, then tick frames until the view's callbacks report progress. The landed
 * list collects tile indices from onTileLanded, so a test that loads a second slide clears it
 * first or counts across both. Segment meshes, textures, links and comment points are then read
 * back from the view.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/AssetRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "gallery/vimbla/CommentPoint.h"
#include "gallery/vimbla/MeshSegment.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/SlideTransitionSphere.h"
#include "gallery/vimbla/Vimbla360PhotoView.h"
#include "tests/gallery/vimbla/VimblaTestSupport.h"
#include "ui/navigation/Navigation.h"
#include "ui/scenes/WindowRoot.h"

using namespace corvalin;
using corvalin::testing::VimblaTest;

namespace {

class Vimbla360PhotoViewTest : public VimblaTest {
protected:
    // The base fixture must run first because it creates the api that the comments data source
    // wraps. Navigation is registered in the container before Init receives the window root, and
    // the view exists only after that, so the tile callback is attached last.
    void SetUp() override {
        VimblaTest::SetUp();
        AsyncManager::Create();
        Container::RegisterInstance<PointCommentsDataSource>(std::make_shared<PointCommentsDataSource>(api));
        navigation = std::make_shared<Navigation>();
        Container::RegisterInstance<Navigation>(navigation);
        navigation->Init(BuildWindowRoot());
        view = navigation->VimblaViewerWindowField.get();
        view->onTileLanded = [this](int t) { landed.push_back(t); };
    }
    // The fixture lets go of its navigation before the base class tears down the engine and
    // container beneath it.
    void TearDown() override {
        navigation.reset();
        VimblaTest::TearDown();
    }

    // A grid slide whose tiles are devservices' tiles of `slide`; tile t's address names its index
    // as the tile (x, y) = (t mod countX, t div countX), so `missing` indices get addresses that 404.
    std::string GridSlide(const std::string& id, int countX, int countY, const std::string& extra = "",
                          std::set<int> missing = {}) const {
        std::string tiles;
        for (int t = 0; t < countX * countY; ++t) {
            const std::string address = server().photosBaseUrl() + "tiles/" + id + "/" + std::to_string(countX) + "/" +
                                        std::to_string(countY) + "/" +
                                        (missing.count(t) ? "99_99" : std::to_string(t % countX) + "_" + std::to_string(t / countX)) +
                                        ".jpg";
            // The comma precedes each tile except the first, which keeps the list valid JSON for
            // any count.
            tiles += std::string(t ? "," : "") + R"({"imageUrl": ")" + address + R"("})";
        }
        // The extra text lands after the grid object and before the slide's closing brace, so it
        // must begin with a comma and hold complete members, such as a transitions list.
        return R"({"_id": ")" + id + R"(", "previewUrl": ")" + server().photosBaseUrl() + "previews/" + id +
               R"(.jpg", "grid": {"countX": )" + std::to_string(countX) + R"(, "countY": )" + std::to_string(countY) +
               R"(, "tiles": [)" + tiles + "]}" + extra + "}";
    }
    std::string PreviewSlide(const std::string& id) const {
        return R"({"_id": ")" + id + R"(", "previewUrl": ")" + server().photosBaseUrl() + "previews/" + id + R"(.jpg"})";
    }
    static std::shared_ptr<PortInfo> Port(const std::vector<std::string>& slides) {
        std::string body;
        for (const auto& s : slides) body += (body.empty() ? "" : ",") + s;
        return PortInfo::Parse(R"({"_id": "p", "title": "Old town", "slides": [)" + body + "]}");
    }
    // Succeeds on reaching the count and doesn't notice surplus tiles. Tests that need an exact
    // number tick more frames afterwards and compare the size.
    bool TilesLanded(std::size_t count) {
        return TickUntil([&] { return landed.size() >= count; });
    }
    std::shared_ptr<engine::Texture> TextureOf(std::size_t segment) const {
        return view->segments().at(segment)->Renderer()->material()->mainTexture();
    }
    // The (azimuth, polar) centre in degrees of a segment's mesh.
    std::pair<float, float> CentreOf(std::size_t segment) const {
        // Averages the vertices and uses only the direction of the result, so the sphere's radius
        // doesn't matter.
        const auto& vertices = view->segments().at(segment)->Filter()->sharedMesh()->vertices();
        engine::Vector3 sum;
        for (const auto& v : vertices) sum += v;
        sum = sum * (1.0f / static_cast<float>(vertices.size()));
        float azimuth = std::atan2(sum.z, sum.x) * 57.29578f;
        // atan2 answers between -180 and 180, while columns count from 0 to 360. The last of eight
        // columns comes out as -22.5 and becomes 337.5, which is 7 * 45 + 22.5.
        if (azimuth < 0) azimuth += 360;
        // The polar angle is measured from straight down: 0 at the bottom, 90 at the horizon and
        // 180 at the top. Row 0 is therefore the lowest ring.
        return {azimuth, std::atan2(std::hypot(sum.x, sum.z), -sum.y) * 57.29578f};
    }

    std::shared_ptr<Navigation> navigation;
    // Plain pointer taken from navigation's window field; it is not used after TearDown resets
    // navigation.
    Vimbla360PhotoView* view = nullptr;
    std::vector<int> landed;
};

TEST_F(Vimbla360PhotoViewTest, TheFirstOpenWaitsForInjectionAndTilesLandFromTheLastCell) {
    const auto port = Port({GridSlide("s1", 8, 4, R"(, "transitions": [{"_id": "t", "slideId": "s2", "position": [0, 0, 1],
                             "previewUrl": ")" + server().photosBaseUrl() + R"(previews/s2.jpg"},
                             {"_id": "bad", "slideId": "s2", "position": [1, 2]}])",
                            {0}),
                            PreviewSlide("s2")});
    view->Open(port);
    EXPECT_TRUE(view->segments().empty());  // not injected yet: the object was never enabled
    navigation->OpenVimblaViewerWindow(port);
    Frames(2);
    ASSERT_EQ(view->segments().size(), 32u);
    // Index 0 is in the missing set, so 31 of the 32 tiles can arrive. The five extra frames give
    // a wrongly reported last one the chance to show up.
    ASSERT_TRUE(TilesLanded(31));
    Frames(5);
    EXPECT_EQ(landed.size(), 31u);  // the 404 tile never lands
    // Tile t covers segment 31 - t: tile 0 row 3 column 7, 7 row 3 column 0, 8 row 2 column 7, 31 row 0 column 0.
    struct Case {
        int tile;
        int row;
        int column;
    } cases[] = {{0, 3, 7}, {7, 3, 0}, {8, 2, 7}, {31, 0, 0}};
    for (const auto& c : cases) {
        // For tile 8 this gives segment 23, which is row 2 * 8 + column 7. Its expected centre is
        // azimuth 337.5 and polar 2 * 45 + 22.5 = 112.5.
        const std::size_t segment = static_cast<std::size_t>(31 - c.tile);
        EXPECT_EQ(segment, static_cast<std::size_t>(c.row * 8 + c.column));
        const auto [azimuth, polar] = CentreOf(segment);
        EXPECT_NEAR(azimuth, c.column * 45 + 22.5f, 0.5f) << c.tile;
        // The tolerance is wider than for the azimuth, since the mean of points on a curved patch
        // need not sit at the middle polar angle.
        EXPECT_NEAR(polar, c.row * 45 + 22.5f, 3.0f) << c.tile;
    }
    // The failed tile's segment stays in place with the black texture, so one missing image leaves
    // a dark cell and not a hole in the sphere.
    EXPECT_EQ(TextureOf(31), engine::Texture2D::blackTexture());  // tile 0 answered 404
    EXPECT_NE(TextureOf(30), engine::Texture2D::blackTexture());
    // One link: (0, 0, 1) stands at (0, 0, 100); the two-number one is skipped.
    ASSERT_EQ(view->transitions().size(), 1u);
    EXPECT_EQ(view->transitions()[0]->transform()->localPosition(), engine::Vector3(0, 0, 100));

    // A link to a slide without a grid: one segment with the preview.
    landed.clear();
    // The click follows the link's slideId to s2, and the 32 segments of the grid give way to a
    // single one.
    view->transitions()[0]->Click();
    ASSERT_EQ(view->segments().size(), 1u);
    ASSERT_TRUE(TilesLanded(1));
    EXPECT_NE(TextureOf(0), engine::Texture2D::blackTexture());

    // Later opens load at once.
    view->Open(port);
    EXPECT_EQ(view->segments().size(), 32u);
}

TEST_F(Vimbla360PhotoViewTest, SegmentsAreKeptForTheSameShapeAndRebuiltForAnother) {
    const auto port = Port({GridSlide("a", 8, 4, R"(, "transitions": [{"_id": "t", "slideId": "missing", "position": [0, 0, 1]}])"),
                            GridSlide("b", 8, 4), GridSlide("c", 2, 4), GridSlide("d", 4, 2)});
    navigation->OpenVimblaViewerWindow(port);
    Frames(1);
    ASSERT_EQ(view->segments().size(), 32u);
    // A copy of the pointers, so the comparison after the switch shows that the same segment
    // objects were reused and not just the same number of them.
    const std::vector<MeshSegment*> first = view->segments();
    const auto firstMesh = first[5]->Filter()->sharedMesh();
    view->SwitchToSlideById("b");
    EXPECT_EQ(view->segments(), first);
    EXPECT_EQ(first[5]->Filter()->sharedMesh(), firstMesh);
    // No frame is ticked since the switch, so no tile of b can have landed yet: a reused segment
    // shows black until its own new tile arrives.
    EXPECT_EQ(TextureOf(5), engine::Texture2D::blackTexture());

    view->SwitchToSlideById("c");
    ASSERT_EQ(view->segments().size(), 8u);
    const auto twoByFour = view->segments()[0]->Filter()->sharedMesh();
    // Both c and d have eight cells, 2 by 4 against 4 by 2. Comparing segment counts alone would
    // keep meshes of the wrong shape, so the rebuild has to depend on both dimensions.
    view->SwitchToSlideById("d");
    ASSERT_EQ(view->segments().size(), 8u);
    EXPECT_NE(view->segments()[0]->Filter()->sharedMesh(), twoByFour);
    EXPECT_EQ(view->countX(), 4);

    // A link to a slide the port lacks leaves the slide on show.
    view->SwitchToSlideById("a");
    view->transitions()[0]->Click();
    EXPECT_EQ(view->slide()->Id(), "a");
}

TEST_F(Vimbla360PhotoViewTest, TilesOfAReplacedSlideNeverLandAndTexturesStayBounded) {
    const auto port = Port({GridSlide("a", 4, 2), GridSlide("b", 4, 2)});
    navigation->OpenVimblaViewerWindow(port);
    view->SwitchToSlideById("b");  // a's eight tiles are still on the way
    ASSERT_TRUE(TilesLanded(8));
    Frames(30);
    // Had the tiles of the replaced slide landed as well, the list would hold 16 entries after the
    // extra frames.
    EXPECT_EQ(landed.size(), 8u);

    // The baseline is taken with one slide fully landed, so it already includes that slide's eight
    // textures.
    const std::size_t before = engine::AssetRegistry::count();
    for (int i = 0; i < 20; ++i) {
        landed.clear();
        // The first pass asks for b while b is on show and still waits for eight landings, so
        // switching to the current slide loads its tiles again.
        view->SwitchToSlideById(i % 2 ? "a" : "b");
        ASSERT_TRUE(TilesLanded(8));
        Frames(1);
    }
    Frames(2);
    // Leaking eight textures per switch would add 160 over the 20 passes. The bound leaves room
    // for one further set of eight.
    EXPECT_LE(engine::AssetRegistry::count(), before + 8);
}

TEST_F(Vimbla360PhotoViewTest, CommentPointsAreTheSlidesOwnAndOutOfRangeGridsShowThePreview) {
    const std::string points = R"(, "points": {"comments": [{"_id": "k1", "position": [1, 0, 0]}, {"_id": "k2", "position": [0, 1]}]})";
    // The replies are scripted before the window opens, because opening is what starts the comment
    // requests.
    server().ScriptReply("GET", "/photos/comments/point/k1",
                         {200, {}, R"([{"_id": "c1"}, {"_id": "c2"}, {"_id": "c3"}])", "application/json"});
    server().ScriptReply("GET", "/photos/comments/point/k2", {200, {}, R"([{"_id": "c4"}])", "application/json"});
    server().ScriptReply("GET", "/photos/comments/point/o1", {200, {}, R"([{"_id": "c5"}])", "application/json"});
    const auto port = PortInfo::Parse(R"({"_id": "p", "slides": [)" + GridSlide("a", 1, 1, points) + "," +
                                      R"({"_id": "o", "previewUrl": ")" + server().photosBaseUrl() +
                                      R"(previews/o.jpg", "grid": {"countX": 100000, "countY": 2},
                                          "points": {"comments": [{"_id": "o1", "position": [0, 0, 1]}]}}]})");
    bool bound = false;
    // Signals that the points are in place. The flag is lowered before the next switch, otherwise
    // the second wait would pass on the first slide's signal.
    view->onPointsBound = [&] { bound = true; };
    navigation->OpenVimblaViewerWindow(port);
    ASSERT_TRUE(TickUntil([&] { return bound; }));
    ASSERT_EQ(view->commentPoints().size(), 1u);  // k2 has no whole position; o1 is another slide's
    EXPECT_EQ(view->commentPoints()[0]->pair().first->Id(), "k1");
    EXPECT_EQ(view->commentPoints()[0]->pair().second.size(), 3u);

    bound = false;
    view->SwitchToSlideById("o");
    // A grid of 100000 by 2 is not built: the view falls back to one segment, while the slide's
    // comment points still load.
    EXPECT_EQ(view->segments().size(), 1u);
    ASSERT_TRUE(TickUntil([&] { return bound; }));
    ASSERT_EQ(view->commentPoints().size(), 1u);
    EXPECT_EQ(view->commentPoints()[0]->pair().first->Id(), "o1");

    // Hiding switches the holder of the points off and showing brings it back; closing goes
    // further and empties both the segments and the points.
    view->Hide();
    EXPECT_FALSE(view->pointsHolder()->gameObject()->activeSelf());
    view->Show();
    EXPECT_TRUE(view->pointsHolder()->gameObject()->activeSelf());
    view->Close();
    EXPECT_TRUE(view->segments().empty());
    EXPECT_TRUE(view->commentPoints().empty());
}

TEST_F(Vimbla360PhotoViewTest, APortWithoutSlidesOpensNothing) {
    view->Open(PortInfo::Parse(R"({"_id": "e", "slides": []})"));
    Frames(2);
    EXPECT_TRUE(view->segments().empty());
    // With an empty slide list there is no current slide, so code that reads slide() has to expect
    // null.
    EXPECT_EQ(view->slide(), nullptr);
}

}  // namespace
