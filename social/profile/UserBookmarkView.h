// One row of the profile's bookmarks tab. Scene component, main thread only.
#pragma once

#include "social/profile/BaseUserView.h"

namespace corvalin {

class UserBookmarkView : public BaseUserView {
public:
    using BaseUserView::BaseUserView;
    UserBookmarkView(const UserBookmarkView& other) = default;
};

}  // namespace corvalin
