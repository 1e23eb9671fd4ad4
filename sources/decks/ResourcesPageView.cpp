/*
 * Lays resources out as cards on a grid and binds them. Init clears the cards of the last binding,
 * chooses a layout, and calls Use for every card it needs; Use appends the card to the in-use list
 * and places it at once. Only after that does resource n go to card n, so the order of the Use
 * calls decides which resource sits where. The cell size is measured at the first placement and
 * kept for later ones.
 */
#include "sources/decks/ResourcesPageView.h"

#include <random>

#include "engine/kernel/GameObject.h"

namespace corvalin {
namespace {

constexpr std::size_t MOSAIC_SIZE = 7;

// Created and seeded from the system's random device on first use. SeedRandom restarts this same
// generator, so it affects the layouts of all pages drawn afterwards.
std::mt19937& Random() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

}  // namespace

ResourcesPageView::ResourcesPageView(const SceneValues& values)
    : _rows(values.rows), _columns(values.columns), _canvasGroup(values.canvasGroup) {
    for (ResourceView* view : values.smallViews) _smallViews.emplace_back(view);
    for (ResourceView* view : values.bigViews) _bigViews.emplace_back(view);
}

// The in-use list and the cached cell size are left out on purpose of a copy: it starts with no
// bound cards and measures its own cells.
ResourcesPageView::ResourcesPageView(const ResourcesPageView& other)
    : engine::Component(other),
      _rows(other._rows),
      _columns(other._columns),
      _smallViews(other._smallViews),
      _bigViews(other._bigViews),
      _canvasGroup(other._canvasGroup) {}

void ResourcesPageView::SeedRandom(std::uint32_t seed) { Random().seed(seed); }

void ResourcesPageView::Init(const Resources& resources) {
    PutCardsAway();
    gameObject()->SetActive(true);
    // The mosaic uses 3 + 1 + 1 = 5 small cards and 2 big ones, which makes the 7 resources. If a
    // condition fails, the plain rows below take over.
    if (resources.size() == MOSAIC_SIZE && _rows == 3 && _columns == 3 && _smallViews.size() >= MOSAIC_SIZE &&
        _bigViews.size() >= 2) {
        std::size_t small = 0;
        std::size_t big = 0;
        const int fullColumn = std::uniform_int_distribution<int>(0, 2)(Random());
        for (int column = 0; column < 3; ++column) {
            const float x = static_cast<float>(column);
            if (column == fullColumn) {
                for (int row = 0; row < 3; ++row) Use(_smallViews[small++].get(), x, static_cast<float>(row));
            } else if (std::uniform_real_distribution<float>(0.0f, 1.0f)(Random()) > 0.5f) {
                Use(_smallViews[small++].get(), x, 0.0f);
                // A big card covers two cells, so it is placed halfway between them: 1.5 is the
                // middle of rows 1 and 2, under a small card in row 0. The other branch mirrors
                // this with 0.5 for rows 0 and 1.
                Use(_bigViews[big++].get(), x, 1.5f);
            } else {
                Use(_bigViews[big++].get(), x, 0.5f);
                Use(_smallViews[small++].get(), x, 2.0f);
            }
        }
    } else {
        // Whole rows: card n at column n mod Columns, row n / Columns.
        const std::size_t count = std::min(resources.size(), _smallViews.size());
        // At least one column, as the loop divides by this number. With 2 columns, card 3 goes to
        // column 1, row 1.
        const std::size_t columns = static_cast<std::size_t>(std::max(1, _columns));
        for (std::size_t n = 0; n < count; ++n) {
            Use(_smallViews[n].get(), static_cast<float>(n % columns), static_cast<float>(n / columns));
        }
    }
    // Neither layout uses more cards than there are resources, so the index stays in range. An
    // empty reference is skipped without shifting the later resources.
    for (std::size_t n = 0; n < _views.size(); ++n) {
        if (ResourceView* view = _views[n].get()) view->Init(resources[n]);
    }
}

void ResourcesPageView::Use(ResourceView* view, float x, float y) {
    // Appended first, because SetViewTransform finds the card by its index in this list.
    _views.emplace_back(view);
    SetViewTransform(_views.size() - 1, x, y, 0.0f);
}

void ResourcesPageView::SetViewTransform(std::size_t index, float x, float y, float z) {
    ResourceView* view = index < _views.size() ? _views[index].get() : nullptr;
    if (!view) return;
    engine::Transform* page = transform();
    if (!_cachedSizesExists) {
        auto* rect = dynamic_cast<engine::RectTransform*>(page);
        const engine::Vector3 scale = page->lossyScale();
        const float width = rect ? rect->rect().width : 0.0f;
        const float height = rect ? rect->rect().height : 0.0f;
        // World size of one cell: a page 300 wide with 3 columns and a scale of 0.01 gives 1.
        // Without a RectTransform, width and height count as 0 and the cards share the page's
        // position in its plane.
        _sizesMatrix = {width / static_cast<float>(std::max(1, _columns)) * scale.x,
                        height / static_cast<float>(std::max(1, _rows)) * scale.y, scale.z};
        _cachedSizesExists = true;
    }
    // Rows count downwards while y points up, hence 1 - y. Column 0, row 1.5 lies one cell left
    // and half a cell below the page's position; the page's rotation is applied afterwards.
    const engine::Vector3 cell(_sizesMatrix.x * (x - 1), _sizesMatrix.y * (1 - y), _sizesMatrix.z * z);
    view->transform()->SetPosition(page->position() + page->rotation() * cell);
    view->gameObject()->SetActive(true);
}

void ResourcesPageView::PutCardsAway() {
    for (const engine::Ref<ResourceView>& view : _views) {
        if (view) view->Clear();
    }
    _views.clear();
}

void ResourcesPageView::Clear() {
    PutCardsAway();
    gameObject()->SetActive(false);
}

void ResourcesPageView::SetAlpha(float alpha) {
    if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

std::vector<ResourceView*> ResourcesPageView::views() const {
    std::vector<ResourceView*> views;
    for (const engine::Ref<ResourceView>& view : _views) views.push_back(view.get());
    return views;
}

bool ResourcesPageView::IsBig(const ResourceView* view) const {
    for (const engine::Ref<ResourceView>& big : _bigViews) {
        if (big.get() == view) return true;
    }
    return false;
}

void ResourcesPageView::RemapReferences(const engine::CloneMap& map) {
    // The in-use list needs no remapping, since a copy starts without one.
    map.RemapAll(_smallViews);
    map.RemapAll(_bigViews);
    map.Remap(_canvasGroup);
}

}  // namespace corvalin
