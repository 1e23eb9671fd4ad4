/*
 * Shows a large picture as a grid of tiles, each with its own sub-mesh, material and texture.
 * SliceFileByUrl hides the grid, decodes and slices the file through a promise chain, then stores
 * the tiles with Replace and puts them on the materials with ShowTexturesImmediate, which shows
 * the grid again. A generation counter decides which load may touch the grid when several overlap.
 * The curvature setters write shader values to all tile materials at once.
 */
#include "gallery/photo/SlicedPhotoView.h"

#include "core/async/AppLog.h"
#include "core/util/ArgumentOutOfRangeError.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace corvalin {

// The tile textures, the loading flag and the generation are left out of the copy. Replace
// destroys the textures a view holds, so a shared list would let one view destroy tiles the other
// still shows.
SlicedPhotoView::SlicedPhotoView(const SlicedPhotoView& other)
    : engine::Component(other),
      _meshRenderer(other._meshRenderer),
      _meshFilter(other._meshFilter),
      _spherify(other._spherify),
      _cylindrify(other._cylindrify),
      _angleCoeff(other._angleCoeff) {}

void SlicedPhotoView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_meshRenderer);
    map.Remap(_meshFilter);
}

std::shared_ptr<engine::Mesh> SlicedPhotoView::BuildGridMesh() {
    auto mesh = engine::Mesh::Create();
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    // Each cell has its own four corners, so each sub-mesh spans the full 0..1 of its tile texture.
    for (int cell = 0; cell < TILES; ++cell) {
        // Cells run left to right and from the top row down in a unit square centred on the
        // origin. Cell 0 has x from -0.5 to -0.25 and y from 0.25 to 0.5; cell 5 is in the second
        // column and second row, with x from -0.25 to 0 and y from 0 to 0.25.
        const float x0 = static_cast<float>(cell % 4) / 4 - 0.5f, y0 = 0.5f - static_cast<float>(cell / 4 + 1) / 4;
        const float x1 = x0 + 0.25f, y1 = y0 + 0.25f;
        // The corners go bottom left, bottom right, top right, top left. The texture coordinates
        // below and the triangle indices rely on this order.
        vertices.insert(vertices.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
        uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetSubMeshCount(TILES);
    for (int cell = 0; cell < TILES; ++cell) {
        const int v = cell * 4;
        // Two triangles per cell, both clockwise with x to the right and y up; cell 1 starts at
        // vertex 4 and gives 4, 6, 5 and 4, 7, 6. Swapping two indices would turn a triangle's
        // face the other way.
        mesh->SetTriangles({v, v + 2, v + 1, v, v + 3, v + 2}, cell, false);
    }
    // Bounds and normals are derived from the finished vertices and triangles, so they come last.
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

SlicedPhotoView* SlicedPhotoView::Build(engine::Transform* parent, const char* name) {
    engine::GameObject* view = engine::GameObject::Create(name, parent);
    engine::GameObject* grid = engine::GameObject::Create("Grid", view->transform());
    auto* filter = grid->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(BuildGridMesh());
    auto* renderer = grid->AddComponent<engine::MeshRenderer>();
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < TILES; ++i) {
        // One material per tile, since each tile needs a main texture of its own.
        auto material = engine::Material::Create(engine::Shader::Find(GRID_SHADER));
        // The grid shader's own starting values: spherical, full angle.
        material->SetFloat(SPHERIFY_PROPERTY, 1);
        material->SetFloat(CYLINDRIFY_PROPERTY, 1);
        material->SetFloat(ANGLE_PROPERTY, 1);
        materials.push_back(std::move(material));
    }
    renderer->SetSharedMaterials(std::move(materials));
    // Only the child grid is hidden until there are tiles to show; the view's own object is not
    // switched off here.
    grid->SetActive(false);
    return view->AddComponent<SlicedPhotoView>(renderer, filter);
}

void SlicedPhotoView::WriteFloat(const char* property, float value) {
    if (!_meshRenderer) return;
    for (const auto& material : _meshRenderer->sharedMaterials()) {
        if (material) material->SetFloat(property, value);
    }
}

// The stored flag stands for what the materials hold, and an unchanged value skips the writes.
// Code that sets the shader property elsewhere would break that link and could make a needed write
// be skipped.
void SlicedPhotoView::SetSpherify(bool value) {
    if (value == _spherify) return;
    _spherify = value;
    WriteFloat(SPHERIFY_PROPERTY, value ? 1.0f : 0.0f);
}

void SlicedPhotoView::SetCylindrify(bool value) {
    if (value == _cylindrify) return;
    _cylindrify = value;
    WriteFloat(CYLINDRIFY_PROPERTY, value ? 1.0f : 0.0f);
}

// Writes every time, without the comparison that the two switches above make.
void SlicedPhotoView::SetAngleCoeff(float value) {
    _angleCoeff = value;
    WriteFloat(ANGLE_PROPERTY, value);
}

void SlicedPhotoView::SetGridShown(bool shown) {
    if (_meshRenderer) _meshRenderer->gameObject()->SetActive(shown);
}

void SlicedPhotoView::SliceFileByUrl(const std::string& url) {
    ENGINE_ASSERT_MAIN_THREAD();
    SetGridShown(false);
    _isLoading = true;
    // Each call takes a new number, which makes earlier loads outdated. If load A has 5 and load B
    // then takes 6, A finds 5 != 6 when it finishes, destroys its own tiles and leaves the grid to
    // B.
    const int generation = ++_generation;
    engine::Ref<SlicedPhotoView> self(this);
    // Also false once the view itself is gone, so the callbacks check it before they use self.
    auto isCurrent = [self, generation] { return self && self->_generation == generation; };
    engine::Promise<DecodedImage> decoding;
    try {
        // LoadStbImage would download a ".gif" address; a local GIF is decoded from its file as the
        // other pictures are.
        const bool gif = url.size() >= 4 && url.compare(url.size() - 4, 4, ".gif") == 0;
        decoding = gif ? TextureExtensions::DecodeFile(url)
                       : TextureExtensions::LoadStbImage(url, StbImageTextureFormat::rgb);
    } catch (...) {
        // An exception thrown before any promise exists becomes a rejected one, so it reaches the
        // same Catch below, which logs it and ends the loading state.
        decoding = engine::Promise<DecodedImage>::Rejected(std::current_exception());
    }
    decoding.Then([](const DecodedImage& image) { return TextureExtensions::GetSlicedTextures4X4(image, true); })
        .Then([self, isCurrent](const std::vector<TexturePtr>& textures) {
            if (!isCurrent()) {
                // A newer load owns the grid now.
                for (const TexturePtr& texture : textures) engine::Object::Destroy(texture.get());
                return;
            }
            // The new tiles are stored first, so the view owns them even if showing them throws.
            // Such an exception also ends in the Catch below.
            self->Replace(textures);
            self->ShowTexturesImmediate(self->_textureArray);
            self->_isLoading = false;
        })
        .Catch([self, isCurrent](const std::exception_ptr& error) {
            AppLog::e(TAG, engine::Clip(engine::FullText(error)));
            // An outdated load that fails must not clear the flag, since the newer load is still
            // running.
            if (isCurrent()) self->_isLoading = false;
        });
}

// Takes over the new tiles and destroys the old ones. A texture found in both lists is kept, or
// the view would destroy a tile it is about to show. Textures are compared by pointer, not by
// content.
void SlicedPhotoView::Replace(std::vector<TexturePtr> textures) {
    for (const TexturePtr& old : _textureArray) {
        bool kept = false;
        for (const TexturePtr& texture : textures) kept = kept || texture == old;
        if (!kept) engine::Object::Destroy(old.get());
    }
    _textureArray = std::move(textures);
}

// Puts tile k on the material that MaterialOfTile names for it, as tile order and material order
// may differ. The loop stops at the shorter of the two lists, so surplus materials keep their
// texture.
void SlicedPhotoView::ShowTexturesImmediate(const std::vector<TexturePtr>& textures) {
    ENGINE_ASSERT(_meshRenderer, "the sliced view needs its grid renderer");
    const auto& materials = _meshRenderer->sharedMaterials();
    const int count = static_cast<int>(materials.size());
    for (int k = 0; k < count && k < static_cast<int>(textures.size()); ++k) {
        const int slot = MaterialOfTile(k);
        // With fewer materials than tiles, a tile below the count can still map to a slot beyond
        // it. The exception leaves before the grid is shown.
        if (slot >= count) throw ArgumentOutOfRangeError("index");
        materials[static_cast<std::size_t>(slot)]->SetMainTexture(textures[static_cast<std::size_t>(k)]);
    }
    SetGridShown(true);
}

// Changes the mesh alone; the renderer keeps its tile materials and textures. Without a mesh
// filter nothing happens.
void SlicedPhotoView::SetMesh(std::shared_ptr<engine::Mesh> mesh) {
    if (_meshFilter) _meshFilter->SetSharedMesh(std::move(mesh));
}

engine::Promise<SlicedPhotoView::Bytes> SlicedPhotoView::LoadLowresTexture(const Bytes& bytes) {
    TexturePtr texture = engine::Texture2D::Create(2, 2);
    texture->LoadImage(bytes, false);
    engine::Object::Destroy(texture.get());
    return engine::Promise<Bytes>::Resolved(bytes);
}

}  // namespace corvalin
