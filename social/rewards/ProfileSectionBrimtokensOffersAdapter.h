// Fills one offer row of the rewards tab: the row's object is named "(BrimtokensOffersView)[ID]",
// the labels show the title, the disclaimer and the reward, and the icon is downloaded from the
// offer's address. Rows have no click. Made by the offers list; main thread only.
#pragma once

#include <memory>

#include "core/di/Injected.h"
#include "social/lists/ISocialMenuAdapter.h"
#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/BrimtokensOffersView.h"

namespace corvalin {

class ProfileSectionBrimtokensOffersAdapter
    : public Injected,
      public ISocialMenuAdapter<BrimtokensOffersView, std::shared_ptr<BrimtokensOfferItem>> {
public:
    void Bind(BrimtokensOffersView* view, const std::shared_ptr<BrimtokensOfferItem>& element) override;
    void Unbind(BrimtokensOffersView*) override {}
};

}  // namespace corvalin
