// Helpers shared by the UI widget tests: rect-transform objects and a rectangle seen from the parent.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/kernel/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace engine::ui::testing {

inline RectTransform* MakeRect(const std::string& name, RectTransform* parent = nullptr,
                               Vector2 size = {100, 100}) {
    GameObject* object = GameObject::Create<RectTransform>(name, parent);
    auto* rect = static_cast<RectTransform*>(object->transform());
    rect->SetSizeDelta(size);
    return rect;
}

// The child's rectangle in its parent's space (no rotation or scale in these fixtures).
inline Rect InParent(const RectTransform* child) {
    Rect r = child->rect();
    r.x += child->localPosition().x;
    r.y += child->localPosition().y;
    return r;
}

#define EXPECT_VEC3_NEAR(actual, ex, ey, ez)           \
    do {                                               \
        const ::engine::Vector3 v_ = (actual);         \
        EXPECT_NEAR(v_.x, (ex), 1e-4f) << #actual;     \
        EXPECT_NEAR(v_.y, (ey), 1e-4f) << #actual;     \
        EXPECT_NEAR(v_.z, (ez), 1e-4f) << #actual;     \
    } while (0)

#define EXPECT_RECT_NEAR(actual, ex, ey, ew, eh)       \
    do {                                               \
        const ::engine::Rect r_ = (actual);            \
        EXPECT_NEAR(r_.x, (ex), 1e-4f) << #actual;     \
        EXPECT_NEAR(r_.y, (ey), 1e-4f) << #actual;     \
        EXPECT_NEAR(r_.width, (ew), 1e-4f) << #actual; \
        EXPECT_NEAR(r_.height, (eh), 1e-4f) << #actual;\
    } while (0)

}  // namespace engine::ui::testing
