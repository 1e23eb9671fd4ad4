/*
 * Drives the stereo video presenter through a fully built view and reads the outcome back from the
 * scene: transforms, renderers, materials and camera angles. The fixture builds a new environment
 * for each test; a test calls the shared presenter and then inspects the left and right eye. Order
 * matters: the eye state is set before the picture size that it divides, and frames are ticked
 * before head following or the delayed material copy can show. The closing test feeds the
 * presenter from a camera producer through a texture pool, so the result is read from real pixels.
 */
#include "media/player/VideoSpheres.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "android/Device.h"
#include "android/external_texture/CameraExample.h"
#include "core/async/AsyncManager.h"
#include "core/events/EventPipe.h"
#include "core/util/CameraUtils.h"
#include "engine/kernel/GameObject.h"
#include "engine/java/JavaObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "media/android/ExternalTexturesPoolExtension.h"
#include "media/android/WrappedExternalTexturesPool.h"
#include "media/player/EyeSphereComponent.h"
#include "media/player/SlaveMaterial.h"
#include "media/player/VideoSpheresBuilder.h"
#include "media/player/VideoSpheresComponent.h"
#include "tests/support/EngineFixture.h"

namespace corvalin {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The video environment as the window root builds it, active, with the head camera registered and
// two eye cameras given to the presenter.
class VideoSpheresTest : public testing::EngineTest {
protected:
    // The base set-up and the async manager come before any scene object. The head is registered
    // and the view activated before the presenter is fetched and given its cameras, and the
    // closing frame lets the new components run once before a test looks at them.
    void SetUp() override {
        EngineTest::SetUp();
        AsyncManager::Create();
        head = GameObject::Create("Head")->transform();
        head->gameObject()->AddComponent<CameraUtils>()->SetCameraTransform(head);
        view = VideoSpheresBuilder::Build(nullptr);
        view->gameObject()->SetActive(true);
        leftCamera = GameObject::Create("LeftEyeCamera")->AddComponent<engine::Camera>();
        rightCamera = GameObject::Create("RightEyeCamera")->AddComponent<engine::Camera>();
        spheres = view->Presenter();
        spheres->SetCameras(leftCamera, rightCamera);
        Frames(1);
    }
    // The left eye comes first. Tests that expect different values per eye compare with
    // view->RightEye() instead of counting positions.
    std::vector<EyeSphereComponent*> Eyes() const { return {view->LeftEye(), view->RightEye()}; }
    // HUD mode moves this holder, while the picture aspect scales the quad below it, so position
    // and scale can be checked independently.
    static engine::Transform* Holder(EyeSphereComponent* eye) {
        return eye->transform()->Find("QuadHolder");
    }
    static engine::Transform* Quad(EyeSphereComponent* eye) { return Holder(eye)->Find("Quad"); }
    static engine::Transform* Sphere(EyeSphereComponent* eye) { return eye->transform()->Find("Sphere"); }
    // Reads the theatre's own flag, so the answer does not depend on whether a parent is active.
    bool TheatreOn() const { return view->CinemaTheatre()->activeSelf(); }

    // Scene objects are kept as plain pointers that the fixture never deletes; only the presenter
    // is held by shared ownership.
    engine::Transform* head = nullptr;
    VideoSpheresComponent* view = nullptr;
    engine::Camera* leftCamera = nullptr;
    engine::Camera* rightCamera = nullptr;
    std::shared_ptr<VideoSpheres> spheres;
};

// The two states differ only in the panoramic flag. The sphere type is filled in for the flat one
// too, although the quad shows the picture then.
const EyeState FLAT{false, SphericalType::ST360, StereoVideoType::Mono};
const EyeState PANORAMIC{true, SphericalType::ST360, StereoVideoType::Mono};

TEST_F(VideoSpheresTest, StereoLayoutsGiveEachEyeItsHalfOfThePicture) {
    struct Case {
        StereoVideoType layout;
        Vector2 picture;
        Vector2 perEye;
    };
    // Side by side halves the width (3840 / 2 = 1920), stacked halves the height (2160 / 2 = 1080)
    // and mono keeps both, so the three pictures end at the same 1920 x 1080 per eye.
    for (const Case& c : std::vector<Case>{{StereoVideoType::HorizontalStereo, {3840, 1080}, {1920, 1080}},
                                           {StereoVideoType::VerticalStereo, {1920, 2160}, {1920, 1080}},
                                           {StereoVideoType::Mono, {1920, 1080}, {1920, 1080}}}) {
        // The layout goes first so that the size is divided by this case's layout and not by the
        // one left from the case before.
        spheres->SetEyeState({false, SphericalType::ST360, c.layout});
        spheres->SetDimensions(c.picture.x, c.picture.y);
        EXPECT_EQ(spheres->Dimensions(), c.perEye);
        for (EyeSphereComponent* eye : Eyes()) EXPECT_EQ(eye->Dimensions(), c.perEye) << static_cast<int>(c.layout);
    }
}

TEST_F(VideoSpheresTest, QuadTakesThePictureAspectWithinItsInitialScale) {
    // The builder's quad is 3.2 x 1.8 (ratio 0.5625).
    struct Case {
        Vector2 picture;
        Vector3 scale;
    };
    // Flat and mono: the size given below is already the size per eye, with no halving to account
    // for.
    spheres->SetEyeState(FLAT);
    // The picture is fitted inside 3.2 x 1.8. For 1920 x 540 the ratio is 0.28125, below 0.5625,
    // so the width stays and the height becomes 3.2 * 0.28125 = 0.9. For 1080 x 1920 the height
    // stays and the width becomes 1.8 * 1080 / 1920 = 1.0125. A 0 x 0 picture has no ratio, so
    // width and height stay at their initial values and only z drops to 0.
    for (const Case& c : std::vector<Case>{{{1920, 540}, {3.2f, 0.9f, 1}},      // wider than the quad
                                           {{1080, 1920}, {1.0125f, 1.8f, 1}},  // taller
                                           {{0, 0}, {3.2f, 1.8f, 0}}}) {        // no size yet
        spheres->SetDimensions(c.picture.x, c.picture.y);
        for (EyeSphereComponent* eye : Eyes()) {
            EXPECT_EQ(Quad(eye)->localScale(), c.scale) << c.picture.x << "x" << c.picture.y;
            // The aspect applies to the quad alone; a sphere scaled by it would be distorted.
            EXPECT_EQ(Sphere(eye)->localScale(), Vector3::one());
        }
    }
}

TEST_F(VideoSpheresTest, StereoLayoutSetsScaleAndTheRightEyesOffsetOnBothMaterials) {
    struct Case {
        StereoVideoType layout;
        Vector2 scale;
        Vector2 rightOffset;
    };
    // The scale selects half of the texture along the split axis and the offset moves the right
    // eye to the other half. Stacked gives scale (1, 0.5) and right offset (0, 0.5); mono leaves
    // both eyes on the whole texture.
    for (const Case& c : std::vector<Case>{{StereoVideoType::Mono, {1, 1}, {0, 0}},
                                           {StereoVideoType::VerticalStereo, {1, 0.5f}, {0, 0.5f}},
                                           {StereoVideoType::HorizontalStereo, {0.5f, 1}, {0.5f, 0}}}) {
        spheres->SetEyeState({true, SphericalType::ST360, c.layout});
        for (EyeSphereComponent* eye : Eyes()) {
            const Vector2 offset = eye == view->RightEye() ? c.rightOffset : Vector2(0, 0);
            // Asserted before the loop, because an empty list would let the checks inside pass
            // without running.
            ASSERT_EQ(eye->Materials().size(), 2u);
            for (const auto& material : eye->Materials()) {
                EXPECT_EQ(material->mainTextureScale(), c.scale) << static_cast<int>(c.layout);
                EXPECT_EQ(material->mainTextureOffset(), offset) << static_cast<int>(c.layout);
            }
        }
    }
}

TEST_F(VideoSpheresTest, EachSphereTypeHasItsMeshAndAPoseThatShowsThePictureAheadAndUpright) {
    struct Case {
        SphericalType type;
        const char* mesh;
    };
    const std::vector<Case> cases{{SphericalType::ST360, "InwardSphere360"},
                                  {SphericalType::ST270, "InwardSphere270"},
                                  {SphericalType::ST180, "InwardSphere180"}};
    for (const Case& c : cases) {
        // Setting the same type a second time must not change the pose. A rotation added to the
        // current one, rather than assigned, would pass the first round and fail the second.
        for (int twice = 0; twice < 2; ++twice) {
            spheres->SetEyeState({true, c.type, StereoVideoType::Mono});
            for (EyeSphereComponent* eye : Eyes()) {
                engine::Transform* sphere = Sphere(eye);
                EXPECT_EQ(sphere->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), c.mesh);
                // Forward and up together fix the whole orientation; forward alone would accept a
                // picture rolled about the viewing axis.
                EXPECT_EQ(sphere->forward(), Vector3::forward()) << c.mesh << " set " << twice + 1;
                EXPECT_EQ(sphere->up(), Vector3::up()) << c.mesh << " set " << twice + 1;
            }
        }
    }
}

TEST_F(VideoSpheresTest, ZoomStepsAndClampsTheEyeCamerasFieldOfView) {
    // Eleven steps of 0.125 above a level of 1 make 2.375. The field of view is 60 degrees divided
    // by the level.
    for (int i = 0; i < 11; ++i) spheres->ZoomIn();
    EXPECT_FLOAT_EQ(spheres->ZoomLevel(), 2.375f);
    EXPECT_FLOAT_EQ(leftCamera->fieldOfView(), 60.0f / 2.375f);
    // Forty further steps of 0.125 would reach 7.375, so the level stops at its upper bound of 4,
    // where 60 / 4 = 15 degrees.
    for (int i = 0; i < 40; ++i) spheres->ZoomIn();
    EXPECT_FLOAT_EQ(spheres->ZoomLevel(), 4.0f);
    EXPECT_FLOAT_EQ(leftCamera->fieldOfView(), 15.0f);
    EXPECT_FLOAT_EQ(rightCamera->fieldOfView(), 15.0f);
    // Counting down starts from the clamped 4, not from the steps asked for: from 7.375, forty
    // steps would end at 2.375. From 4 they pass the lower bound, so the level stops at 0.5 and 60
    // / 0.5 = 120 degrees.
    for (int i = 0; i < 40; ++i) spheres->ZoomOut();
    EXPECT_FLOAT_EQ(spheres->ZoomLevel(), 0.5f);
    EXPECT_FLOAT_EQ(leftCamera->fieldOfView(), 120.0f);
    EXPECT_FLOAT_EQ(rightCamera->fieldOfView(), 120.0f);
    // Each eye camera renders its own eye.
    EXPECT_EQ(leftCamera->stereoTargetEye(), engine::StereoTargetEyeMask::Left);
    EXPECT_EQ(rightCamera->stereoTargetEye(), engine::StereoTargetEyeMask::Right);
}

TEST_F(VideoSpheresTest, ProjectionPicksTheSurfaceTheExposureAndTheTheatre) {
    // A second material with its own exposure is installed as the global skybox. It must still
    // read 0.75 at the end, which shows that only the backdrop's material is dimmed.
    auto userSkybox = engine::Material::Create(engine::Shader::Find("Corvalin/SkyboxSphere"));
    userSkybox->SetFloat(EyeSphereComponent::EXPOSURE, 0.75f);
    engine::RenderSettings::SetSkybox(userSkybox);
    auto skybox = view->transform()->Find("Backdrop")->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    struct Case {
        EyeState state;
        bool sphereShown;
        float exposure;
        bool theatre;
    };
    // The flat state comes back as the third case because leaving panoramic has to restore the
    // exposure and the theatre, not just switch them off once.
    for (const Case& c : std::vector<Case>{{FLAT, false, 1, true}, {PANORAMIC, true, 0, false}, {FLAT, false, 1, true}}) {
        spheres->SetEyeState(c.state);
        for (EyeSphereComponent* eye : Eyes()) {
            EXPECT_EQ(Sphere(eye)->GetComponent<engine::MeshRenderer>()->enabled(), c.sphereShown);
            // Exactly one of the two surfaces renders at a time; with both enabled the picture
            // would be drawn twice.
            EXPECT_EQ(Quad(eye)->GetComponent<engine::MeshRenderer>()->enabled(), !c.sphereShown);
        }
        EXPECT_EQ(skybox->GetFloat(EyeSphereComponent::EXPOSURE), c.exposure);
        EXPECT_EQ(TheatreOn(), c.theatre);
    }
    EXPECT_EQ(userSkybox->GetFloat(EyeSphereComponent::EXPOSURE), 0.75f);
}

TEST_F(VideoSpheresTest, HudQuadFollowsTheHeadAtItsFirstDistanceUntilThePictureTurnsPanoramic) {
    spheres->SetEyeState(FLAT);
    EyeSphereComponent* left = view->LeftEye();
    // Taken before the toggle, since following moves the holder from then on. This is the pose
    // that leaving HUD mode has to restore.
    const Vector3 initialPosition = Holder(left)->position();
    const Quaternion initialRotation = Holder(left)->rotation();
    // The distance is measured once and used for every head pose, so a holder that drifts nearer
    // or farther as the head turns fails.
    const float distance = Vector3::Distance(head->position(), initialPosition);

    spheres->ToggleHUD();
    EXPECT_TRUE(left->IsHUD());
    EXPECT_TRUE(view->RightEye()->IsHUD());
    EXPECT_FALSE(TheatreOn());  // flipped by the toggle
    // The head is turned by pitch as well as yaw, up to a half turn, and one frame is enough for
    // the holder to catch up.
    for (const Vector3& angles : {Vector3(0, 40, 0), Vector3(-20, -70, 0), Vector3(30, 180, 0)}) {
        head->SetRotation(Quaternion::Euler(angles));
        Frames(1);
        const Vector3 forward = head->forward();
        for (EyeSphereComponent* eye : Eyes()) {
            EXPECT_EQ(Holder(eye)->position(), head->position() + forward * distance) << angles.y;
            // The holder looks back along the head's view direction, so its forward is the reverse
            // of the head's.
            EXPECT_EQ(Holder(eye)->forward(), -forward) << angles.y;
        }
    }

    // No frame is ticked between this call and the checks below: the HUD ends and the pose is
    // restored within the call itself.
    spheres->SetEyeState(PANORAMIC);
    for (EyeSphereComponent* eye : Eyes()) {
        EXPECT_FALSE(eye->IsHUD());
        EXPECT_EQ(Holder(eye)->position(), initialPosition);
        EXPECT_EQ(Holder(eye)->rotation(), initialRotation);
    }
    // The head moves again because a routine still following it would only reveal itself once
    // there is a new pose to follow.
    head->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(2);
    EXPECT_EQ(Holder(left)->position(), initialPosition);  // no routine moves it any more

    // Panoramic: the eyes ignore the toggle, the theatre still flips.
    const bool theatre = TheatreOn();
    spheres->ToggleHUD();
    EXPECT_FALSE(left->IsHUD());
    EXPECT_EQ(TheatreOn(), !theatre);
}

TEST_F(VideoSpheresTest, DisablingAnEyeEndsItsHud) {
    spheres->SetEyeState(FLAT);
    spheres->ToggleHUD();
    // Turning the head and ticking a frame moves the holder off its initial place first; otherwise
    // the final position check would hold even with nothing restored.
    head->SetRotation(Quaternion::Euler(0, 60, 0));
    Frames(1);
    // Nothing is ticked between switching off and on, so ending the HUD cannot depend on a later
    // frame.
    spheres->SetActive(false);
    spheres->SetActive(true);
    for (EyeSphereComponent* eye : Eyes()) EXPECT_FALSE(eye->IsHUD());
    // Being active again must not resume following, although the head is still turned by 60
    // degrees.
    Frames(2);
    EXPECT_EQ(Holder(view->LeftEye())->position(), Vector3(0, 0, VideoSpheresBuilder::QUAD_DISTANCE));
}

TEST_F(VideoSpheresTest, SlaveMaterialCopiesTheMasterAfterExactlyFiveFrames) {
    EyeSphereComponent* left = view->LeftEye();
    auto* master = Sphere(left)->GetComponent<engine::MeshRenderer>();
    // These settings leave traces that the checks can recognise in the copy: the 180 mesh by name
    // and a horizontal texture scale of 0.5.
    spheres->SetEyeState({true, SphericalType::ST180, StereoVideoType::HorizontalStereo});
    GameObject* copy = GameObject::Create("Copy");
    copy->AddComponent<engine::MeshFilter>();
    auto* own = copy->AddComponent<engine::MeshRenderer>();
    // Disabled beforehand, so that the renderer turning on marks the moment of the copy.
    own->SetEnabled(false);
    copy->AddComponent<SlaveMaterial>(master, own);
    // Four frames must leave the renderer untouched and the fifth completes the copy, which pins
    // the delay from both sides.
    Frames(4);
    EXPECT_FALSE(own->enabled());
    EXPECT_EQ(own->sharedMaterial(), nullptr);
    Frames(1);
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(copy->transform()->localRotation(), Sphere(left)->localRotation());
    EXPECT_EQ(copy->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), "InwardSphere180");
    // The copy carries index 1 while the master keeps 0, so the copy needs a material of its own;
    // writing to a shared one would change the master too.
    EXPECT_EQ(own->material()->GetInt("_stereoEyeIndex"), 1);
    EXPECT_EQ(own->material()->mainTextureScale(), Vector2(0.5f, 1));
    EXPECT_EQ(master->material()->GetInt("_stereoEyeIndex"), 0);  // the master's own stays as it was

    engine::Matrix4x4 matrix = engine::Matrix4x4::identity();
    EventPipe::Post(UpdateVideoMatrix{engine::Shader::PropertyToID("_VideoMatrix"), matrix});
    // Read straight after the post with no frame between, so the event is handled during the call.
    EXPECT_EQ(own->material()->GetMatrix("_VideoMatrix"), matrix);
    copy->SetActive(false);
    EventPipe::Post(ExoEyeMaterialChanged{});  // no longer listening: nothing to copy, nothing breaks
}

// The consumer a back end will be: every texture of its slot goes on both eyes.
class PictureOnSpheres : public ExternalTexture::ITextureReadyListener {
public:
    // Holds a reference, so the presenter must outlive this listener.
    explicit PictureOnSpheres(VideoSpheres& spheres) : _spheres(spheres) {}
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override { _spheres.SetRenderTexture(texture); }

private:
    VideoSpheres& _spheres;
};

// The device is a member, so it exists before SetUp builds the view and is destroyed only after
// TearDown.
class TestPatternOnSpheresTest : public VideoSpheresTest {
protected:
    android_side::Device device;
};

TEST_F(TestPatternOnSpheresTest, CameraPatternShowsOnBothEyesMaterials) {
    // The pool and the consumer are declared before the camera that is built with them, so they
    // are destroyed after it.
    WrappedExternalTexturesPool pool;
    PictureOnSpheres consumer(*spheres);
    spheres->SetEyeState({false, SphericalType::ST360, StereoVideoType::HorizontalStereo});
    engine::java::JavaObject camera(android_side::CameraExample::kClassName, pool.JavaObject()->Inner(),
                                    ExternalTexturesPoolExtension::ObtainTexIdListener(pool, &consumer));
    // Casting to a reference throws if the instance has another type, so no null check is needed.
    auto& producer = dynamic_cast<android_side::CameraExample&>(*camera.Instance());
    for (int frame = 0; frame < 3; ++frame) {
        // Each round advances the device's time, waits for the producer to finish its work and
        // only then ticks an engine frame to bring the picture over. Three rounds should leave
        // frame number 3 on show.
        device.Media().Advance(16);
        producer.WaitIdle();
        Frames(1);
    }
    for (EyeSphereComponent* eye : Eyes()) {
        ASSERT_EQ(eye->Materials().size(), 2u);
        for (const auto& material : eye->Materials()) {
            // The cast gives null for any other kind of texture, and the assertion stops the test
            // before it is dereferenced.
            auto shown = std::dynamic_pointer_cast<engine::ExternalTexture>(material->mainTexture());
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown, std::dynamic_pointer_cast<engine::ExternalTexture>(eye->RenderTexture()));
            auto pixels = shown->ReadPixels();
            ASSERT_TRUE(pixels);
            // The number is decoded from the pixels, which proves that the latest picture arrived
            // and not merely that some texture was assigned.
            EXPECT_EQ(android_side::CameraExample::FrameNumberOf(pixels->width, pixels->height, pixels->rgba), 3u);
        }
    }
}

}  // namespace
}  // namespace corvalin
