/*
 * Follows a camera frame from a surface on the Java side to a consumer in the engine. A camera, or
 * the test in its place, announces a texture name through its slot's listener; the call is queued,
 * and a later frame runs it on the main thread. From then on each frame hands the consumer a new
 * wrapper of that name, until the slot gets an id that is not positive or is recycled. Step keeps
 * both sides in order: it moves the media clock, waits for the camera threads and then runs one
 * engine frame, whose single render event serves every slot.
 */
#include "media/android/ExternalTexturesPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "android/Device.h"
#include "android/external_texture/CameraExample.h"
#include "android/external_texture/ExternalTexturesPoolWrapperObject.h"
#include "core/async/AsyncManager.h"
#include "engine/java/DesktopJavaRuntime.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/MainThread.h"
#include "engine/render/AssetRegistry.h"
#include "engine/render/GL.h"
#include "engine/render/TextureNames.h"
#include "core/di/Container.h"
#include "engine/kernel/GameObject.h"
#include "engine/ui/RawImage.h"
#include "media/android/CameraExampleComponent.h"
#include "media/android/ExternalTexturesPoolExtension.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using android_side::CameraExample;
using engine::java::JavaObject;

// A consumer of one slot: keeps every texture it was handed, and on which thread.
struct Consumer : ExternalTexture::ITextureReadyListener {
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override {
        textures.push_back(texture);
        auto external = std::dynamic_pointer_cast<engine::ExternalTexture>(texture);
        // Zero is recorded for a null texture or one that is not external.
        names.push_back(external ? external->nativeTexture() : 0);
        // Once false it stays false, so one delivery on another thread is enough to fail the check
        // at the end.
        onMainThread = onMainThread && engine::IsMainThread();
    }
    // The frame number the last texture shows, read through its name; 0 when it shows no pattern.
    std::uint32_t LastFrameShown() const {
        // Needs at least one delivery: back() on an empty vector is undefined.
        auto external = std::dynamic_pointer_cast<engine::ExternalTexture>(textures.back());
        auto pixels = external ? external->ReadPixels() : std::nullopt;
        if (!pixels) return 0;
        return CameraExample::FrameNumberOf(pixels->width, pixels->height, pixels->rgba).value_or(0);
    }
    // Holding these references does not keep the textures alive: a wrapper is released when the
    // next one comes, and IsAlive tells so.
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<std::intptr_t> names;  // the name each texture wrapped when it came
    bool onMainThread = true;
};

class ExternalTexturesPoolTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        pool = std::make_shared<WrappedExternalTexturesPool>();
    }

    // A camera producing into a new slot of `consumer`.
    JavaObject StartCamera(Consumer& consumer) {
        // The slot gets the consumer's address, so the consumer must outlive the frames that serve
        // the slot.
        auto listener = ExternalTexturesPoolExtension::ObtainTexIdListener(*pool, &consumer);
        // The camera takes the Java pool, which makes its surface, and the listener through which
        // it announces that surface's name.
        return JavaObject(CameraExample::kClassName, pool->JavaObject()->Inner(), listener);
    }
    static CameraExample& Of(const JavaObject& camera) { return dynamic_cast<CameraExample&>(*camera.Instance()); }
    android_side::ExternalTexturesPoolWrapperObject& JavaPool() {
        return *android_side::ExternalTexturesPoolWrapperObject::From(pool->JavaObject()->Inner());
    }
    // One step of the media clock (each camera draws its next frame on its thread), then one frame.
    void Step(std::initializer_list<const JavaObject*> cameras) {
        // The clock only prompts the cameras, which draw on their own threads. Without the wait
        // for each of them the engine frame could run before the drawing, and the exact frame
        // numbers checked below would vary from run to run.
        device.Media().Advance(16);
        for (const JavaObject* camera : cameras) Of(*camera).WaitIdle();
        Frames(1);
    }
    // A Java thread's call of the slot's listener.
    static void CallFromJava(const std::shared_ptr<TextureIdListenerWrapperProxy>& listener, std::int32_t id) {
        // The C++ listener is wrapped as a Java object and called by method name, so the call
        // takes the route of a Java caller, although it runs on the test's thread.
        JavaObject::Wrap(listener, engine::java::JavaRuntime::Current()).Call("ready", id);
    }

    // Declared before the pool because members are destroyed in reverse: the pool goes while the
    // phone still exists.
    android_side::Device device;
    std::shared_ptr<WrappedExternalTexturesPool> pool;
};

TEST_F(ExternalTexturesPoolTest, CameraPatternReachesTheSlotEveryFrameAfterTheFirstDrain) {
    Consumer consumer;
    JavaObject camera = StartCamera(consumer);
    Of(camera).WaitIdle();  // the surface is made and announced on the camera's thread
    // WaitIdle ran no engine frame, so the announcement is still in the queue.
    EXPECT_TRUE(consumer.textures.empty());

    for (int frame = 1; frame <= 5; ++frame) {
        Step({&camera});
        // Exactly one delivery per step, starting with the first. ASSERT, because LastFrameShown
        // needs a texture to read.
        ASSERT_EQ(consumer.textures.size(), static_cast<std::size_t>(frame));
        EXPECT_EQ(consumer.LastFrameShown(), Of(camera).LatestFrame());
    }
    EXPECT_EQ(Of(camera).LatestFrame(), 5u);
    EXPECT_TRUE(consumer.onMainThread);
    // Every frame's wrapper is a new one with the slot's sampling; last frame's is released.
    auto last = std::dynamic_pointer_cast<engine::ExternalTexture>(consumer.textures.back());
    EXPECT_EQ(last->format(), engine::TextureFormat::RGB565);
    EXPECT_EQ(last->width(), 4);
    EXPECT_EQ(last->mipmapCount(), 1);
    EXPECT_FALSE(last->isLinear());
    EXPECT_EQ(last->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(last->filterMode(), engine::FilterMode::Bilinear);
    // Index 3 is the wrapper of the fourth frame, one before the last at index 4.
    EXPECT_FALSE(consumer.textures[3]->IsAlive());
    EXPECT_TRUE(last->IsAlive());
}

TEST_F(ExternalTexturesPoolTest, OneRenderEventPerFrameServesEverySlotAndEachConsumerGetsItsOwn) {
    Consumer first, second, third;
    JavaObject a = StartCamera(first), b = StartCamera(second), c = StartCamera(third);
    Step({&a, &b, &c});
    // The first step has rendered already, so only the growth from here on is checked.
    const std::int64_t rendersBefore = JavaPool().Renders();
    // Only the second camera draws on: the others keep showing their last frame.
    Of(a).Release();
    Of(c).Release();
    for (int i = 0; i < 3; ++i) {
        // The frame before has used up its render event, so events do not pile up from step to
        // step.
        EXPECT_EQ(engine::GL::pendingPluginEvents(), 0u);
        Step({&a, &b, &c});
    }
    // Three steps with three slots make 3 renders, not 9.
    EXPECT_EQ(JavaPool().Renders(), rendersBefore + 3);
    EXPECT_EQ(first.textures.size(), 1u);  // recycled in the frame after its release
    EXPECT_EQ(third.textures.size(), 1u);
    // One delivery in the first step and three in the loop.
    EXPECT_EQ(second.textures.size(), 4u);
    EXPECT_EQ(second.LastFrameShown(), 4u);
    auto idOf = [](const Consumer& consumer) {
        return std::dynamic_pointer_cast<engine::ExternalTexture>(consumer.textures.back())->nativeTexture();
    };
    EXPECT_NE(idOf(first), idOf(second));
    EXPECT_NE(idOf(second), idOf(third));
    // All four wrappers carried one name: the wrapper is new each frame, while the name stays the
    // surface's own.
    EXPECT_EQ(second.names, std::vector<std::intptr_t>(4, idOf(second)));
    // Recycling took the slots of the two released cameras out of the pool, which leaves one.
    EXPECT_EQ(pool->Wrapped()->textureCount(), 1u);
    // A released surface's name is freed by the render after it.
    EXPECT_FALSE(engine::TextureNames::Exists(static_cast<std::int32_t>(idOf(first))));
}

TEST_F(ExternalTexturesPoolTest, ReadyWithNoTextureSilencesTheSlotUntilAPositiveId) {
    Consumer consumer;
    auto listener = ExternalTexturesPoolExtension::ObtainTexIdListener(*pool, &consumer);
    Frames(2);
    EXPECT_TRUE(consumer.textures.empty());  // no ready yet: nothing

    // The ids in this test are made up. It looks at how often a delivery comes and which name it
    // wraps, never at pixels.
    CallFromJava(listener, 7);
    EXPECT_TRUE(consumer.textures.empty());  // queued, not yet run
    Frames(2);
    EXPECT_EQ(consumer.textures.size(), 2u);
    for (std::int32_t silent : {0, -3}) {
        CallFromJava(listener, silent);
        // An active slot would deliver three more textures in these frames.
        Frames(3);
        EXPECT_EQ(consumer.textures.size(), 2u) << silent;
    }
    // A silenced slot stays in the pool, so a new positive id starts it again in the next frame.
    CallFromJava(listener, 9);
    Frames(1);
    ASSERT_EQ(consumer.textures.size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ExternalTexture>(consumer.textures.back())->nativeTexture(), 9);

    // Unlike an id of 0, recycling ends the slot: it leaves the pool, and the texture count drops
    // to zero.
    JavaObject::Wrap(listener, engine::java::JavaRuntime::Current()).Call("recycle");
    Frames(3);
    EXPECT_EQ(consumer.textures.size(), 3u);
    EXPECT_EQ(pool->Wrapped()->textureCount(), 0u);
}

TEST_F(ExternalTexturesPoolTest, BusyFramesLeaveTextureMemoryFlat) {
    Consumer consumer;
    JavaObject camera = StartCamera(consumer);
    Of(camera).WaitIdle();
    Step({&camera});
    // Measured after one full step, when the surface, its pixels and a current wrapper exist. From
    // here a frame may replace a wrapper but must not add one.
    const std::size_t memory = engine::Texture::currentTextureMemory();
    const std::size_t assets = engine::AssetRegistry::count();
    // The name's pixels count once, never per wrapper.
    EXPECT_GE(memory, static_cast<std::size_t>(CameraExample::kWidth * CameraExample::kHeight * 4));
    for (int i = 0; i < 600; ++i) Step({&camera});
    EXPECT_EQ(engine::Texture::currentTextureMemory(), memory);
    EXPECT_EQ(engine::AssetRegistry::count(), assets);
    // One step before the measurement and 600 after it.
    EXPECT_EQ(consumer.LastFrameShown(), 601u);
}

TEST_F(ExternalTexturesPoolTest, SurfaceRefusesAFrameOfAnotherSize) {
    auto surface = JavaPool().CreateSurface(16, 8);
    // A 16 by 8 surface takes 16 * 8 * 4 = 512 bytes, and this buffer has 1024.
    std::vector<std::uint8_t> wrong(16 * 16 * 4, 255);
    EXPECT_FALSE(surface->Post(wrong));
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("refused for surface"), std::string::npos);
    // Runs a frame so that an upload made by mistake would show in the count and the pixels below.
    Frames(1);
    auto pixels = engine::TextureNames::Read(surface->Name());
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->uploads, 0u);
    EXPECT_EQ(pixels->rgba, std::vector<std::uint8_t>(16 * 8 * 4, 0));
}

TEST_F(ExternalTexturesPoolTest, CameraDemoShowsItsSlotInItsImage) {
    // The component is handed only its image, so the pool has to be in the container before the
    // component is added.
    Container::RegisterInstance<IExternalTexturesPool>(pool);
    engine::GameObject* object = engine::GameObject::Create("CameraExample");
    auto* image = object->AddComponent<engine::ui::RawImage>();
    auto* demo = object->AddComponent<CameraExampleComponent>(image);
    Frames(1);  // starts the camera
    ASSERT_FALSE(demo->camera().IsNull());
    Of(demo->camera()).WaitIdle();
    Step({&demo->camera()});
    // The second step shows that the image follows the slot: it must show frame 2, not keep the
    // first texture.
    Step({&demo->camera()});
    auto shown = std::dynamic_pointer_cast<engine::ExternalTexture>(image->texture());
    ASSERT_TRUE(shown);
    auto pixels = shown->ReadPixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(CameraExample::FrameNumberOf(pixels->width, pixels->height, pixels->rgba), 2u);
}

class ExternalTexturesPoolWithoutJavaTest : public testing::EngineTest {};

TEST_F(ExternalTexturesPoolWithoutJavaTest, PoolThatIsNotReadyIssuesNothing) {
    // This runtime has no classes registered and replaces the current one before the pool is
    // built, as the pool looks for its Java class while it is being created.
    auto previous = engine::java::JavaRuntime::Install(engine::java::DesktopJavaRuntime::Create());
    AsyncManager::Create();
    WrappedExternalTexturesPool pool;  // the Java pool class is missing: creation fails
    Consumer consumer;
    // A positive id, which would start deliveries in a pool that is ready.
    pool.ObtainTexture(&consumer)->Ready(5);
    EXPECT_FALSE(pool.Wrapped()->ready());
    pool.Wrapped()->Update();
    EXPECT_EQ(engine::GL::pendingPluginEvents(), 0u);
    Frames(2);
    EXPECT_TRUE(consumer.textures.empty());
    // The checks above are EXPECTs, which do not return on failure, so a failed one does not skip
    // putting the runtime back.
    engine::java::JavaRuntime::Install(previous);
}

}  // namespace
}  // namespace corvalin
