/*
 * The asset is looked up in Init, so construction needs only the type.
 */
#include "ui/widgets/SimpleBottomButtonInfo.h"

#include "ui/widgets/BottomButtons.h"

namespace corvalin {

void SimpleBottomButtonInfo::Init(BottomButtons& bottomButtons) { _bottomButton = bottomButtons.Get(_type); }

}  // namespace corvalin
