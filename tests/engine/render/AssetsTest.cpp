/*
 * Exercises render assets and the components that hold them: when their memory is freed, how
 * materials and meshes store, copy and refuse data, and what waits for a frame. Tests hold assets
 * by shared pointer and watch them by weak pointer, while renderers and mesh filters keep them in
 * use from the scene. Texture::currentTextureMemory() is a running total, so tests compare it with
 * a value read at their start. Unloading, Object::Destroy and plugin events take effect when
 * Frames runs a frame. Refused meshes and sprites are counted through the fixture's logLines.
 */
#include <gtest/gtest.h>

#include "engine/kernel/GameObject.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Transform.h"
#include "engine/render/AssetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ExternalTexture.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AssetsTest : public corvalin::testing::EngineTest {};

// A 2 x 2 square in the plane z = 0, centred on the origin. The index order matters to the normals
// test: the edges (0, 2, 0) and (2, 2, 0) of the first triangle have the cross product (0, 0, -4),
// which points to -z.
std::shared_ptr<Mesh> Quad() {
    auto mesh = Mesh::Create();
    mesh->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST_F(AssetsTest, UnloadUnusedAssetsFreesWhatNothingReferencesAtTheNextFrame) {
    std::size_t before = Texture::currentTextureMemory();
    auto kept = Texture2D::Create(64, 64, TextureFormat::RGBA32, false);
    Texture2D::Create(128, 128, TextureFormat::RGBA32, false);  // dropped by its maker at once
    // Weak pointers let the test see whether an asset is still alive without being a reason for it
    // to stay alive.
    std::weak_ptr<Texture2D> viaMaterial;
    {
        // A texture held only by an unused material goes with the material.
        auto texture = Texture2D::Create(32, 32, TextureFormat::R8, false);
        viaMaterial = texture;
        Material::Create(Shader::Find("Unlit/Texture"))->SetMainTexture(texture);
    }
    // A texture on the material of a live renderer stays, as does the renderer's mesh.
    auto onScreen = Texture2D::Create(16, 16, TextureFormat::RGB24, false);
    GameObject* screen = GameObject::Create("screen");
    auto material = Material::Create(Shader::Find("Unlit/Texture"));
    material->SetMainTexture(onScreen);
    screen->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The strong pointer returned by Quad() is gone at the end of this statement. The lock on the
    // next line works because an asset that nothing references still lives until an unload.
    std::weak_ptr<Mesh> mesh = Quad();
    screen->AddComponent<MeshFilter>()->SetSharedMesh(mesh.lock());
    // Dropping the local pointers here and below leaves the renderer as the sole path to the
    // material, and the material as the sole path to the texture.
    material.reset();
    std::weak_ptr<Texture2D> weakOnScreen = onScreen;
    onScreen.reset();

    // The sum is 16384 + 65536 + 1024 + 768 bytes: the texture dropped at once and the one in the
    // unused material still count.
    EXPECT_EQ(before + 64 * 64 * 4 + 128 * 128 * 4 + 32 * 32 + 16 * 16 * 3, Texture::currentTextureMemory());
    // The call just schedules the work and hands back an operation, which reports done once the
    // frame has carried it out.
    std::shared_ptr<AsyncOperation> unload = Resources::UnloadUnusedAssets();
    EXPECT_FALSE(unload->isDone());
    EXPECT_TRUE(viaMaterial.lock());  // nothing happens before the frame
    Frames(1);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(viaMaterial.lock());
    EXPECT_TRUE(weakOnScreen.lock());
    EXPECT_TRUE(mesh.lock());
    // The 128 x 128 and 32 x 32 textures are gone. What stays is the one held by the local pointer
    // and the one reached through the live renderer.
    EXPECT_EQ(before + 64 * 64 * 4 + 16 * 16 * 3, Texture::currentTextureMemory());

    // Destroying the screen and unloading in the same frame: the destroy happens at the end of that
    // frame, the unload at the start of the next, so the screen's material, texture and mesh go.
    struct Cleaner : Component {
        GameObject* screen;
        explicit Cleaner(GameObject* s) : screen(s) {}
        void Update() override {
            Object::Destroy(screen);
            Resources::UnloadUnusedAssets();
            // Disabling itself keeps Update from running again in the second frame, when the
            // screen it points to has been destroyed.
            SetEnabled(false);
        }
    };
    GameObject::Create("cleaner")->AddComponent<Cleaner>(screen);
    Frames(1);
    EXPECT_TRUE(weakOnScreen.lock());
    Frames(1);
    EXPECT_FALSE(weakOnScreen.lock());
    EXPECT_FALSE(mesh.lock());
    EXPECT_EQ(before + 64 * 64 * 4, Texture::currentTextureMemory());
    // The local shared pointer alone was enough to carry this texture through both unloads.
    EXPECT_EQ(64, kept->width());
}

TEST_F(AssetsTest, DestroyFreesATextureAtOnceForEveryHolder) {
    std::size_t before = Texture::currentTextureMemory();
    auto texture = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
    auto holder = texture;
    // Destroying releases the texture's storage but not the C++ object, which the two shared
    // pointers still own. Calls through a holder therefore remain valid and have to answer for a
    // dead texture.
    Object::DestroyImmediate(texture.get());
    EXPECT_FALSE(holder->IsAlive());
    EXPECT_EQ(before, Texture::currentTextureMemory());
    // The two calls fail differently on a destroyed texture: LoadImage returns false, while
    // reading pixels throws.
    EXPECT_FALSE(holder->LoadImage({}));
    EXPECT_ANY_THROW(holder->GetPixels32());

    auto deferred = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
    Object::Destroy(deferred.get());
    // Unlike the immediate form, Destroy leaves the texture alive until the frame has run.
    EXPECT_TRUE(deferred->IsAlive());
    Frames(1);
    EXPECT_FALSE(deferred->IsAlive());
    EXPECT_EQ(before, Texture::currentTextureMemory());
}

TEST_F(AssetsTest, RenderAndExternalTexturesAccountTheirOwnStorageOnly) {
    std::size_t before = Texture::currentTextureMemory();
    auto target = RenderTexture::Create(256, 128, 24, RenderTextureFormat::ARGB32);
    EXPECT_TRUE(target->IsCreated());
    // Each pixel takes 4 bytes of colour and 3 bytes for the 24-bit depth buffer, so 256 x 128 x 7
    // = 229376 bytes.
    EXPECT_EQ(before + 256u * 128u * (4u + 3u), Texture::currentTextureMemory());
    target->Release();
    EXPECT_EQ(before, Texture::currentTextureMemory());
    auto external = ExternalTexture::Create(1920, 1080, TextureFormat::RGBA32, false, false, 17);
    // An external texture wraps a handle to storage made elsewhere, so even 1920 x 1080 adds
    // nothing to the total.
    EXPECT_EQ(before, Texture::currentTextureMemory());
    EXPECT_EQ(17, external->nativeTexture());
    external->UpdateExternalTexture(42);
    EXPECT_EQ(42, external->nativeTexture());
    // Counts the one update; supplying the first handle at creation is not an update.
    EXPECT_EQ(1, external->updateCount());
    EXPECT_EQ(1920, external->width());
}

TEST_F(AssetsTest, MaterialKeepsPropertiesByIdAndCopiesThem) {
    auto material = Material::Create(Shader::Find("Custom/Sphere"));
    EXPECT_EQ(2000, material->renderQueue());
    EXPECT_EQ(Shader::PropertyToID("_Alpha"), Shader::PropertyToID("_Alpha"));
    EXPECT_NE(Shader::PropertyToID("_Alpha"), Shader::PropertyToID("_Beta"));
    EXPECT_FALSE(material->HasProperty("_Alpha"));
    // Reading a property that was not set gives 0 instead of failing, so callers who need to tell
    // the two apart must ask HasProperty.
    EXPECT_EQ(0.0f, material->GetFloat("_Alpha"));
    material->SetFloat(Shader::PropertyToID("_Alpha"), 0.25f);
    material->SetInt("_Eye", 2);
    // Without a name this writes the _Color property, which is read back below both as a colour
    // and as a vector.
    material->SetColor(Color(1, 0, 0, 0.5f));
    material->SetVector("_Offsets", {1, 2, 3, 4});
    material->SetMatrix("_Turn", Matrix4x4::identity());
    auto texture = Texture2D::Create(4, 4);
    material->SetMainTexture(texture);
    material->SetMainTextureScale({1, 0.5f});
    material->SetMainTextureOffset({0, 0.5f});
    material->SetRenderQueue(3000);

    auto copy = Material::Create(*material);
    // Changing the original after the copy shows that the copy has its own values: it still reads
    // 0.25.
    material->SetFloat("_Alpha", 1.0f);
    EXPECT_EQ(0.25f, copy->GetFloat("_Alpha"));
    EXPECT_EQ(2, copy->GetInt("_Eye"));
    EXPECT_EQ(Color(1, 0, 0, 0.5f), copy->color());
    EXPECT_EQ(Vector4(1, 0, 0, 0.5f), copy->GetVector("_Color"));
    EXPECT_EQ(Vector4(1, 2, 3, 4), copy->GetVector("_Offsets"));
    EXPECT_TRUE(copy->GetMatrix("_Turn").isIdentity());
    // The texture is shared by pointer, not duplicated, so both materials show the same image.
    EXPECT_EQ(texture, copy->mainTexture());
    EXPECT_EQ(Vector2(1, 0.5f), copy->mainTextureScale());
    EXPECT_EQ(Vector2(0, 0.5f), copy->mainTextureOffset());
    // A texture property without a stored scale reads as (1, 1), which leaves its coordinates
    // unchanged.
    EXPECT_EQ(Vector2(1, 1), copy->GetTextureScale("_Other"));
    EXPECT_EQ(3000, copy->renderQueue());
    EXPECT_EQ("Custom/Sphere", copy->shader()->name());
    EXPECT_TRUE(copy->HasProperty("_Turn"));
}

TEST_F(AssetsTest, RendererGivesOutItsOwnMaterialCopyOnce) {
    auto shared = Material::Create(Shader::Find("Unlit/Texture"));
    shared->SetName("Screen");
    GameObject* left = GameObject::Create("left");
    GameObject* right = GameObject::Create("right");
    auto* leftRenderer = left->AddComponent<MeshRenderer>();
    auto* rightRenderer = right->AddComponent<MeshRenderer>();
    leftRenderer->SetSharedMaterial(shared);
    rightRenderer->SetSharedMaterial(shared);

    // The first call to material() copies the shared material and puts the copy in the renderer's
    // slot, so later calls and sharedMaterial() return that same copy.
    auto own = leftRenderer->material();
    EXPECT_NE(shared, own);
    EXPECT_EQ(own, leftRenderer->material());
    EXPECT_EQ(own, leftRenderer->sharedMaterial());
    EXPECT_EQ("Screen (Instance)", own->name());
    own->SetFloat("_Alpha", 0.5f);
    // The right renderer still holds the original, where _Alpha was not set, so it reads 0.
    EXPECT_EQ(0.0f, rightRenderer->sharedMaterial()->GetFloat("_Alpha"));

    // A copied object shares the original's material until it asks for its own.
    GameObject* clone = GameObject::Instantiate(left);
    auto* cloneRenderer = clone->GetComponent<MeshRenderer>();
    EXPECT_EQ(own, cloneRenderer->sharedMaterial());
    // The clone holds the same pointer but does not count as its owner, so asking for its own
    // material makes another copy.
    EXPECT_NE(own, cloneRenderer->material());

    auto given = Material::Create(Shader::Find("Unlit/Color"));
    rightRenderer->SetMaterial(given);
    // A material passed to SetMaterial counts as the renderer's own, so no copy is made and the
    // same pointer comes back.
    EXPECT_EQ(given, rightRenderer->material());
}

TEST_F(AssetsTest, MeshRecalculatesNormalsAndBoundsAndRefusesBadTriangles) {
    auto mesh = Quad();
    EXPECT_EQ(Vector3::zero(), mesh->bounds().center);
    EXPECT_EQ(Vector3(2, 2, 0), mesh->bounds().size());
    mesh->RecalculateNormals();
    ASSERT_EQ(4u, mesh->normals().size());
    // Clockwise as seen from -z: the front faces -z.
    for (const Vector3& n : mesh->normals()) EXPECT_EQ(Vector3::back(), n);

    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 2, 3}, 1);
    EXPECT_EQ(2, mesh->subMeshCount());
    // The full index list is the submeshes joined in order: six indices of the first, then three
    // of the second.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3, 0, 2, 3}), mesh->triangles());

    // Four refused edits, each logging one line and leaving the mesh as it was: index 7 with 4
    // vertices, two indices that form no triangle, one uv for 4 vertices, and a single vertex
    // where the triangles still point at index 3.
    mesh->SetTriangles({0, 1, 7}, 0);
    mesh->SetTriangles({0, 1}, 0);
    mesh->SetUV({{0, 0}});
    mesh->SetVertices({{0, 0, 0}});
    EXPECT_EQ(4u, logLines.size());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3}), mesh->GetTriangles(0));
    EXPECT_EQ(4, mesh->vertexCount());
    EXPECT_EQ(4u, mesh->uv().size());

    // World bounds follow the renderer's transform.
    GameObject* object = GameObject::Create("quad");
    object->transform()->SetPosition({0, 0, 5});
    object->transform()->SetLocalScale({3, 1, 1});
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    Bounds world = object->AddComponent<MeshRenderer>()->bounds();
    EXPECT_EQ(Vector3(0, 0, 5), world.center);
    // The 2 x 2 x 0 local bounds scaled by (3, 1, 1) give 6 x 2 x 0, and the centre moves with the
    // position.
    EXPECT_EQ(Vector3(6, 2, 0), world.size());
}

TEST_F(AssetsTest, SpriteCutsARectFromItsTexture) {
    auto texture = Texture2D::Create(64, 32);
    // The pivot is given as a fraction of the rect and kept in pixels: 0.5 of 64 x 32 is (32, 16).
    // At 32 pixels per unit the sprite measures 64 / 32 = 2 by 32 / 32 = 1.
    auto sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 32);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(texture, sprite->texture());
    EXPECT_EQ(Vector2(32, 16), sprite->pivot());
    EXPECT_EQ(Vector3(2, 1, 0), sprite->bounds().size());
    EXPECT_EQ(Vector3::zero(), sprite->bounds().center);
    // This rect would end at x = 32 + 64 = 96, past the 64-pixel width. It and the null texture
    // each give a null sprite and one log line.
    EXPECT_FALSE(Sprite::Create(texture, Rect(32, 0, 64, 32), {0, 0}));
    EXPECT_FALSE(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0, 0}));
    EXPECT_EQ(2u, logLines.size());
}

TEST_F(AssetsTest, CamerasAndSkybox) {
    EXPECT_EQ(nullptr, Camera::main());
    GameObject* left = GameObject::Create("left eye");
    auto* leftCamera = left->AddComponent<Camera>();
    leftCamera->SetStereoTargetEye(StereoTargetEyeMask::Left);
    GameObject* right = GameObject::Create("right eye");
    right->SetTag("MainCamera");
    auto* rightCamera = right->AddComponent<Camera>();
    // The left camera came first but has no tag; the MainCamera tag decides which one is returned.
    EXPECT_EQ(rightCamera, Camera::main());
    EXPECT_EQ(60.0f, rightCamera->fieldOfView());
    EXPECT_EQ(-1, rightCamera->cullingMask());
    // Disabling the tagged camera takes it out of both lookups, so there is no main camera and
    // just the left one is listed.
    rightCamera->SetEnabled(false);
    EXPECT_EQ(nullptr, Camera::main());
    EXPECT_EQ(1u, Camera::allCameras().size());

    auto sky = Material::Create(Shader::Find("Skybox/Panoramic"));
    RenderSettings::SetSkybox(sky);
    EXPECT_EQ(sky, RenderSettings::skybox());
    // The reset clears the global skybox and the camera list; the local material pointer is
    // unaffected.
    Runtime::Reset();
    EXPECT_EQ(nullptr, RenderSettings::skybox());
    EXPECT_TRUE(Camera::allCameras().empty());
}

TEST_F(AssetsTest, PluginEventsRunOnceAtTheEndOfTheFrameInIssueOrder) {
    std::vector<int> ran;
    struct Probe : Component {
        // Held by pointer because the vector belongs to the test body, which outlives the
        // component's use of it.
        std::vector<int>* ran;
        explicit Probe(std::vector<int>* r) : ran(r) {}
        void Update() override {
            ran->push_back(-1);  // the frame's updates run before the events
            // Queued during Update and run at the end of the same frame, while the component
            // captured by the lambda still exists.
            GL::IssuePluginEvent([this](int id) { ran->push_back(id); }, 7);
        }
    };
    GL::IssuePluginEvent([&](int id) { ran.push_back(id); }, 1);
    // A null callback is dropped when issued, so the pending count stays at 1.
    GL::IssuePluginEvent(nullptr, 2);
    EXPECT_EQ(1u, GL::pendingPluginEvents());
    GameObject::Create("pool")->AddComponent<Probe>(&ran);
    Frames(1);
    // The update logs -1 first, then the events run in the order they were issued: 1 from before
    // the frame, 7 from within it.
    EXPECT_EQ((std::vector<int>{-1, 1, 7}), ran);
    EXPECT_EQ(0u, GL::pendingPluginEvents());
    Frames(1);
    // The queue was emptied by the first frame, so event 1 does not repeat; 7 appears again
    // because Update issues it anew.
    EXPECT_EQ((std::vector<int>{-1, 1, 7, -1, 7}), ran);
}

}  // namespace
}  // namespace engine
