/*
 * Copies one offer's fields onto whichever labels and image the row has, testing each separately
 * so that a row lacking one still shows the rest. Bind registers no listener, which is why Unbind
 * has nothing to undo.
 */
#include "social/rewards/ProfileSectionBrimtokensOffersAdapter.h"

#include <string>

#include "core/util/TextureExtensions.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

void ProfileSectionBrimtokensOffersAdapter::Bind(BrimtokensOffersView* view,
                                                 const std::shared_ptr<BrimtokensOfferItem>& element) {
    if (!view || !element) return;
    view->gameObject()->SetName("(BrimtokensOffersView)[" + element->offerId + "]");
    if (view->Title) view->Title->SetText(element->title);
    if (view->Description) view->Description->SetText(element->disclaimer);
    if (view->Reward) view->Reward->SetText(std::to_string(element->reward));
    if (view->Image) TextureExtensions::LoadTexture(view->Image.get(), element->iconUrl);
}

}  // namespace corvalin
