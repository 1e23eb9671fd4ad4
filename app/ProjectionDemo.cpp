/*
 * Applies a projection to the video spheres on a script's command and prints what the spheres show
 * as it changes. The command writes to the presenter and starts the test camera, whose textures
 * reach both eyes through a listener. The watcher first waits for the camera to finish drawing,
 * then reads the presenter and the eyes back and prints differences. The two sides meet in one
 * demo object, owned by the watcher and reached by the command through a weak pointer.
 */
#include "app/ProjectionDemo.h"

#include <cmath>
#include <memory>

#include "android/external_texture/CameraExample.h"
#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "engine/java/JavaObject.h"
#include "engine/kernel/Debug.h"
#include "engine/kernel/Find.h"
#include "engine/render/ExternalTexture.h"
#include "media/android/ExternalTexturesPoolExtension.h"
#include "media/android/IExternalTexturesPool.h"
#include "media/player/EyeSphereComponent.h"
#include "media/player/VideoSpheres.h"
#include "media/player/VideoSpheresComponent.h"

namespace corvalin::host {
namespace {

// Puts every texture of its slot on both eyes, as a video back end will.
class PictureOnSpheres : public ExternalTexture::ITextureReadyListener {
public:
    explicit PictureOnSpheres(std::shared_ptr<VideoSpheres> spheres) : _spheres(std::move(spheres)) {}
    void OnTextureReady(const std::shared_ptr<engine::Texture>& texture) override { _spheres->SetRenderTexture(texture); }

private:
    std::shared_ptr<VideoSpheres> _spheres;
};

// Members are destroyed in reverse order, so the camera goes before the consumer, whose raw
// pointer was passed on when the camera was built. Keep that order.
struct ProjectionDemo {
    engine::Ref<VideoSpheresComponent> view;
    std::optional<std::string> printed;
    std::intptr_t pictureName = 0;
    std::unique_ptr<PictureOnSpheres> consumer;
    engine::java::JavaObject camera;
};

// The running host's demo; it goes with the host's watcher.
std::weak_ptr<ProjectionDemo>& Current() {
    static std::weak_ptr<ProjectionDemo> current;
    return current;
}

// Looks the view up when none is held, inactive objects included, and keeps it for later calls.
// Null until the scene has one.
VideoSpheresComponent* View(ProjectionDemo& demo) {
    if (!demo.view) demo.view = engine::WatchObjectOfType<VideoSpheresComponent>(true);
    return demo.view.get();
}

// Rounds to the nearest whole pixel: 1919.6 by 1080 gives "1920x1080".
std::string Size(float width, float height) {
    return std::to_string(std::lround(width)) + "x" + std::to_string(std::lround(height));
}

// Does nothing when the camera already runs, so later commands change just the projection and
// size. Without a pool or its Java object it also returns, and a later command tries again.
void StartTestPattern(ProjectionDemo& demo, const std::shared_ptr<VideoSpheres>& spheres) {
    std::shared_ptr<IExternalTexturesPool> pool = Container::GetInstance<IExternalTexturesPool>();
    if (!demo.camera.IsNull() || !pool || !pool->JavaObject()) return;
    // Made before the camera, since the listener passed to the camera's constructor needs its
    // pointer.
    demo.consumer = std::make_unique<PictureOnSpheres>(spheres);
    try {
        demo.camera = engine::java::JavaObject(android_side::CameraExample::kClassName, pool->JavaObject()->Inner(),
                                               ExternalTexturesPoolExtension::ObtainTexIdListener(*pool, demo.consumer.get()));
    } catch (...) {
        // A failed start is logged and leaves `camera` null, so the next projection command makes
        // another attempt.
        engine::Debug::LogException(std::current_exception());
        return;
    }
    // Frames reach the pool in step with the host's frames, so the output is the same every run.
    dynamic_cast<android_side::CameraExample&>(*demo.camera.Instance()).WaitIdle();
}

// The host's frame has moved the media clock: the camera draws on its thread, waited for here.
void AdvanceTestPattern(DesktopHost&, ProjectionDemo& demo) {
    if (demo.camera.IsNull()) return;
    dynamic_cast<android_side::CameraExample&>(*demo.camera.Instance()).WaitIdle();
}

// Makes two independent reports: the projection with its size, then the picture. The second can
// return early at several points without affecting the first.
void PrintChanges(DesktopHost& host, ProjectionDemo& demo) {
    VideoSpheresComponent* view = View(demo);
    std::shared_ptr<VideoSpheres> spheres = view ? view->Presenter() : nullptr;
    if (!spheres) return;
    const engine::Vector2 size = spheres->Dimensions();
    std::string text = ProjectionText(spheres->EyeState());
    if (size.x > 0 && size.y > 0) text += " " + Size(size.x, size.y) + " per eye";
    // The presenter starts out flat and mono without a size: nothing to tell until it is set.
    if (demo.printed ? *demo.printed != text : text != ProjectionText(EyeState{})) {
        host.Print("projection: " + text);
        demo.printed = text;
    }

    // Null when an eye has no texture or one of another kind; there is then no picture to report.
    auto left = std::dynamic_pointer_cast<engine::ExternalTexture>(view->LeftEye()->RenderTexture());
    auto right = std::dynamic_pointer_cast<engine::ExternalTexture>(view->RightEye()->RenderTexture());
    // Differing names mean the eyes do not show the same picture, so nothing is reported until
    // they agree.
    if (!left || !right || left->nativeTexture() != right->nativeTexture()) return;
    if (left->nativeTexture() == demo.pictureName) return;
    // Stored before the pixels are read, so they are read once for each new name. If the read
    // yields nothing, the size prints as "?" and is not tried again for that name.
    demo.pictureName = left->nativeTexture();
    auto pixels = left->ReadPixels();
    host.Print("picture on both eyes: #" + std::to_string(demo.pictureName) + " " +
               (pixels ? Size(static_cast<float>(pixels->width), static_cast<float>(pixels->height)) : "?"));
}

}  // namespace

// Both words must be known, otherwise the result is empty. "270" with "top-bottom" gives a
// panoramic state of type ST270 with vertical stereo; "flat" leaves the spherical type at its
// default.
std::optional<EyeState> ParseProjection(const std::string& kind, const std::string& layout) {
    EyeState state;
    if (kind == "flat") {
        state.IsPanoramic = false;
    } else if (kind == "360" || kind == "270" || kind == "180") {
        state.IsPanoramic = true;
        state.SphericalType = kind == "360" ? SphericalType::ST360 : kind == "270" ? SphericalType::ST270 : SphericalType::ST180;
    } else {
        return std::nullopt;
    }
    if (layout == "mono") {
        state.StereoVideoType = StereoVideoType::Mono;
    } else if (layout == "top-bottom") {
        state.StereoVideoType = StereoVideoType::VerticalStereo;
    } else if (layout == "side-by-side") {
        state.StereoVideoType = StereoVideoType::HorizontalStereo;
    } else {
        return std::nullopt;
    }
    return state;
}

// The reverse of `ParseProjection`. The spherical type is ignored for a flat state, so two flat
// states that differ just in that field give the same text.
std::string ProjectionText(const EyeState& state) {
    std::string kind = "flat";
    if (state.IsPanoramic) {
        kind = state.SphericalType == SphericalType::ST360 ? "360" : state.SphericalType == SphericalType::ST270 ? "270" : "180";
    }
    const char* layout = state.StereoVideoType == StereoVideoType::Mono            ? "mono"
                         : state.StereoVideoType == StereoVideoType::VerticalStereo ? "top-bottom"
                                                                                    : "side-by-side";
    return kind + " " + layout;
}

void InstallProjectionDemo(DesktopHost& host) {
    auto demo = std::make_shared<ProjectionDemo>();
    Current() = demo;
    host.AddWatcher([demo](DesktopHost& h) {
        // Waiting for the camera comes first, so the comparison that follows sees the picture
        // drawn for this frame.
        AdvanceTestPattern(h, *demo);
        PrintChanges(h, *demo);
    });
}

// Needs an installed demo, a view in the scene and its presenter; if one is missing it prints a
// line and changes nothing.
void RunProjectionCommand(DesktopHost& host, const EyeState& state, float width, float height) {
    std::shared_ptr<ProjectionDemo> demo = Current().lock();
    VideoSpheresComponent* view = demo ? View(*demo) : nullptr;
    std::shared_ptr<VideoSpheres> spheres = view ? view->Presenter() : nullptr;
    if (!spheres) {
        host.Print("projection: no video environment yet");
        return;
    }
    // As the player does it: the projection first, then the size.
    spheres->SetEyeState(state);
    spheres->SetDimensions(width, height);
    StartTestPattern(*demo, spheres);
}

}  // namespace corvalin::host
