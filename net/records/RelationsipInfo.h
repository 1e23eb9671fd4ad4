// How the signed-in user relates to another user ("users/me/relationships/ID"). A value; read from
// a reply, never written back. Any thread (a plain value).
#pragma once

#include <string>

#include "engine/json/JSONNode.h"

namespace corvalin {

struct RelationsipInfo {
    RelationsipInfo() = default;
    RelationsipInfo(std::string uid, bool isFacebookFriend, bool isFollower, bool isFollowed, bool isBuddy,
                    bool isTopFriend)
        : Uid(std::move(uid)), IsFacebookFriend(isFacebookFriend), IsFollower(isFollower), IsFollowed(isFollowed),
          IsBuddy(isBuddy), IsTopFriend(isTopFriend) {}

    std::string Uid;  // the user the request asked about
    bool IsFacebookFriend = false;
    bool IsFollower = false;  // that user follows the signed-in user
    bool IsFollowed = false;  // the signed-in user follows that user
    bool IsBuddy = false;
    bool IsTopFriend = false;

    // The five flags of the reply object as JSONNodeExtensions::GetBool reads them.
    static RelationsipInfo Parse(const std::string& userId, const engine::JSONNode& responseJson);
};

}  // namespace corvalin
