// One denomination of one vendor, as the redeem screens pass it from the denomination buttons to the
// e-mail form and the redeem request. A plain value; main thread (it belongs to the screens).
#pragma once

#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/Card.h"

namespace corvalin {

struct RedeemCardInfo {
    RedeemCardInfo() = default;
    RedeemCardInfo(BrimtokensRedeemCardItem redeemCardItem, corvalin::Card card)
        : RedeemCardItem(std::move(redeemCardItem)), Card(card) {}

    BrimtokensRedeemCardItem RedeemCardItem;
    corvalin::Card Card;
};

}  // namespace corvalin
