/*
 * Shows one slide of a port at a time as a sphere of textured cells, with link spheres and comment
 * markers around it. Open picks the first slide and SwitchToSlideById another; both end in
 * LoadSlide, which clears the old markers, reuses or rebuilds the cells and starts the tile and
 * comment loads. Those finish later, so each captures _generation and gives up when LoadSlide,
 * Close or a waiting Open has advanced it. Cells and markers come from pools that must exist
 * before anything is shown or cleared.
 */
#include "gallery/vimbla/Vimbla360PhotoView.h"

#include <algorithm>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/async/IPromiseExtentions.h"
#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Exceptions.h"
#include "gallery/vimbla/CommentPoint.h"
#include "gallery/vimbla/GeometryTools.h"
#include "gallery/vimbla/MeshSegment.h"
#include "gallery/vimbla/PortInfo.h"
#include "gallery/vimbla/SlideTransitionSphere.h"
#include "ui/widgets/BottomPanel.h"

namespace corvalin {

namespace {

// How many instances a pool is given at the start and the step by which it grows. The initializers
// below follow this order.
struct PoolSize {
    int initial;
    int growth;
};
constexpr PoolSize SPHERES{10, 10};
constexpr PoolSize POINTS{10, 10};
constexpr PoolSize SEGMENTS{64, 64};

// What a slide shows on its cells: columns, rows and one address per cell in the service's tile
// order (empty where the grid lists no tile).
struct ShownGrid {
    int countX = 1;
    int countY = 1;
    std::vector<std::string> tiles;
};

// Falls back to a 1 x 1 grid holding the preview when the slide has no grid or a count is out of
// range; only the second case is logged. The result therefore has at least one cell, though its
// address may be empty.
ShownGrid GridOf(const SlideInfo& slide) {
    const std::shared_ptr<GridInfo>& grid = slide.GridInfo();
    // Both counts are checked before they are multiplied, so a zero, negative or huge count from
    // the data never reaches the resize below.
    const auto usable = [](int count) { return count >= 1 && count <= Vimbla360PhotoView::MAX_CELLS_PER_AXIS; };
    ShownGrid shown;
    if (!grid || !usable(grid->CountX()) || !usable(grid->CountY())) {
        if (grid) {
            AppLog::w(Vimbla360PhotoView::TAG, "Grid " + std::to_string(grid->CountX()) + " x " +
                                                   std::to_string(grid->CountY()) + " is out of range; showing the preview");
        }
        shown.tiles.push_back(slide.PreviewUrl());
        return shown;
    }
    shown.countX = grid->CountX();
    shown.countY = grid->CountY();
    const std::size_t size = static_cast<std::size_t>(shown.countX * shown.countY);
    shown.tiles.resize(size);
    if (grid->Tiles()) {
        // Stops at the shorter of the two lists. A 4 x 2 grid has 8 cells: with 6 tiles listed the
        // last two addresses stay empty, and with 10 the last two tiles are ignored.
        for (std::size_t t = 0; t < size && t < grid->Tiles()->size(); ++t) {
            const auto& tile = (*grid->Tiles())[t];
            if (tile) shown.tiles[t] = tile->ImageUrl();
        }
    }
    return shown;
}

}  // namespace

Vimbla360PhotoView::Vimbla360PhotoView() = default;

Vimbla360PhotoView::Vimbla360PhotoView(const SceneValues& values)
    : _environment(values.environment),
      _pointsHolder(values.pointsHolder),
      _segmentTemplate(values.segmentTemplate),
      _sphereTemplate(values.sphereTemplate),
      _pointTemplate(values.pointTemplate),
      _bottomPanelTransform(values.bottomPanelTransform) {}

// A copy takes the scene references only; state and pools belong to the original.
Vimbla360PhotoView::Vimbla360PhotoView(const Vimbla360PhotoView& other)
    : InjectedBehaviour(other),
      IWindow(other),
      _environment(other._environment),
      _pointsHolder(other._pointsHolder),
      _segmentTemplate(other._segmentTemplate),
      _sphereTemplate(other._sphereTemplate),
      _pointTemplate(other._pointTemplate),
      _bottomPanelTransform(other._bottomPanelTransform) {}

Vimbla360PhotoView::~Vimbla360PhotoView() = default;

Vimbla360PhotoView* Vimbla360PhotoView::Build(engine::Transform* parent, engine::Transform* environment,
                                               const char* name) {
    using engine::GameObject;
    GameObject* window = GameObject::Create(name, parent);
    // Switched off before the component is added, so the window is first enabled only when it is
    // shown. Open counts on this order and waits for the data source if it comes earlier.
    window->SetActive(false);
    SceneValues values;
    values.environment = environment;
    GameObject* holder = GameObject::Create("Points", window->transform());
    holder->SetActive(false);
    values.pointsHolder = holder->transform();
    GameObject* templates = GameObject::Create("Templates", window->transform());
    // The inactive holder keeps the templates themselves out of the scene; only their pooled
    // copies are meant to be seen.
    templates->SetActive(false);
    values.segmentTemplate = MeshSegment::Build(templates->transform());
    values.sphereTemplate = SlideTransitionSphere::Build(templates->transform());
    values.pointTemplate = CommentPoint::Build(templates->transform());
    values.bottomPanelTransform = GameObject::Create("BottomPanel", window->transform())->transform();
    return window->AddComponent<Vimbla360PhotoView>(values);
}

void Vimbla360PhotoView::RemapReferences(const engine::CloneMap& map) {
    map.Remap(_environment);
    map.Remap(_pointsHolder);
    map.Remap(_segmentTemplate);
    map.Remap(_sphereTemplate);
    map.Remap(_pointTemplate);
    map.Remap(_bottomPanelTransform);
}

void Vimbla360PhotoView::Awake() {
    InjectedBehaviour::Awake();
    // The row of the bottom panel is built once; a panel that is already there is kept.
    if (_bottomPanel) return;
    engine::Transform* anchor = _bottomPanelTransform ? _bottomPanelTransform.get() : transform();
    _bottomPanel = BottomPanel::BackRow(anchor);
}

// Runs its body once, on the first Open or LoadSlide. Link spheres and comment points go under the
// points holder, which Show and Hide switch, while the segments go under the environment, so
// hiding the points leaves the picture visible. A missing parent is replaced by the view's own
// transform.
void Vimbla360PhotoView::CreatePools() {
    if (_poolsCreated) return;
    engine::Transform* segmentsParent = _environment ? _environment.get() : transform();
    engine::Transform* pointsParent = _pointsHolder ? _pointsHolder.get() : transform();
    _spherePool = std::make_unique<TemplatePool<SlideTransitionSphere>>(_sphereTemplate.get(), pointsParent,
                                                                        SPHERES.initial, SPHERES.growth, false);
    _pointPool = std::make_unique<TemplatePool<CommentPoint>>(_pointTemplate.get(), pointsParent, POINTS.initial,
                                                              POINTS.growth, false);
    _segmentPool = std::make_unique<TemplatePool<MeshSegment>>(_segmentTemplate.get(), segmentsParent,
                                                               SEGMENTS.initial, SEGMENTS.growth, true);
    _transitions.reserve(10);
    _commentPoints.reserve(10);
    _segments.reserve(64);
    _poolsCreated = true;
}

void Vimbla360PhotoView::Open(std::shared_ptr<PortInfo> portInfo) {
    ++_openCount;
    CreatePools();
    _portInfo = std::move(portInfo);
    if (!_portInfo || !_portInfo->Slides() || _portInfo->Slides()->empty() || !_portInfo->Slides()->front()) {
        AppLog::e(TAG, "The port has no slides; nothing to show");
        return;
    }
    std::shared_ptr<SlideInfo> first = _portInfo->Slides()->front();
    if (_dataSource) {
        LoadSlide(first);
        return;
    }
    // The first open comes before the window's object is first enabled, which injects the source.
    // A later Open or slide change (a new generation) takes over from this wait.
    engine::Ref<Vimbla360PhotoView> self(this);
    // Advancing the generation here also drops tiles and comments still loading for the slide
    // shown before.
    const int generation = ++_generation;
    // The test for a destroyed view ends the wait, which could otherwise go on forever because the
    // source would never appear.
    IPromiseExtentions::LogCatch(AsyncManager::WaitUntil([self] { return !self || static_cast<bool>(self->_dataSource); })
                                     .Then([self, first, generation] {
                                         if (self && self->_generation == generation) self->LoadSlide(first);
                                     }));
}

// Takes the first slide with this id, so a duplicate further down the list is never reached. An
// unknown id changes nothing on screen.
void Vimbla360PhotoView::SwitchToSlideById(const std::string& id) {
    if (_portInfo && _portInfo->Slides()) {
        for (const auto& slide : *_portInfo->Slides()) {
            if (slide && slide->Id() == id) {
                LoadSlide(slide);
                return;
            }
        }
    }
    AppLog::w(TAG, "No slide \"" + engine::Clip(id, 256) + "\" in the port; staying");
}

// Passes the tile number along with the texture, because loads may finish in any order. Point
// filtering takes the nearest texel without blending. A null texture is passed on as it is.
engine::Promise<Vimbla360PhotoView::IndexedTexture> Vimbla360PhotoView::LoadTextureIndexed(const std::string& url,
                                                                                            int index) {
    return TextureExtensions::LoadTexture(url, true, false).Then([index](const TextureExtensions::TexturePtr& texture) {
        if (texture) texture->SetFilterMode(engine::FilterMode::Point);
        return IndexedTexture{index, texture};
    });
}

// The one place where a tile texture changes hands: _tileTextures runs parallel to _segments and
// owns the textures, and the one being replaced is destroyed. Null means black on the renderer but
// stays null in the list, so the shared black texture is never destroyed here.
void Vimbla360PhotoView::SetSegmentTexture(std::size_t index, std::shared_ptr<engine::Texture2D> texture) {
    if (index >= _segments.size() || !_segments[index]) return;
    if (_tileTextures[index] && _tileTextures[index] != texture) engine::Object::Destroy(_tileTextures[index].get());
    _tileTextures[index] = texture;
    engine::MeshRenderer* renderer = _segments[index]->Renderer();
    if (renderer) {
        renderer->material()->SetMainTexture(texture ? texture : engine::Texture2D::blackTexture());
    }
}

void Vimbla360PhotoView::ReleaseTileTextures() {
    for (std::size_t i = 0; i < _segments.size(); ++i) SetSegmentTexture(i, nullptr);
}

// The order matters: the generation goes up first so that older loads are out, then the markers
// and cells are reset, and only then do new loads start. Until its tile lands, a cell is black.
void Vimbla360PhotoView::LoadSlide(const std::shared_ptr<SlideInfo>& slide) {
    if (!slide) return;
    CreatePools();
    const int generation = ++_generation;
    _slide = slide;
    ClearTransitions();
    ClearCommentPoints();

    const ShownGrid grid = GridOf(*slide);
    const std::size_t size = grid.tiles.size();
    // The counts are compared as well as the size, because 4 x 2 and 2 x 4 both have 8 cells but
    // need different meshes. With the same shape the segments stay and only their textures are
    // freed.
    if (_segments.size() == size && _countX == grid.countX && _countY == grid.countY) {
        ReleaseTileTextures();
    } else {
        ClearSegments();
        const GridMeshes meshes = GeometryTools::GenearteGridSubMeshes(
            grid.countX, grid.countY,
            [](bool& shouldI, int& angle) {
                shouldI = true;
                angle = 360;
            },
            [](bool& shouldI) { shouldI = true; }, 1.0f, REFERENCE_TEXEL_SIZE);
        // Segments are stored row by row, so the cell in row i and column j gets index i * countX
        // + j: with 4 columns, row 1 and column 2 make 6.
        for (int i = 0; i < grid.countY; ++i) {
            for (int j = 0; j < grid.countX; ++j) {
                MeshSegment* segment = _segmentPool->ObtainInstance();
                if (segment->Filter()) segment->Filter()->SetSharedMesh(meshes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
                _segments.push_back(segment);
                // The texture slot must exist before SetSegmentTexture reads it. That call also
                // blackens a recycled segment.
                _tileTextures.emplace_back();
                SetSegmentTexture(_segments.size() - 1, nullptr);
            }
        }
        _countX = grid.countX;
        _countY = grid.countY;
    }

    // Tiles: tile t goes on the segment at size - 1 - t.
    engine::Ref<Vimbla360PhotoView> self(this);
    std::vector<engine::Promise<>> loads;
    for (std::size_t t = 0; t < size; ++t) {
        if (grid.tiles[t].empty()) continue;  // no tile listed: the cell stays black
        loads.push_back(LoadTextureIndexed(grid.tiles[t], static_cast<int>(t)).Then([self, generation, size](const IndexedTexture& loaded) {
            if (!self || self->_generation != generation) {
                // The texture was never handed to a segment, so it has to be freed here.
                if (loaded.second) engine::Object::Destroy(loaded.second.get());
                return;
            }
            // Tiles fill the segments backwards: in a 4 x 2 grid tile 0 goes on segment 7, the
            // last column of the last row, and tile 7 on segment 0. The index fits because
            // LoadSlide and Close advance the generation before they change the segments.
            self->SetSegmentTexture(size - 1 - static_cast<std::size_t>(loaded.first), loaded.second);
            if (self->onTileLanded) self->onTileLanded(loaded.first);
        }));
    }
    // Each tile sets its own segment as it arrives, so this combined promise serves only to log a
    // failure. A tile that fails leaves its cell black and does not hold back the others.
    IPromiseExtentions::LogCatch(engine::Promise<>::All(std::move(loads)));

    // Links.
    if (slide->Transitions()) {
        for (const auto& transition : *slide->Transitions()) {
            // Bind does not move a sphere for a link without a position, so a recycled one would
            // turn up at its last place.
            if (!transition || !transition->PositionVec()) continue;
            SlideTransitionSphere* sphere = _spherePool->ObtainInstance();
            sphere->Bind(this, transition);
            _transitions.push_back(sphere);
        }
    }
    // Raised once cells and links are in place; tiles may still be loading, and the comment points
    // are not requested yet.
    if (onSlideShown) onSlideShown();

    // Comment points: the port's pairs kept for this slide's own points, in the delivered order.
    if (!_dataSource) return;
    // The ids are copied into the callback, so the filter does not depend on the slide still being
    // there when the answer comes.
    std::vector<std::string> ids;
    if (slide->Points() && slide->Points()->Comments()) {
        for (const auto& point : *slide->Points()->Comments()) {
            if (point) ids.push_back(point->Id());
        }
    }
    IPromiseExtentions::LogCatch(_dataSource->Fetch(PointCommentsFetchArgs(_portInfo))
                                     .Then([self, generation, ids](const std::vector<PointComments>& pairs) {
                                         if (!self || self->_generation != generation) return;
                                         for (const auto& pair : pairs) {
                                             if (!pair.first || !pair.first->PositionVec()) continue;
                                             // The fetch covers the whole port. If the slide has
                                             // points a and b and the answer brings a, c, b,
                                             // markers appear for a and b. A slide without points
                                             // gets none, yet onPointsBound still follows.
                                             if (std::find(ids.begin(), ids.end(), pair.first->Id()) == ids.end()) continue;
                                             CommentPoint* marker = self->_pointPool->ObtainInstance();
                                             marker->Bind(self.get(), pair);
                                             self->_commentPoints.push_back(marker);
                                         }
                                         if (self->onPointsBound) self->onPointsBound();
                                     }));
}

// Unbinding comes before recycling, so that the pool never holds a sphere that still listens for
// clicks or accepts a late preview.
void Vimbla360PhotoView::ClearTransitions() {
    for (auto it = _transitions.rbegin(); it != _transitions.rend(); ++it) {
        if (!*it) continue;
        (*it)->Unbind();
        _spherePool->RecycleInstance(engine::Ref<SlideTransitionSphere>(*it));
    }
    _transitions.clear();
}

// The fetch callback only appends markers, so LoadSlide has to empty the list first or those of
// the previous slide would remain.
void Vimbla360PhotoView::ClearCommentPoints() {
    for (auto it = _commentPoints.rbegin(); it != _commentPoints.rend(); ++it) {
        if (!*it) continue;
        (*it)->Unbind();
        _pointPool->RecycleInstance(engine::Ref<CommentPoint>(*it));
    }
    _commentPoints.clear();
}

void Vimbla360PhotoView::ClearSegments() {
    // The index is unsigned, so it is tested before it is lowered: 3 segments are visited as 2, 1,
    // 0 and an empty list ends at once.
    for (std::size_t i = _segments.size(); i-- > 0;) {
        if (!_segments[i]) continue;
        // Frees the tile while the segment is still listed; after the lists are cleared its
        // texture could not be found any more.
        SetSegmentTexture(i, nullptr);
        _segmentPool->RecycleInstance(engine::Ref<MeshSegment>(_segments[i]));
    }
    _segments.clear();
    _tileTextures.clear();
    // Usable grids have counts of at least 1, so zeros match none of them and the next LoadSlide
    // builds new segments.
    _countX = 0;
    _countY = 0;
}

void Vimbla360PhotoView::Show() {
    if (_pointsHolder) _pointsHolder->gameObject()->SetActive(true);
}

void Vimbla360PhotoView::Hide() {
    if (_pointsHolder) _pointsHolder->gameObject()->SetActive(false);
}

void Vimbla360PhotoView::Close() {
    // The clearing below hands instances back to the pools; before the first Open or LoadSlide
    // there are neither pools nor anything to clear. The pools stay afterwards for the next Open.
    if (!_poolsCreated) return;
    ++_generation;  // what is still loading for the closed slide is dropped
    ClearTransitions();
    ClearCommentPoints();
    ClearSegments();
}

}  // namespace corvalin
