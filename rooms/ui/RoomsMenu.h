// The list of rooms. Its tiles (RoomHolderView) are not bound yet: a page holds no item, so every
// load succeeds at once and the list shows no tile and no error. Scene component, main thread only.
#pragma once

#include "rooms/ui/RoomHolderView.h"
#include "ui/menus/AbstractPaginatedMenu.h"

namespace corvalin {

class RoomsMenu : public AbstractPaginatedMenu<RoomHolderView> {
public:
    using SceneValues = AbstractPaginatedMenu<RoomHolderView>::SceneValues;

    explicit RoomsMenu(const SceneValues& values) : AbstractPaginatedMenu<RoomHolderView>(values) {}
    RoomsMenu(const RoomsMenu& other) = default;

    int PerPage() const override { return 0; }
    int TotalPages() const override { return _totalPages; }
    void SetTotalPages(int totalPages) override { _totalPages = totalPages; }
    bool IsPaginationEmulated() const override { return true; }
    float AnimationDuration() const override { return 1.0f; }

protected:
    void LoadPage(int page, const PageLoaded& onSuccess, const PageFailed& onFailure) override;
    // With no item on a page the menu never calls these; they throw engine::NotImplementedException.
    bool CheckBoundaries(int id) const override;
    void Bind(RoomHolderView* item, int id) override;
    void Unbind(RoomHolderView* item) override;

private:
    int _totalPages = 0;
};

}  // namespace corvalin
