/*
 * LoadPage ignores the page number and calls onSuccess before it returns; the page count stays at
 * whatever SetTotalPages last stored.
 */
#include "rooms/ui/RoomsMenu.h"

#include "engine/kernel/Exceptions.h"

namespace corvalin {

void RoomsMenu::LoadPage(int, const PageLoaded& onSuccess, const PageFailed&) {
    if (onSuccess) onSuccess();
}

bool RoomsMenu::CheckBoundaries(int) const { throw engine::NotImplementedException(); }

void RoomsMenu::Bind(RoomHolderView*, int) { throw engine::NotImplementedException(); }

void RoomsMenu::Unbind(RoomHolderView*) { throw engine::NotImplementedException(); }

}  // namespace corvalin
