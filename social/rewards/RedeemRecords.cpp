/*
 * Turns the redeem replies' JSON into vendors, denominations and redeemed cards. Each field read
 * names its own fallback, an empty text or 0. Vendors are parsed in a loop here that skips the
 * elements that fail, while the other two lists hand their element parser to
 * RecordReader::ParseArray.
 */
#include "social/rewards/BrimtokensRedeemCardItem.h"
#include "social/rewards/BrimtokensRedeemItem.h"
#include "social/rewards/Card.h"

#include "core/async/AppLog.h"
#include "core/util/JSONNodeExtensions.h"
#include "net/records/RecordReader.h"

namespace corvalin {

using X = JSONNodeExtensions;

// The type comes from the caller, not from the element, because the reply tells the kinds apart
// only by the array a vendor stands in.
BrimtokensRedeemCardItem BrimtokensRedeemCardItem::Parse(const engine::JSONNode& json, corvalin::VendorType type) {
    RecordReader::RequireObject(json, "A redeem vendor");
    BrimtokensRedeemCardItem item;
    item.VendorId = X::OptString(json, "vendorId", "");
    item.Name = X::OptString(json, "name", "");
    item.Description = X::OptString(json, "description", "");
    item.IconUrl = X::OptString(json, "iconUrl", "");
    item.Currency = X::OptString(json, "currency", "");
    item.VendorType = type;
    return item;
}

BrimtokensRedeemCardItem::Map BrimtokensRedeemCardItem::ParseItems(const engine::JSONNode& json) {
    RecordReader::RequireObject(json, "The redeem vendors");
    Map map;
    for (corvalin::VendorType type : {corvalin::VendorType::giftcard, corvalin::VendorType::charity}) {
        // Indexing creates the entry before the array is looked up, so the result holds both types
        // even when the reply lacks one: a reply with just one charity vendor gives an empty
        // giftcard list and a charity list of one.
        std::vector<BrimtokensRedeemCardItem>& list = map[type];
        std::string name = VendorTypes::Name(type);
        std::optional<engine::JSONNode> elements = X::OptArray(json, name);
        if (!elements) continue;
        for (const engine::JSONNode& element : elements->Children()) {
            // The try sits inside the loop so that a failing element costs only itself: if the
            // second of three throws, the first and third stay, in reply order.
            try {
                list.push_back(Parse(element, type));
            } catch (...) {
                AppLog::i(TAG, name + " parse Exception : " + engine::Clip(engine::FullText(std::current_exception())));
            }
        }
    }
    return map;
}

Card Card::Parse(const engine::JSONNode& json) {
    // Filled by position: coins first, then the currency amount.
    return {X::OptInt(json, "coins", 0), X::OptInt(json, "currencyEquivalent", 0)};
}

std::vector<Card> Card::ParseItems(const engine::JSONNode& json) {
    return RecordReader::ParseArray(json, "The card list", [](const engine::JSONNode& e) { return Parse(e); });
}

BrimtokensRedeemItem BrimtokensRedeemItem::Parse(const engine::JSONNode& json) {
    BrimtokensRedeemItem item;
    item.amount = X::OptInt(json, "amount", 0);
    item.code = X::OptString(json, "code", "");
    item.vendor = X::OptString(json, "vendor", "");
    item.status = X::OptString(json, "status", "");
    item.createTs = X::OptLong(json, "createTs", 0);
    item.releasedToUserId = X::OptString(json, "releasedToUserId", "");
    item.updatedTs = X::OptLong(json, "updatedTs", 0);
    return item;
}

std::vector<BrimtokensRedeemItem> BrimtokensRedeemItem::ParseItems(const engine::JSONNode& json) {
    return RecordReader::ParseArray(json, "The redeemed card list",
                                    [](const engine::JSONNode& e) { return Parse(e); });
}

}  // namespace corvalin
