// One page of resource cards on a grid of Rows x Columns cells. Exactly 7 resources on a 3 x 3
// grid make a mosaic: one column, chosen at random, of three small cards, and in each other column
// a small and a big card (two cells high) in a random order. Any other count fills whole rows of
// small cards left to right. The random source is shared by all pages and can be seeded.
// Scene component, main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/kernel/Component.h"
#include "engine/kernel/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "net/v4/Resource.h"
#include "sources/decks/ResourceView.h"

namespace corvalin {

class ResourcesPageView : public engine::Component {
public:
    using Resource = Data::V4::Generated::Resource;
    using Resources = std::vector<std::shared_ptr<Resource>>;

    struct SceneValues {
        int rows = 3;
        int columns = 3;
        std::vector<ResourceView*> smallViews;  // at least 7 for the window's pages
        std::vector<ResourceView*> bigViews;    // at least 2 for the mosaic
        engine::CanvasGroup* canvasGroup = nullptr;
    };

    ResourcesPageView() = default;
    explicit ResourcesPageView(const SceneValues& values);
    ResourcesPageView(const ResourcesPageView& other);

    static void SeedRandom(std::uint32_t seed);

    // Activates the page and binds one card per resource (as many as the cards allow); the cards of
    // an earlier binding are put away first.
    void Init(const Resources& resources);
    void Clear();
    void SetAlpha(float alpha);
    // Places card `index` of the cards in use at column x, row y (column 1, row 1 is the page's own
    // position; z in the page's depth units) and activates it.
    void SetViewTransform(std::size_t index, float x, float y, float z);

    int Rows() const { return _rows; }
    int Columns() const { return _columns; }
    // The cards in use, in the order the resources went to them.
    std::vector<ResourceView*> views() const;
    bool IsBig(const ResourceView* view) const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PutCardsAway();
    void Use(ResourceView* view, float x, float y);

    int _rows = 3;
    int _columns = 3;
    std::vector<engine::Ref<ResourceView>> _smallViews;
    std::vector<engine::Ref<ResourceView>> _bigViews;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::Ref<ResourceView>> _views;
    bool _cachedSizesExists = false;
    engine::Vector3 _sizesMatrix;
};

}  // namespace corvalin
