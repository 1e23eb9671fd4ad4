/*
 * Builds the scene objects that show the video: a screen for each eye, a backdrop and a cinema
 * theatre, with their meshes computed in code. The eyes share one set of meshes and the sky
 * material, while each has its own sphere and quad material. The surfaces are nested by radius:
 * eye spheres at SPHERE_RADIUS, the theatre at twice that and the backdrop at four times. The root
 * is inactive while its children are added and is left so for the caller to activate.
 */
#include "media/player/VideoSpheresBuilder.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "media/player/EyeSphereComponent.h"
#include "ui/widgets/RendererToggler.h"

namespace corvalin {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Meshes {
    std::shared_ptr<engine::Mesh> sphere360;
    std::shared_ptr<engine::Mesh> sphere270;
    std::shared_ptr<engine::Mesh> sphere180;
    std::shared_ptr<engine::Mesh> quad;
};

// Each call creates a new material, so two surfaces with the same shader can hold different
// settings, such as a texture for each eye.
engine::MeshRenderer* AddSurface(GameObject* object, std::shared_ptr<engine::Mesh> mesh, const char* shader) {
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create(engine::Shader::Find(shader)));
    return renderer;
}

EyeSphereComponent* BuildEye(engine::Transform* parent, const char* name, engine::StereoTargetEyeMask eye,
                             const Meshes& meshes, const std::shared_ptr<engine::Material>& skybox) {
    GameObject* root = GameObject::Create(name, parent);
    GameObject* sphere = GameObject::Create("Sphere", root->transform());
    GameObject* holder = GameObject::Create("QuadHolder", root->transform());
    // The holder carries the distance and the quad below it the size, so the holder can be moved
    // without touching the quad's scale.
    holder->transform()->SetLocalPosition({0, 0, VideoSpheresBuilder::QUAD_DISTANCE});
    GameObject* quad = GameObject::Create("Quad", holder->transform());
    // The mesh is one unit wide and high, so the scale is the screen's real width and height.
    quad->transform()->SetLocalScale({VideoSpheresBuilder::QUAD_WIDTH, VideoSpheresBuilder::QUAD_HEIGHT, 1});

    EyeSphereComponent::Setup setup;
    setup.targetEye = eye;
    // Starts with the full sphere; the other two meshes travel in the settings below.
    setup.sphereRenderer = AddSurface(sphere, meshes.sphere360, VideoSpheresBuilder::SPHERE_SHADER);
    setup.quadRenderer = AddSurface(quad, meshes.quad, VideoSpheresBuilder::QUAD_SHADER);
    // The pose applied with each mesh undoes the eye screen's half turn about x, so that the centre
    // of the picture lies ahead (+z) and its top up; the 270 degree one also undoes its half turn about y.
    setup.sphericalSettings = {meshes.sphere360, meshes.sphere270, meshes.sphere180,
                               Vector3(180, 0, 0),  Vector3(180, 180, 0), Vector3(180, 0, 0)};
    setup.quadHolder = holder->transform();
    setup.meshToggler = root->AddComponent<RendererToggler>();
    setup.skyboxMaterial = skybox;
    return root->AddComponent<EyeSphereComponent>(std::move(setup));
}

}  // namespace

VideoSpheresComponent* VideoSpheresBuilder::Build(engine::Transform* parent) {
    GameObject* root = GameObject::Create(NAME, parent);
    root->SetActive(false);

    auto skybox = engine::Material::Create(engine::Shader::Find(SKYBOX_SHADER));
    skybox->SetName("VideoSkybox");
    skybox->SetFloat(EyeSphereComponent::EXPOSURE, 1.0f);
    GameObject* backdrop = GameObject::Create("Backdrop", root->transform());
    // The material AddSurface made is replaced at once by the shared one, so a change the eyes
    // make to the sky material shows on the backdrop.
    AddSurface(backdrop, InwardSphere(360, SPHERE_RADIUS * 4, 32, 16), SKYBOX_SHADER)->SetSharedMaterial(skybox);

    // Column counts follow the angle, which gives each sphere the same step: 360 / 64, 270 / 48
    // and 180 / 32 are all 5.625 degrees, as are the 32 rows over 180.
    Meshes meshes{InwardSphere(360, SPHERE_RADIUS, 64, 32), InwardSphere(270, SPHERE_RADIUS, 48, 32),
                  InwardSphere(180, SPHERE_RADIUS, 32, 32), Quad()};
    EyeSphereComponent* left = BuildEye(root->transform(), "LeftEye", engine::StereoTargetEyeMask::Left, meshes, skybox);
    EyeSphereComponent* right =
        BuildEye(root->transform(), "RightEye", engine::StereoTargetEyeMask::Right, meshes, skybox);

    GameObject* theatre = GameObject::Create("CinemaTheatre", root->transform());
    theatre->SetActive(false);
    AddSurface(theatre, InwardSphere(180, SPHERE_RADIUS * 2, 16, 8), THEATRE_SHADER);

    return root->AddComponent<VideoSpheresComponent>(left, right, theatre);
}

// Builds a grid of (columns + 1) * (rows + 1) vertices on a sphere section centred on +z and
// reaching from pole to pole. Both counts are divisors and must be at least 1. For 180 degrees, u
// = 0 on the equator points to -x, u = 0.5 to +z and u = 1 to +x.
std::shared_ptr<engine::Mesh> VideoSpheresBuilder::InwardSphere(float degrees, float radius, int columns, int rows) {
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    for (int row = 0; row <= rows; ++row) {
        const float v = static_cast<float>(row) / static_cast<float>(rows);
        const float latitude = (v * 180.0f - 90.0f) * toRadians;
        // The last column is included even for 360 degrees, where it lies on the first. It needs
        // its own vertices because it carries u = 1 instead of 0; sharing them would squeeze the
        // whole picture backwards into the last strip.
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(columns);
            const float longitude = (u - 0.5f) * degrees * toRadians;
            const Vector3 direction(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                                    std::cos(latitude) * std::cos(longitude));
            vertices.push_back(direction * radius);
            // Normals point to the centre, where the viewer is.
            normals.push_back(-direction);
            uvs.emplace_back(u, v);
        }
    }
    // Clockwise as seen from the centre: bottom left, top left, bottom right; top left, top right,
    // bottom right.
    std::vector<int> triangles;
    const int stride = columns + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Corners of one cell: a and b on the lower row, c and d above them. With 64 columns
            // the stride is 65, so row 1, column 0 gives 65, 66, 130 and 131.
            const int a = row * stride + column;
            const int b = a + 1;
            const int c = a + stride;
            const int d = c + 1;
            // In the rows at the poles one triangle of each cell collapses, because the whole edge
            // lies on a single point; the other still closes the sphere.
            triangles.insert(triangles.end(), {a, c, b, c, d, b});
        }
    }
    auto mesh = engine::Mesh::Create();
    // The name holds only the angle, so spheres of equal angle but different radius share it.
    mesh->SetName("InwardSphere" + std::to_string(static_cast<int>(degrees)));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<engine::Mesh> VideoSpheresBuilder::Quad() {
    auto mesh = engine::Mesh::Create();
    mesh->SetName("VideoQuad");
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    // The picture is turned by half a turn in its plane: the bottom left corner takes (1, 1) and
    // the top right (0, 0). The order here must match the vertices above.
    mesh->SetUV({{1, 1}, {1, 0}, {0, 1}, {0, 0}});
    // Clockwise as seen from -z, the side the normals face.
    mesh->SetTriangles({0, 1, 2, 1, 3, 2});
    return mesh;
}

}  // namespace corvalin
