// Marks the object under which TemplateAssetPackProjector places its template copy. Main thread
// only.
#pragma once

#include "engine/kernel/Component.h"

namespace corvalin {

class TemplateHolder : public engine::Component {};

}  // namespace corvalin
