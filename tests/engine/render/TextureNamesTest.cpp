/*
 * Checks that pixels belong to a texture name, not to the wrappers around it. The first test
 * creates a name, uploads inside a plugin event, runs a frame, reads through two wrappers, then
 * deletes the name; the second covers names that receive no pixels. Texture memory is a shared
 * static total, so it is compared with its value at the start of the test.
 */
#include "engine/render/TextureNames.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ExternalTexture.h"
#include "engine/render/GL.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class TextureNamesTest : public corvalin::testing::EngineTest {};

TEST_F(TextureNamesTest, PixelsAreWrittenInTheRenderPhaseAndReadThroughEveryWrapper) {
    const std::size_t before = Texture::currentTextureMemory();
    const std::int32_t name = TextureNames::Generate(2, 1);
    // The name is charged four bytes a pixel: 2 * 1 * 4 = 8.
    EXPECT_EQ(Texture::currentTextureMemory(), before + 8);
    // The wrappers state 4x4 RGB565 while the name is 2x1, so the reads below show that size and
    // bytes come from the name.
    auto first = ExternalTexture::Create(4, 4, TextureFormat::RGB565, false, false, name);
    auto second = ExternalTexture::Create(4, 4, TextureFormat::RGB565, false, false, name);
    EXPECT_EQ(Texture::currentTextureMemory(), before + 8);  // the name counts once, wrappers nothing

    const std::vector<std::uint8_t> picture{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(GL::inRenderThreadPhase());
    // The lambda captures picture and name by reference, so both must stay in scope until the
    // event has run.
    GL::IssuePluginEvent([&](int) {
        EXPECT_TRUE(GL::inRenderThreadPhase());
        TextureNames::Upload(name, picture);
    }, 1);
    Frames(1);
    EXPECT_FALSE(GL::inRenderThreadPhase());
    for (const auto& wrapper : {first, second}) {
        auto pixels = wrapper->ReadPixels();
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->width, 2);
        EXPECT_EQ(pixels->height, 1);
        EXPECT_EQ(pixels->rgba, picture);
        EXPECT_EQ(pixels->uploads, 1u);
    }

    // Releasing a wrapper leaves the name; deleting the name leaves wrappers that read nothing.
    Object::DestroyImmediate(first.get());
    EXPECT_TRUE(TextureNames::Exists(name));
    TextureNames::Delete(name);
    // A repeated delete must not take the 8 bytes off the total twice.
    TextureNames::Delete(name);
    EXPECT_FALSE(second->ReadPixels());
    EXPECT_EQ(Texture::currentTextureMemory(), before);
}

TEST_F(TextureNamesTest, NamesAreUniqueAndABareNameHoldsNoPixels) {
    const std::int32_t a = TextureNames::Generate();
    const std::int32_t b = TextureNames::Generate(-5, 3);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(TextureNames::Read(a)->rgba.empty());
    EXPECT_TRUE(TextureNames::Read(b)->rgba.empty());
    EXPECT_FALSE(TextureNames::Read(0));
    TextureNames::Delete(a);
    TextureNames::Delete(b);
}

}  // namespace
}  // namespace engine
