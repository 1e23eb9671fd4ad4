// The part the room screens' server-paged lists share: each page is asked of a server (item ids
// are places in the loaded page), the page count comes with each reply, and a canvas group over
// the list fades out over half a second before a page loads and in after it. A load's reply is
// taken only while no later load has started (IsLatestLoad). T is the list item's component type.
// Scene component, main thread only.
#pragma once

#include "engine/kernel/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/menus/AbstractPaginatedMenu.h"

namespace corvalin {

template <typename T>
class FadingListMenu : public AbstractPaginatedMenu<T> {
public:
    struct SceneValues : AbstractPaginatedMenu<T>::SceneValues {
        engine::CanvasGroup* canvasGroup = nullptr;  // faded between pages
    };

    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return false; }
    float AnimationDuration() const override { return 0.5f; }

    void RemapReferences(const engine::CloneMap& map) override {
        AbstractPaginatedMenu<T>::RemapReferences(map);
        map.Remap(_canvasGroup);
    }

protected:
    explicit FadingListMenu(const SceneValues& values)
        : AbstractPaginatedMenu<T>(values), _canvasGroup(values.canvasGroup) {}
    FadingListMenu(const FadingListMenu& other) : AbstractPaginatedMenu<T>(other), _canvasGroup(other._canvasGroup) {}

    void AnimateBeforeLoad(float t) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(1 - t);
    }
    void AnimateAfterLoad(float t) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(t);
    }

    // Call at the start of each load; its reply counts only while IsLatestLoad of the number holds.
    int StartLoad() { return ++_loads; }
    bool IsLatestLoad(int load) const { return load == _loads; }

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    int _totalPages = 0;
    int _loads = 0;
};

}  // namespace corvalin
