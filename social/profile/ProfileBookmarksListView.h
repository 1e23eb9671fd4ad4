// The bookmarks list of the profile window. Stands in until the profile screens are built: it keeps
// the filter the list would send with its page requests ("type:video" or "type:text"). Main thread
// only.
#pragma once

#include <string>

#include "engine/kernel/Component.h"

namespace corvalin {

class ProfileBookmarksListView : public engine::Component {
public:
    void SetVideoType(bool isVideo) { _filters = isVideo ? "type:video" : "type:text"; }

    const std::string& filters() const { return _filters; }

private:
    std::string _filters;
};

}  // namespace corvalin
