// A rectangular mask (a scroll view's viewport): maskable graphics on this object and below it that
// lie wholly outside its rectangle are culled. Main thread only.
#pragma once

#include "engine/kernel/Component.h"

namespace engine::ui {

class RectMask2D : public Component {};

}  // namespace engine::ui
