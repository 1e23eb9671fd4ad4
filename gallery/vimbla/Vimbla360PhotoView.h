// The 360 view of one port of the photo-sharing service, scene object "VimblaViewerWindow": the
// slide's panorama on a sphere of grid cells (one tile texture per cell), clickable spheres leading
// to the port's other slides, and the slide's comment points. The navigator calls Open with the port,
// then Show; the view starts on the port's first slide.
//
// Segments live under the environment object (switched with the VimblaViewer environment); spheres
// and markers under the points holder (shown and hidden with the window). Pools are made on the first
// Open and kept. Each LoadSlide starts a new generation: tiles, previews and comment pairs of a slide
// that was replaced before they arrived are dropped (late tile textures destroyed), and the tile
// textures the view put on its segments are destroyed when they are replaced, so live textures stay
// bounded however many slides are shown. Tile addresses load as http(s) only.
//
// A slide without a grid, or whose grid counts lie outside 1..64 per axis, shows its preview on one
// cell covering the sphere. A missing or failing tile leaves its cell black; links and points without
// a whole position are skipped; a link to a slide the port lacks does nothing. Scene component, main
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/di/Inject.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/async/Promise.h"
#include "engine/kernel/Object.h"
#include "engine/render/Texture2D.h"
#include "gallery/vimbla/PointCommentsDataSource.h"
#include "ui/menus/TemplatePool.h"
#include "ui/navigation/IWindow.h"

namespace corvalin {

class BottomPanel;
class CommentPoint;
class MeshSegment;
class PortInfo;
class SlideInfo;
class SlideTransitionSphere;

class Vimbla360PhotoView : public InjectedBehaviour, public IWindow {
public:
    static constexpr const char* TAG = "Vimbla360PhotoView";
    static constexpr float REFERENCE_TEXEL_SIZE = 0.00390625f;
    static constexpr int MAX_CELLS_PER_AXIS = 64;

    struct SceneValues {
        engine::Transform* environment = nullptr;
        engine::Transform* pointsHolder = nullptr;
        MeshSegment* segmentTemplate = nullptr;
        SlideTransitionSphere* sphereTemplate = nullptr;
        CommentPoint* pointTemplate = nullptr;
        engine::Transform* bottomPanelTransform = nullptr;
    };
    using IndexedTexture = std::pair<int, std::shared_ptr<engine::Texture2D>>;

    Vimbla360PhotoView();
    explicit Vimbla360PhotoView(const SceneValues& values);
    Vimbla360PhotoView(const Vimbla360PhotoView& other);
    ~Vimbla360PhotoView() override;

    // The window object under `parent` (inactive) with its points holder and templates; the segments
    // go under `environment`, the viewer environment's object.
    static Vimbla360PhotoView* Build(engine::Transform* parent, engine::Transform* environment,
                                     const char* name = "VimblaViewerWindow");

    void Open(std::shared_ptr<PortInfo> portInfo);
    void LoadSlide(const std::shared_ptr<SlideInfo>& slide);
    // LoadSlide with the port's first slide of this id; nothing (logged) when there is none.
    void SwitchToSlideById(const std::string& id);
    // Loads the picture at url (non-readable, point-filtered) and resolves with (index, texture).
    static engine::Promise<IndexedTexture> LoadTextureIndexed(const std::string& url, int index);
    void ClearTransitions();
    void ClearCommentPoints();
    void ClearSegments();

    void Show() override;
    void Hide() override;
    void Close() override;
    EnvironmentType Environment() override { return EnvironmentType::VimblaViewer; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    const std::shared_ptr<PortInfo>& portInfo() const { return _portInfo; }
    const std::shared_ptr<SlideInfo>& slide() const { return _slide; }
    const std::vector<MeshSegment*>& segments() const { return _segments; }
    const std::vector<SlideTransitionSphere*>& transitions() const { return _transitions; }
    const std::vector<CommentPoint*>& commentPoints() const { return _commentPoints; }
    int countX() const { return _countX; }
    int countY() const { return _countY; }
    engine::Transform* pointsHolder() const { return _pointsHolder.get(); }
    int openCount() const { return _openCount; }

    // Raised on the main thread for the host's prints: after a slide's segments and spheres are
    // laid out, when a tile lands (its index), and when the slide's comment points are bound.
    std::function<void()> onSlideShown;
    std::function<void(int)> onTileLanded;
    std::function<void()> onPointsBound;

private:
    void CreatePools();
    void SetSegmentTexture(std::size_t index, std::shared_ptr<engine::Texture2D> texture);
    void ReleaseTileTextures();

    Inject<PointCommentsDataSource> _dataSource{this};
    engine::Ref<engine::Transform> _environment;
    engine::Ref<engine::Transform> _pointsHolder;
    engine::Ref<MeshSegment> _segmentTemplate;
    engine::Ref<SlideTransitionSphere> _sphereTemplate;
    engine::Ref<CommentPoint> _pointTemplate;
    engine::Ref<engine::Transform> _bottomPanelTransform;
    std::unique_ptr<BottomPanel> _bottomPanel;

    std::shared_ptr<PortInfo> _portInfo;
    std::shared_ptr<SlideInfo> _slide;
    std::unique_ptr<TemplatePool<SlideTransitionSphere>> _spherePool;
    std::unique_ptr<TemplatePool<CommentPoint>> _pointPool;
    std::unique_ptr<TemplatePool<MeshSegment>> _segmentPool;
    bool _poolsCreated = false;
    std::vector<SlideTransitionSphere*> _transitions;
    std::vector<CommentPoint*> _commentPoints;
    std::vector<MeshSegment*> _segments;
    // The tile texture this view loaded for each segment (null while black), destroyed on replace.
    std::vector<std::shared_ptr<engine::Texture2D>> _tileTextures;
    int _countX = 0;
    int _countY = 0;
    int _generation = 0;
    int _openCount = 0;
};

}  // namespace corvalin
