// One phone picture on the viewer's 4 x 4 grid mesh: the file is decoded, cut into 16 tiles that
// each become a texture, and tile k goes on material (k / 4) x 4 + 3 - (k mod 4) of the grid's 16
// (the columns of each row in reverse). Three shader values on every material bend the grid:
// "_SpherifyCoeff", "_CylindrifyCoeff" (written only when the flag changes; both flags start true)
// and "_AngleCoeff" (written on every set).
//
// The grid stays hidden from the start of a load until its tiles are in place. Loads carry a
// generation: only the newest SliceFileByUrl shows its tiles, an older one's tiles are released when
// they arrive, and only the newest ends IsLoading. A failed decode or slicing is logged with its full
// text, ends IsLoading and leaves the grid hidden, so the viewer's next action can run.
//
// The 16 textures shown belong to the view and are released when a new set replaces them.
// Scene component, main thread only (the tile resizing runs on pool tasks inside TextureExtensions).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

namespace corvalin {

class SlicedPhotoView : public engine::Component {
public:
    static constexpr const char* TAG = "SlicedPhotoView";
    static constexpr const char* SPHERIFY_PROPERTY = "_SpherifyCoeff";
    static constexpr const char* CYLINDRIFY_PROPERTY = "_CylindrifyCoeff";
    static constexpr const char* ANGLE_PROPERTY = "_AngleCoeff";
    static constexpr const char* GRID_SHADER = "Corvalin/SlicedPhotoGrid";
    static constexpr int TILES = 16;

    using TexturePtr = std::shared_ptr<engine::Texture2D>;
    using Bytes = std::vector<std::uint8_t>;

    SlicedPhotoView(engine::MeshRenderer* meshRenderer, engine::MeshFilter* meshFilter)
        : _meshRenderer(meshRenderer), _meshFilter(meshFilter) {}
    SlicedPhotoView(const SlicedPhotoView& other);

    // The view under `parent`: a "Grid" child holding the 4 x 4 grid mesh of 16 sub-meshes (a unit
    // square of cells facing -z, scaled by the grid shader) and one grid material per cell.
    static SlicedPhotoView* Build(engine::Transform* parent, const char* name = "SlicedPhotoView");
    // The grid mesh: 16 sub-meshes, sub-mesh m covering row m / 4 and column m mod 4.
    static std::shared_ptr<engine::Mesh> BuildGridMesh();

    // Shows the picture at the local file path.
    void SliceFileByUrl(const std::string& url);

    bool Spherify() const { return _spherify; }
    void SetSpherify(bool value);
    bool Cylindrify() const { return _cylindrify; }
    void SetCylindrify(bool value);
    float AngleCoeff() const { return _angleCoeff; }
    void SetAngleCoeff(float value);

    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool value) { _isLoading = value; }
    const std::vector<TexturePtr>& TextureArray() const { return _textureArray; }
    void SetTextureArray(std::vector<TexturePtr> textures) { _textureArray = std::move(textures); }

    // Puts the textures on the materials by the tile rule and shows the grid; IsLoading is left
    // alone. Throws ArgumentOutOfRangeError when a tile maps past the last material.
    void ShowTexturesImmediate(const std::vector<TexturePtr>& textures);
    void SetMesh(std::shared_ptr<engine::Mesh> mesh);
    // Decodes the bytes once (the texture is not kept) and resolves with the same bytes.
    engine::Promise<Bytes> LoadLowresTexture(const Bytes& bytes);

    // The material tile k goes on.
    static int MaterialOfTile(int k) { return (k / 4) * 4 + 3 - (k % 4); }

    engine::MeshRenderer* meshRenderer() const { return _meshRenderer.get(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void WriteFloat(const char* property, float value);
    void SetGridShown(bool shown);
    void Replace(std::vector<TexturePtr> textures);

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::MeshFilter> _meshFilter;
    std::vector<TexturePtr> _textureArray;
    bool _isLoading = false;
    bool _spherify = true;
    bool _cylindrify = true;
    float _angleCoeff = 0;
    int _generation = 0;
};

}  // namespace corvalin
