// Scene data of the video environment: the object "VideoSpheres" (inactive) with, per eye, the
// inward sphere (the 360, 270 and 180 degree meshes with equirectangular texture coordinates), the
// flat quad on its holder in front of the viewer, a material per surface and eye and the renderer
// toggler; the cinema theatre (inactive) around the quad; and the environment's own backdrop with
// its own skybox material, whose "_Exposure" the eyes set (the user's skybox material is never
// touched, so the dark backdrop stays behind a panoramic picture). The eye cameras come from the
// platform scene through VideoSpheres::SetCameras. Main thread only.
#pragma once

#include <memory>

#include "engine/kernel/Transform.h"
#include "engine/render/Mesh.h"
#include "media/player/VideoSpheresComponent.h"

namespace corvalin {

class VideoSpheresBuilder {
public:
    static constexpr const char* NAME = "VideoSpheres";
    static constexpr const char* SPHERE_SHADER = "Corvalin/VideoSphere";
    static constexpr const char* QUAD_SHADER = "Corvalin/VideoQuad";
    static constexpr const char* THEATRE_SHADER = "Corvalin/CinemaTheatre";
    static constexpr const char* SKYBOX_SHADER = "Corvalin/VideoSkybox";
    static constexpr float SPHERE_RADIUS = 10.0f;
    static constexpr float QUAD_DISTANCE = 4.0f;
    // The quad's size before any picture: 16:9.
    static constexpr float QUAD_WIDTH = 3.2f;
    static constexpr float QUAD_HEIGHT = 1.8f;

    static VideoSpheresComponent* Build(engine::Transform* parent);

    // A sphere segment seen from inside, `degrees` of longitude wide around +z and pole to pole, u
    // running left to right across the segment as seen from the centre and v from bottom to top.
    static std::shared_ptr<engine::Mesh> InwardSphere(float degrees, float radius, int columns, int rows);
    // A unit quad facing -z (towards the viewer), its texture turned half a circle to make up for the
    // eye screen's turn of its quad about z.
    static std::shared_ptr<engine::Mesh> Quad();
};

}  // namespace corvalin
