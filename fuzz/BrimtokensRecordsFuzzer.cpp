// A reply body of the rewards programme as its client reads it: the profile (never fails), the
// offer list with and without the known-offer filter, the vendor map, the card lists, the reply
// flags, and the input as a creation date. Properties: a filtered list holds only known ids; the
// advert offer always carries advert data whose keywords are non-empty texts; the vendor map
// always has both kinds; the advert data serialises to JSON that reads back.
#include <string>

#include "core/util/Tools.h"
#include "fuzz/FuzzSupport.h"
#include "social/rewards/BrimtokensAPI.h"
#include "social/rewards/BrimtokensConstants.h"
#include "social/rewards/BrimtokensOfferItem.h"
#include "social/rewards/BrimtokensProfileItem.h"
#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/BrimtokensRedeemItem.h"
#include "social/rewards/Card.h"
#include "social/rewards/MopubOfferModelData.h"

namespace {

using namespace corvalin;

void CheckOffers(const BrimtokensOfferItem::List& offers, bool filtered) {
    const auto& known = BrimtokensConstants::AvailableOffers();
    for (const auto& offer : offers) {
        fuzzsupport::FuzzCheck(offer && offer->data, "every offer has data");
        if (filtered) fuzzsupport::FuzzCheck(known.count(offer->offerId) == 1, "a filtered list holds known ids only");
        if (offer->offerId != BrimtokensConstants::OfferMoPubId) continue;
        auto* advert = dynamic_cast<const MopubOfferModelData*>(offer->data.get());
        fuzzsupport::FuzzCheck(advert != nullptr, "the advert offer carries advert data");
        for (const auto& keyword : advert->Keywords) fuzzsupport::FuzzCheck(!keyword.empty(), "keywords are not empty");
        fuzzsupport::FuzzCheck(engine::JSONNode::TryParse(Tools::SerializeToJson(advert->Serialize())).has_value(),
                               "the advert data serialises to JSON");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)fuzzsupport::DataFolder();
    const std::string_view text = fuzzsupport::Text(data, size);
    (void)BrimtokensProfileItem::ParseDateTime(text);
    auto parsed = engine::JSONNode::TryParse(text);
    const engine::JSONNode json = parsed.value_or(engine::JSONNode());

    fuzzsupport::FuzzCheck(BrimtokensProfileItem::Parse(json) != nullptr, "the profile parse never fails");
    fuzzsupport::Tolerating([&] {
        CheckOffers(BrimtokensOfferItem::ParseItems(json, &BrimtokensConstants::AvailableOffers()), true);
    });
    fuzzsupport::Tolerating([&] { CheckOffers(BrimtokensOfferItem::ParseItems(json, nullptr), false); });
    fuzzsupport::Tolerating([&] {
        fuzzsupport::FuzzCheck(BrimtokensRedeemCardItem::ParseItems(json).size() == 2, "the vendor map has both kinds");
    });
    fuzzsupport::Tolerating([&] { (void)Card::ParseItems(json); });
    fuzzsupport::Tolerating([&] { (void)BrimtokensRedeemItem::ParseItems(json); });
    (void)BrimtokensAPI::UpdateAccepted(json);
    (void)BrimtokensAPI::StrictFlag(json, "newState");
    return 0;
}
