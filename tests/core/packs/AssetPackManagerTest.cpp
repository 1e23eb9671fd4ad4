/*
 * Checks how asset packs are fetched from a shared local server, verified and sorted into crates,
 * and how projectors hand the loaded assets to components. The base fixture builds the demo pack,
 * then points the global content address and pack list at the local server; both are put back
 * afterwards. Loads return promises, which Settle drives by running frames until they end, giving
 * back the failure text or an empty string. Crates() is null until a first complete load, and a
 * failed load must leave it as it was. The projector tests add a scene and rely on a load having
 * settled before the object is enabled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/async/AsyncManager.h"
#include "core/config/ServiceAddresses.h"
#include "core/packs/AssetPackList.h"
#include "core/packs/AssetPackManager.h"
#include "core/packs/ImageSpriteAssetPackProjector.h"
#include "core/packs/LabelFontAssetPackProjector.h"
#include "core/packs/RawImageTextureAssetPackProjector.h"
#include "core/packs/TemplateAssetPackProjector.h"
#include "devservices/AssetPackService.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/pack/AssetPackFormat.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/NetTestSupport.h"

namespace corvalin {
namespace {

// Path of the packs as the server sees it. Scripted replies are matched on it, so it has to agree
// with the address the manager builds from StaticContentBase.
const std::string PACK_PATH = "/static/apps/asset-bundles/";

class AssetPackManagerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        // The server is shared between tests, so replies and recorded requests of an earlier one
        // are dropped here. The check on requested paths depends on that.
        auto& server = testsupport::SharedDevServer();
        server.ClearScriptedReplies();
        server.ClearRequests();
        // Both globals are saved before they are overwritten, as TearDown restores them from these
        // copies.
        _previousBase = ServiceAddresses::StaticContentBase;
        _previousList = AssetPackList::Packs;
        ServiceAddresses::StaticContentBase = server.staticBaseUrl();
        demoPack = *devservices::AssetPackService::BuildPack(server.fixtures(), "demo");
        // Both names carry the digest of the same bytes. The server has "demo" among its fixtures,
        // while "other" is listed but answered with 404 unless a test scripts a reply for it.
        AssetPackList::Packs = {{"demo", engine::AssetPackFormat::Sha256Hex(demoPack)},
                                {"other", engine::AssetPackFormat::Sha256Hex(demoPack)}};
    }
    void TearDown() override {
        ServiceAddresses::StaticContentBase = _previousBase;
        AssetPackList::Packs = _previousList;
        testsupport::SharedDevServer().ClearScriptedReplies();
        EngineTest::TearDown();
    }

    // Runs frames until the promise settles; the failure text when it rejected, "" when it resolved.
    template <typename T>
    static std::string Settle(const engine::Promise<T>& promise) {
        // Up to 3000 frames with a pause of 1 ms after a frame that leaves the promise pending: at
        // least 3 seconds of real time for a transfer, and then a failed expectation instead of an
        // endless wait.
        for (int i = 0; i < 3000 && promise.IsPending(); ++i) {
            Frames(1);
            if (promise.IsPending()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(promise.IsPending());
        std::string failure;
        // The promise is settled by now and the handler is relied on to run inside this call,
        // since it fills a local that is returned right after.
        promise.Catch([&](const std::exception_ptr& e) { failure = engine::Message(e); });
        return failure;
    }

    // Scripts the answer for one pack name in place of the server's own. With dropConnection the
    // request ends without a usable response, which stands for an unreachable pack.
    void Serve(const std::string& name, std::string body, bool dropConnection = false) {
        devservices::ScriptedReply reply;
        reply.body = std::move(body);
        reply.contentType = "application/octet-stream";
        reply.dropConnection = dropConnection;
        testsupport::SharedDevServer().ScriptReply("GET", PACK_PATH + name, std::move(reply));
    }

    // The complete bytes of the pack, from which the listed digests and the tampered variant are
    // made.
    std::string demoPack;

private:
    std::string _previousBase;
    std::vector<AssetPackList::Entry> _previousList;
};

TEST_F(AssetPackManagerTest, TheSamplePackFillsTheMapsByKind) {
    EXPECT_EQ(AssetPackManager::Crates(), nullptr);
    EXPECT_EQ(Settle(AssetPackManager::LoadAllCrates({"demo"})), "");
    const AssetPackManager::CrateMap* crates = AssetPackManager::Crates();
    ASSERT_NE(crates, nullptr);
    ASSERT_EQ(crates->size(), 1u);
    const AssetPackCrate& demo = *crates->at("demo");
    EXPECT_EQ(demo.BundleName, "demo");
    ASSERT_EQ(demo.Sprites.count("logo"), 1u);
    ASSERT_EQ(demo.Textures.count("logo"), 1u);
    // Sprites and textures are kept in separate maps, so one name can stand in both. The casts to
    // the common base let pointers of two types be compared: they are different assets, though the
    // sprite draws from that very texture.
    EXPECT_NE(static_cast<engine::Asset*>(demo.Sprites.at("logo").get()),
              static_cast<engine::Asset*>(demo.Textures.at("logo").get()));
    EXPECT_EQ(demo.Sprites.at("logo")->texture(), demo.Textures.at("logo"));
    EXPECT_EQ(demo.FontAssets.count("body"), 1u);
    EXPECT_EQ(demo.Templates.count("badge"), 1u);
    EXPECT_EQ(demo.Others.count("credits"), 1u);
    // One sprite, one texture, one font, one template and one other file make 5.
    EXPECT_EQ(demo.assetCount(), 5u);
}

// Each failure rejects with its text and leaves the crates of the last complete load.
TEST_F(AssetPackManagerTest, AFailedPackRejectsAndKeepsTheOldCrates) {
    ASSERT_EQ(Settle(AssetPackManager::LoadAllCrates({"demo"})), "");
    // The address of the map is compared after each failure, so even an equal map built anew would
    // be noticed.
    const AssetPackManager::CrateMap* before = AssetPackManager::Crates();
    std::string tampered = demoPack;
    tampered[tampered.size() - 5] ^= 0x01;  // inside the last file; the whole pack's digest changes too

    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::vector<std::string> names;
        std::string failure;
    };
    // The cases share one pack list and their changes to it stay, so the order matters: the two
    // cases that load "demo" together with "other" come before the one that spoils the digest of
    // "demo". The digest of 64 letters "a" has the right length and differs from the pack's own.
    const std::vector<Case> cases = {
        {"one pack unreachable",
         [&] { Serve("other", demoPack, true); },
         {"demo", "other"}, AssetPackManager::SYSTEM_FAILURE},
        {"one pack not found", [] {}, {"demo", "other"},
         "There is a problem occured while downloading of asset bundle. Response code is 404"},
        {"a file changed in the pack, the list's digest taken from the changed pack",
         [&] {
             // The list is made to agree with the changed bytes, so the digest of the whole pack
             // matches and the rejection has to come from the check of the files inside it.
             AssetPackList::Packs[1].sha256 = engine::AssetPackFormat::Sha256Hex(tampered);
             Serve("other", tampered);
         },
         {"other"}, AssetPackManager::SYSTEM_FAILURE},
        {"a pack of another digest than the list's",
         [&] { AssetPackList::Packs[0].sha256 = std::string(64, 'a'); }, {"demo"}, AssetPackManager::SYSTEM_FAILURE},
        {"a pack not on the list", [] {}, {"unlisted"}, AssetPackManager::SYSTEM_FAILURE},
        {"a listed name that is no plain segment",
         [] { AssetPackList::Packs.push_back({"../config", std::string(64, 'a')}); }, {"../config"},
         AssetPackManager::SYSTEM_FAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the dropped connection scripted by the first case would also answer the
        // second, which expects a plain 404.
        testsupport::SharedDevServer().ClearScriptedReplies();
        c.arrange();
        EXPECT_EQ(Settle(AssetPackManager::LoadAllCrates(c.names)), c.failure);
        EXPECT_EQ(AssetPackManager::Crates(), before);
    }
    // Nothing was asked of the server for the names that are not on the list.
    for (const auto& request : testsupport::SharedDevServer().requests()) {
        EXPECT_EQ(request.path.find("unlisted"), std::string::npos);
        // The bare word is searched for, because the dots of "../config" can be resolved away
        // before a request is recorded.
        EXPECT_EQ(request.path.find("config"), std::string::npos);
    }
}

TEST_F(AssetPackManagerTest, AnUnreachableHostIsASystemLevelFailure) {
    // Nothing listens on this port, so there is no response code to report and the general failure
    // text is expected instead of the 404 one.
    ServiceAddresses::StaticContentBase = "http://127.0.0.1:" + std::to_string(testsupport::UnusedPort()) + "/static/";
    engine::Promise<std::shared_ptr<AssetPackCrate>> load = AssetPackManager::LoadCrate("demo");
    EXPECT_EQ(Settle(load), AssetPackManager::SYSTEM_FAILURE);
    EXPECT_EQ(AssetPackManager::Crates(), nullptr);
}

class AssetPackProjectorTest : public AssetPackManagerTest {
protected:
    void SetUp() override {
        AssetPackManagerTest::SetUp();
        // The scene's builder adds nothing, so the objects in it are the ones the test makes.
        engine::SceneManager::RegisterSceneBuilder("Platform", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Platform");
    }

    // An inactive object with a receiver and its projector.
    template <typename Projector, typename Receiver>
    std::pair<Projector*, Receiver*> Make(const std::string& assetName) {
        engine::GameObject* object = engine::GameObject::Create("Projected");
        // A projector binds on its first enable. Keeping the object off while the parts are added
        // lets the test choose that moment, before or after a load.
        object->SetActive(false);
        auto* receiver = object->AddComponent<Receiver>();
        auto* projector = object->AddComponent<Projector>(receiver, "demo", assetName);
        return {projector, receiver};
    }
    // Enables twice, so a projector that bound on every enable would show it, for instance by a
    // second child under the template holder.
    static void Cycle(engine::Component* c) {
        c->gameObject()->SetActive(true);
        c->gameObject()->SetActive(false);
        c->gameObject()->SetActive(true);
    }
};

TEST_F(AssetPackProjectorTest, EachProjectorBindsOnceOnItsFirstEnable) {
    ASSERT_EQ(Settle(AssetPackManager::LoadAllCrates({"demo"})), "");
    const AssetPackCrate& demo = *AssetPackManager::Crates()->at("demo");

    auto [spriteProjector, image] = Make<ImageSpriteAssetPackProjector, engine::ui::Image>("logo");
    spriteProjector->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite(), demo.Sprites.at("logo"));
    // Cleared by hand: a second binding would bring the sprite back and be seen.
    image->SetSprite(nullptr);
    spriteProjector->gameObject()->SetActive(false);
    spriteProjector->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite(), nullptr);  // not bound again

    auto [textureProjector, raw] = Make<RawImageTextureAssetPackProjector, engine::ui::RawImage>("logo");
    Cycle(textureProjector);
    EXPECT_EQ(raw->texture(), demo.Textures.at("logo"));

    auto [fontProjector, label] = Make<LabelFontAssetPackProjector, engine::ui::Text>("body");
    Cycle(fontProjector);
    // The pack holds a font asset, while the label takes the font inside it.
    EXPECT_EQ(label->font(), demo.FontAssets.at("body")->font());

    auto [templateProjector, holder] = Make<TemplateAssetPackProjector, TemplateHolder>("badge");
    Cycle(templateProjector);
    // Two enables have passed, so a single child proves a single instantiation.
    ASSERT_EQ(holder->transform()->childCount(), 1u);
    EXPECT_EQ(holder->transform()->GetChild(0)->gameObject()->name(), "Badge(Clone)");
}

TEST_F(AssetPackProjectorTest, AProjectorBindsNothingBeforeALoadOrForANameThePackHasNot) {
    auto [early, image] = Make<ImageSpriteAssetPackProjector, engine::ui::Image>("logo");
    early->gameObject()->SetActive(true);
    // The first enable counts as the initialisation even though no crates were there. That is why
    // the load that follows changes nothing for this projector.
    EXPECT_TRUE(early->isInit());
    ASSERT_EQ(Settle(AssetPackManager::LoadAllCrates({"demo"})), "");
    early->gameObject()->SetActive(false);
    early->gameObject()->SetActive(true);
    EXPECT_EQ(image->sprite(), nullptr);  // it does not follow later loads

    auto [unknown, other] = Make<ImageSpriteAssetPackProjector, engine::ui::Image>("no-such-sprite");
    unknown->gameObject()->SetActive(true);
    EXPECT_EQ(other->sprite(), nullptr);
    // A sprite asked for by the name of a font of the pack: the sprite map has no such entry.
    auto [wrongKind, third] = Make<ImageSpriteAssetPackProjector, engine::ui::Image>("body");
    wrongKind->gameObject()->SetActive(true);
    EXPECT_EQ(third->sprite(), nullptr);
}

}  // namespace
}  // namespace corvalin
