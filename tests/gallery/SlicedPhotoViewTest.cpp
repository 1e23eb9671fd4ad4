/*
 * Exercises the photo view that cuts one picture into sixteen tiles and gives each tile to a
 * material of its mesh renderer. A test writes a picture, starts a load with SliceFileByUrl, turns
 * frames until IsLoading is false, and then reads the tiles from TextureArray and the materials
 * from the renderer. For the shader properties, the materials are first filled with a marker
 * value, which shows whether a setter wrote to them. Failed and overlapping loads are covered as
 * well.
 */
#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "core/util/TextureExtensions.h"
#include "gallery/photo/SlicedPhotoView.h"
#include "tests/gallery/GallerySupport.h"

using namespace corvalin;
using namespace gallerytest;

namespace {

class SlicedPhotoViewTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        view = SlicedPhotoView::Build(nullptr);
    }

    // The object that carries the mesh renderer. The view switches it off during a load and on
    // again when tiles are there to show.
    engine::GameObject* Grid() const { return view->meshRenderer()->gameObject(); }
    std::shared_ptr<engine::Material> MaterialAt(int i) const {
        return view->meshRenderer()->sharedMaterials().at(static_cast<std::size_t>(i));
    }
    // True means only that the load has ended, not that it worked: a file that cannot be decoded
    // also gives true.
    bool Show(const std::string& path) {
        view->SliceFileByUrl(path);
        return TickUntil([&] { return !view->IsLoading(); });
    }
    // Every material's value of the property.
    std::vector<float> Values(const char* property) const {
        std::vector<float> values;
        for (const auto& material : view->meshRenderer()->sharedMaterials())
            values.push_back(material->GetFloat(property));
        return values;
    }
    void SetAll(const char* property, float value) const {
        for (const auto& material : view->meshRenderer()->sharedMaterials()) material->SetFloat(property, value);
    }

    SlicedPhotoView* view = nullptr;
};

TEST_F(SlicedPhotoViewTest, TileSizesFollowThePicture) {
    struct Case {
        int width, height, tileWidth, tileHeight;
    };
    // A tile is a quarter of each side, with fractions dropped: 1001 / 4 gives 250. For 8000 x
    // 4000 a quarter would be 2000 x 1000, so the picture is scaled down until the tile's longer
    // side is 1024, which leaves 1024 x 512.
    const Case cases[] = {
        {4000, 3000, 1000, 750}, {8000, 4000, 1024, 512}, {3000, 4000, 750, 1000}, {1001, 1001, 250, 250}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = WriteJpeg(
            root / ("p" + std::to_string(c.width) + "x" + std::to_string(c.height) + ".jpg"), c.width, c.height);
        view->SliceFileByUrl(path);
        // Both checks come before any frame has run, so the call itself must set the flag and hide
        // the grid. From the second case on, the grid was visible from the case before.
        EXPECT_TRUE(view->IsLoading());
        EXPECT_FALSE(Grid()->activeSelf());
        // Large pictures: a sanitizer build decodes and resizes them many times slower.
        ASSERT_TRUE(TickUntil([&] { return !view->IsLoading(); }, 30000));
        ASSERT_EQ(view->TextureArray().size(), 16u);
        for (const auto& tile : view->TextureArray()) {
            EXPECT_EQ(tile->width(), c.tileWidth);
            EXPECT_EQ(tile->height(), c.tileHeight);
        }
        EXPECT_TRUE(Grid()->activeSelf());
    }
}

TEST_F(SlicedPhotoViewTest, TilesLandOnTheirMaterialsAndReplacedOnesAreReleased) {
    ASSERT_TRUE(Show(WriteGrid(root / "grid.png", 400, 300)));
    // These references keep the old texture objects readable after the second load, so that
    // IsAlive can be asked of them.
    const std::vector<SlicedPhotoView::TexturePtr> first = view->TextureArray();
    // The decoder gives the bottom row first: tile row r is the picture's cell row 3 - r.
    auto colourOfTile = [](int k) { return static_cast<std::uint8_t>(((3 - k / 4) * 4 + k % 4) * 15); };
    // Rows stay and columns are mirrored: tile 5 is row 1, column 1 and goes to row 1, column 2,
    // which is material 6. Its colour comes from picture row 2, column 1: (2 * 4 + 1) * 15 = 135.
    for (const auto& [tile, material] : std::vector<std::pair<int, int>>{{5, 6}, {15, 12}, {0, 3}}) {
        SCOPED_TRACE(tile);
        EXPECT_EQ(SlicedPhotoView::MaterialOfTile(tile), material);
        auto texture = std::dynamic_pointer_cast<engine::Texture2D>(MaterialAt(material)->mainTexture());
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture, first[static_cast<std::size_t>(tile)]);
        const auto pixels = texture->uploadedData();
        // Index of the middle pixel's first byte, at four bytes a pixel. The middle is far from
        // the neighbouring cells, whose colours could blend in at a tile's edge.
        const std::size_t centre = (std::size_t(texture->height() / 2) * texture->width() + texture->width() / 2) * 4;
        EXPECT_EQ(pixels[centre], colourOfTile(tile));
    }

    ASSERT_TRUE(Show(WriteGrid(root / "other.png", 200, 200)));
    Frames(1);
    for (const auto& old : first) EXPECT_TRUE(!old->IsAlive());
    EXPECT_TRUE(view->TextureArray()[0]->IsAlive());
}

TEST_F(SlicedPhotoViewTest, FlagsAreWrittenOnlyOnChangeAndTheAngleAlways) {
    // The setters below do not write -1, so a material that still holds it was left alone.
    const std::vector<float> untouched(16, -1.0f);
    SetAll(SlicedPhotoView::SPHERIFY_PROPERTY, -1);
    view->SetSpherify(true);
    // No write means that the view already held true, so a new view starts with this flag on. The
    // cylindrify check below shows the same for its flag.
    EXPECT_EQ(Values(SlicedPhotoView::SPHERIFY_PROPERTY), untouched);
    view->SetSpherify(false);
    EXPECT_EQ(Values(SlicedPhotoView::SPHERIFY_PROPERTY), std::vector<float>(16, 0.0f));
    SetAll(SlicedPhotoView::SPHERIFY_PROPERTY, -1);
    view->SetSpherify(false);
    EXPECT_EQ(Values(SlicedPhotoView::SPHERIFY_PROPERTY), untouched);

    SetAll(SlicedPhotoView::CYLINDRIFY_PROPERTY, -1);
    view->SetCylindrify(true);
    EXPECT_EQ(Values(SlicedPhotoView::CYLINDRIFY_PROPERTY), untouched);

    view->SetAngleCoeff(0.5f);
    SetAll(SlicedPhotoView::ANGLE_PROPERTY, -1);
    // The coefficient is already 0.5, yet all sixteen materials must get it again.
    view->SetAngleCoeff(0.5f);
    EXPECT_EQ(Values(SlicedPhotoView::ANGLE_PROPERTY), std::vector<float>(16, 0.5f));
}

TEST_F(SlicedPhotoViewTest, AFailedDecodeEndsTheLoadWithTheGridHidden) {
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // view reads the file.
    std::ofstream(root / "broken.jpg") << "no picture here";
    ASSERT_TRUE(Show((root / "broken.jpg").string()));
    EXPECT_FALSE(Grid()->activeSelf());
    const auto logged = Errors();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(TextureExtensions::DECODER_ERROR), std::string::npos) << logged[0];
}

TEST_F(SlicedPhotoViewTest, ALocalGifIsDecodedFromItsFile) {
    const fs::path gif = root / "anim.gif";
    fs::copy_file(fs::path(CORVALIN_TEST_DATA_DIR) / "images" / "palette_3x2.gif", gif);
    // Read just before the load, so the increase by one belongs to this GIF.
    const int decodes = device.Bitmaps().DecodesStarted();
    ASSERT_TRUE(Show(gif.string()));
    EXPECT_EQ(device.Bitmaps().DecodesStarted(), decodes + 1);
}

TEST_F(SlicedPhotoViewTest, OnlyTheNewestLoadShowsItsTiles) {
    const std::string first = WriteGrid(root / "first.png", 400, 300);
    const std::string second = WriteGrid(root / "second.png", 200, 100);
    // Holding the decoder keeps the first load unfinished until the second has been requested.
    device.Bitmaps().Hold();
    view->SliceFileByUrl(first);
    view->SliceFileByUrl(second);
    device.Bitmaps().Release();
    ASSERT_TRUE(TickUntil([&] { return !view->IsLoading(); }));
    // Extra frames give a late result of the first load the chance to do harm before the tiles are
    // checked.
    Frames(30);
    ASSERT_EQ(view->TextureArray().size(), 16u);
    // A quarter of the second picture's width, 200 / 4. Tiles of the first would be 100 wide.
    // Material 3 is where tile 0 belongs.
    EXPECT_EQ(view->TextureArray()[0]->width(), 50);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Texture2D>(MaterialAt(3)->mainTexture())->width(), 50);
}

}  // namespace
