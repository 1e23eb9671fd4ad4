/*
 * Encodes each app as a message of its own and appends it under the list's field 1, keeping the
 * order of the input.
 */
#include "android/support/AndroidMessages.h"

#include "android/support/ProtoWriter.h"

namespace android_side {

Bytes EncodeAppItemList(const std::vector<AppItem>& items) {
    ProtoWriter list;
    for (const AppItem& item : items) {
        ProtoWriter w;
        w.String(1, item.packageName).String(2, item.iconPath).String(3, item.title).Bool(4, item.isAdded);
        list.Message(1, w.Bytes());
    }
    return list.Bytes();
}

}  // namespace android_side
