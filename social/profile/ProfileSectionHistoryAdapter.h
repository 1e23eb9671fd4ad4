// Fills a row of the profile's history tab from one entry: "Video:" or "Web:" and the title, how
// long ago, the kind's placeholder picture (no picture is downloaded), and a click that plays the
// video in its own projection or opens the page in the browser. Made by the list on its first
// enable; main thread only.
#pragma once

#include <memory>

#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "net/records/LogHistoryItem.h"
#include "social/lists/ISocialMenuAdapter.h"
#include "social/profile/UserHistoryView.h"
#include "ui/navigation/Navigation.h"

namespace corvalin {

class ProfileSectionHistoryAdapter : public Injected,
                                     public ISocialMenuAdapter<UserHistoryView, std::shared_ptr<LogHistoryItem>> {
public:
    static constexpr const char* TAG = "ProfileSectionHistoryAdapter";

    void Bind(UserHistoryView* view, const std::shared_ptr<LogHistoryItem>& element) override;
    void Unbind(UserHistoryView* view) override;

private:
    Inject<Navigation> _navigation{this};
};

}  // namespace corvalin
