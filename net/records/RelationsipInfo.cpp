/*
 * Builds the relationship value from a reply's five flags, with the user id supplied by the
 * caller.
 */
#include "net/records/RelationsipInfo.h"

#include "core/util/JSONNodeExtensions.h"

namespace corvalin {

RelationsipInfo RelationsipInfo::Parse(const std::string& userId, const engine::JSONNode& responseJson) {
    using X = JSONNodeExtensions;
    // The five bools are positional, so a swapped pair would still compile; keep the constructor's
    // order.
    return RelationsipInfo(userId, X::GetBool(responseJson, "isFacebookFriend"), X::GetBool(responseJson, "isFollower"),
                           X::GetBool(responseJson, "isFollowed"), X::GetBool(responseJson, "isBuddy"),
                           X::GetBool(responseJson, "isTopFriend"));
}

}  // namespace corvalin
