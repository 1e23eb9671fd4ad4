/*
 * Builds asset packs in memory, then checks that an intact one loads completely and that a damaged
 * or malformed one is refused. Write turns a list of sources into pack bytes, Verify checks those
 * bytes and gives the contents to an AssetPack, and the pack loads its assets over several frames
 * while pictures decode on the thread pool. The refusal tests start from the same sample sources
 * and change one aspect, either in the sources before writing or in the finished bytes. Asset
 * indexes used throughout follow the order of that sample list.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/kernel/ComponentTypes.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/pack/AssetPack.h"
#include "engine/pack/AssetPackFormat.h"
#include "engine/pack/FontAsset.h"
#include "engine/pack/ObjectTemplate.h"
#include "engine/pack/TextAsset.h"
#include "engine/render/Sprite.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

using Source = AssetPackFormat::SourceAsset;

// Binary mode keeps picture and font bytes unchanged on platforms that translate line ends. A file
// that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Picture(const char* name) { return ReadFile(std::string(CORVALIN_TEST_DATA_DIR) + "/images/" + name); }

// The three children cover a sprite reference, a font reference on an inactive object, and a
// component type that is not registered. The tests address them by position, 0 to 2.
const std::string BADGE = R"({"name": "Badge", "children": [
    {"name": "Icon", "components": [{"type": "Image", "sprite": "logo", "color": [1, 0, 0, 1]}]},
    {"name": "Label", "active": false, "components": [{"type": "Text", "text": "hi", "font": "body", "fontSize": 20}]},
    {"name": "Extra", "components": [{"type": "corvalin.NotInThisBuild"}]}]})";

// A texture and a sprite of one picture and one name, a font, a template and a text.
std::vector<Source> SampleSources() {
    // Texture and sprite carry the same bytes under the same file name, so the pack can hold the
    // picture once. Changing the bytes of one entry means changing the other as well.
    const std::string png = Picture("rgba_4x3.png");
    return {
        {AssetPackKind::Texture, "logo", "logo.png", png},
        {AssetPackKind::Sprite, "logo", "logo.png", png, {{"rect", {1, 0, 2, 3}}, {"pivot", {0, 0}}}},
        {AssetPackKind::Font, "body", "DejaVuSans.ttf", ReadFile(text::FontLibrary::FindFile("DejaVuSans.ttf"))},
        {AssetPackKind::Template, "badge", "badge.json", BADGE},
        {AssetPackKind::Text, "credits", "credits.txt", "made here"},
    };
}

// The pack file with a manifest edited after writing.
std::string WithManifest(const std::string& pack, const std::function<void(nlohmann::json&)>& edit) {
    // A pack is the magic text, a four-byte length, the manifest as JSON, and then the files. The
    // length stands right behind the magic, high byte first: bytes 0, 0, 1, 44 mean 1 * 256 + 44 =
    // 300.
    const std::size_t start = AssetPackFormat::MAGIC.size() + 4;
    std::size_t length = 0;
    for (std::size_t i = AssetPackFormat::MAGIC.size(); i < start; ++i) {
        // Without the cast to unsigned char, a byte of 0x80 or more could be negative where char
        // is signed, and its extended sign bits would overwrite the higher bytes of the length.
        length = (length << 8) | static_cast<unsigned char>(pack[i]);
    }
    nlohmann::json manifest = nlohmann::json::parse(pack.substr(start, length));
    edit(manifest);
    const std::string text = manifest.dump();
    std::string out(AssetPackFormat::MAGIC);
    // An edit usually changes the manifest's size, so the length is written anew, high byte first.
    // The file bytes behind it are copied unchanged, and digests in the manifest stay as they were
    // unless the edit touched them.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((text.size() >> shift) & 0xFF);
    return out + text + pack.substr(start + length);
}

class AssetPackTest : public corvalin::testing::EngineTest {
protected:
    // Verifies, loads and returns the assets in manifest order, so callers can index the result.
    // The digest is taken from the same bytes and therefore matches; a refused pack would throw
    // here.
    std::vector<std::shared_ptr<Asset>> LoadAll(const std::string& bytes) {
        auto pack = std::make_shared<AssetPack>(AssetPackFormat::Verify(bytes, AssetPackFormat::Sha256Hex(bytes)));
        auto operation = pack->LoadAllAssetsAsync();
        EXPECT_FALSE(operation->isDone());
        // The pictures decode on the pool: give it real time between frames.
        for (int i = 0; i < 2000 && !operation->isDone(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(operation->isDone());
        EXPECT_EQ(operation->error(), "");
        return operation->allAssets();
    }
};

TEST_F(AssetPackTest, ASamplePackLoadsEveryAssetInManifestOrder) {
    const auto assets = LoadAll(AssetPackFormat::Write("demo", SampleSources()));
    ASSERT_EQ(assets.size(), 5u);
    auto texture = std::dynamic_pointer_cast<Texture2D>(assets[0]);
    auto sprite = std::dynamic_pointer_cast<Sprite>(assets[1]);
    ASSERT_TRUE(texture && sprite);
    EXPECT_EQ(texture->name(), "logo");
    EXPECT_EQ(sprite->name(), "logo");
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(sprite->texture(), texture);  // one picture, one texture
    // The sprite covers its own rectangle, 2 wide, out of the 4 wide texture that it shares with
    // the first asset.
    EXPECT_EQ(sprite->rect().width, 2.0f);
    auto font = std::dynamic_pointer_cast<FontAsset>(assets[2]);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->font()->HasGlyph(U'A'));
    EXPECT_TRUE(std::dynamic_pointer_cast<ObjectTemplate>(assets[3]));
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(assets[4])->text(), "made here");
}

TEST_F(AssetPackTest, ATemplateCopyIsBuiltWithThePacksAssetsAndAMissingSlotForUnknownTypes) {
    // The builder has to be registered before LoadScene, which runs it to create the Holder object
    // looked up below.
    SceneManager::RegisterSceneBuilder("Platform", [](Scene&) { GameObject::Create("Holder"); });
    SceneManager::LoadScene("Platform");
    const auto assets = LoadAll(AssetPackFormat::Write("demo", SampleSources()));
    auto badge = std::dynamic_pointer_cast<ObjectTemplate>(assets[3]);
    GameObject* holder = GameObject::Find("Holder");
    GameObject* copy = badge->Instantiate(holder->transform());
    EXPECT_EQ(copy->name(), "Badge(Clone)");
    EXPECT_EQ(copy->parent(), holder);
    EXPECT_TRUE(copy->activeInHierarchy());
    ASSERT_EQ(copy->childCount(), 3u);
    auto* image = copy->GetChild(0)->GetComponent<ui::Image>();
    ASSERT_NE(image, nullptr);
    // Comparing pointers shows that the name "logo" was resolved among sprites, although a texture
    // in the pack has the same name.
    EXPECT_EQ(image->sprite(), assets[1]);
    EXPECT_EQ(image->color().g, 0.0f);
    GameObject* label = copy->GetChild(1);
    EXPECT_FALSE(label->activeSelf());
    auto* text = label->GetComponent<ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hi");
    EXPECT_EQ(text->font(), std::dynamic_pointer_cast<FontAsset>(assets[2])->font());
    auto* missing = copy->GetChild(2)->GetComponent<MissingComponent>();
    // An unknown type does not fail the template. A placeholder takes its slot and keeps the type
    // name, so the gap can still be identified.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->typeName(), "corvalin.NotInThisBuild");
}

// Every check refuses the pack before anything is made from it.
TEST_F(AssetPackTest, APackThatFailsACheckIsRefused) {
    const std::string good = AssetPackFormat::Write("demo", SampleSources());
    // Edits the sources and writes a whole new pack, so sizes and digests fit the changed content.
    // The refusal must then come from a check of the content itself.
    auto sources = [](const std::function<void(std::vector<Source>&)>& edit) {
        std::vector<Source> list = SampleSources();
        edit(list);
        return AssetPackFormat::Write("demo", list);
    };
    // Edits one manifest entry of the intact pack and leaves the file bytes alone, so the manifest
    // is the part at fault.
    auto entry = [&](std::size_t index, const std::function<void(nlohmann::json&)>& edit) {
        return WithManifest(good, [&](nlohmann::json& m) { edit(m["assets"][index]); });
    };
    std::string flipped = good;
    // The text "made here" is the last file, so the third byte from the end is an 'e', which
    // becomes 'E'. Size and layout stay valid, and the digest alone can reveal the change.
    flipped[flipped.size() - 3] ^= 0x20;  // in the text file
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
        AssetPackLimits limits = {};
    };
    AssetPackLimits small;
    // The sample picture is 4 wide, so a bound of 3 refuses a pack that passes under the default
    // limits.
    small.maxImageSide = 3;
    // Each reason is a piece of the expected message, so a pack refused by the wrong check also
    // fails the test. For example, the sprite rectangle starts at 3 and is 2 wide, so it reaches 5
    // in a picture 4 wide; the size 100 is claimed for a last file of 9 bytes.
    const std::vector<Case> cases = {
        {"not a pack", "GIF89a not a pack at all", "not an asset pack"},
        {"a file changed after its digest was taken", flipped, "text credits: the file's digest does not match"},
        {"a file name that leaves the pack", entry(4, [](auto& e) { e["file"] = "../credits.txt"; }), "not a plain segment"},
        {"a file name with a folder", entry(4, [](auto& e) { e["file"] = "texts/credits.txt"; }), "not a plain segment"},
        {"an asset name that is not plain", entry(4, [](auto& e) { e["name"] = "credits\n"; }), "not a plain segment"},
        {"a size past the end", entry(4, [](auto& e) { e["size"] = 100; }), "runs past the end"},
        {"bytes after the last file", good + "x", "bytes follow the last file"},
        {"one file listed with two digests",
         entry(1, [](auto& e) { e["sha256"] = std::string(64, '0'); }), "listed with another size or digest"},
        {"a name twice in one kind", sources([](auto& l) { l[4].kind = AssetPackKind::Texture; l[4].name = "logo";
                                                           l[4].file = "logo.png"; l[4].bytes = l[0].bytes; }),
         "texture logo is listed twice"},
        {"a picture that is no PNG or JPEG", sources([](auto& l) { l[0].bytes = l[1].bytes = Picture("palette_3x2.gif"); }),
         "not a PNG or JPEG picture"},
        {"a picture over the size bound", good, "the picture's size is out of bounds", small},
        {"a sprite rectangle outside its picture", entry(1, [](auto& e) { e["rect"] = {3, 0, 2, 3}; }), "the rectangle leaves the picture"},
        {"a font without a font signature", sources([](auto& l) { l[2].bytes = "just some text, not a font"; }), "not a TrueType or OpenType font"},
        {"a template naming an asset the pack has not", sources([](auto& l) { l[3].bytes = R"({"name": "B",
            "components": [{"type": "Image", "sprite": "nothing"}]})"; }),
         "\"sprite\" names no sprite of the pack"},
        {"a template that is not JSON", sources([](auto& l) { l[3].bytes = "{"; }), "template badge: not JSON"},
        {"a manifest whose format is a text", WithManifest(good, [](auto& m) { m["format"] = "1"; }), "unknown pack format"},
        {"an unknown kind", entry(4, [](auto& e) { e["kind"] = "script"; }), "unknown asset kind"},
        {"a manifest nested past the bound", entry(4, [](auto& e) {
             nlohmann::json nested = nlohmann::json::array();
             // Each pass puts the array inside another one, which gives 200 levels around the
             // empty array in the middle.
             for (int i = 0; i < 200; ++i) nested = nlohmann::json::array({nested});
             e["note"] = nested; }), "nested too deep"},
        {"a template nested past the bound", sources([](auto& l) {
             // The 300 brackets in "note" are text inside a string and never close, so they must
             // not count as nesting. The 200 under "x" are real nesting and are what has to be
             // refused.
             l[3].bytes = R"({"name": "B", "note": ")" + std::string(300, '[') + R"(", "x": )" + std::string(200, '[') +
                          std::string(200, ']') + "}"; }), "template badge: not JSON or nested too deep"},
    };
    // The unedited pack must pass first; otherwise the refusals below could have a cause other
    // than the edit.
    EXPECT_NO_THROW(AssetPackFormat::Verify(good, AssetPackFormat::Sha256Hex(good)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            AssetPackFormat::Verify(c.bytes, "", c.limits);
            // Reached when Verify did not throw. ADD_FAILURE records that and lets the loop go on
            // to the remaining cases.
            ADD_FAILURE() << "taken";
        } catch (const FormatException& e) {
            EXPECT_NE(e.Message().find(c.reason), std::string::npos) << e.Message();
        }
    }
    try {
        // The pack itself is intact and the expected digest belongs to other bytes, so the
        // comparison over the whole pack is what must refuse it.
        AssetPackFormat::Verify(good, AssetPackFormat::Sha256Hex(good + "other"));
        ADD_FAILURE() << "a pack of another digest was taken";
    } catch (const FormatException& e) {
        EXPECT_EQ(e.Message(), "asset pack refused: the pack's digest is not the one expected");
    }
}

TEST_F(AssetPackTest, DeepTemplatesAreRefused) {
    std::string deep = R"({"name": "leaf"})";
    // Each pass wraps the template in a new parent, so 40 passes give 41 objects one below the
    // other. In JSON a parent adds an object and an array, which makes 81 levels.
    for (int i = 0; i < 40; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    std::vector<Source> list = {{AssetPackKind::Template, "deep", "deep.json", deep}};
    EXPECT_THROW(AssetPackFormat::Verify(AssetPackFormat::Write("deep", list), ""), FormatException);
}

}  // namespace
}  // namespace engine
