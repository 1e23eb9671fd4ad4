// The user model: who a user is and how they relate to the current user. Filled from replies of the
// maker's API and passed around by the screens as a shared object. Texts the reply did not hold as
// JSON strings are empty. Equal by uid. Main thread (shared app state).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

class ProfileItem {
public:
    // The avatar sizes the API knows, indexed by the SIZE_ constants; the app asks for "normal".
    static constexpr std::array<const char*, 3> SIZE_NAMES{"small", "normal", "large"};
    static constexpr int SIZE_SMALL = 0;
    static constexpr int SIZE_NORMAL = 1;
    static constexpr int SIZE_LARGE = 2;

    std::string uid;  // "_id": the key of equality, of the avatar address and of per-user requests
    std::string userName;
    std::string email;
    std::string firstName;
    std::string lastName;
    std::string description;
    std::int32_t connectionCount = 0;
    std::int32_t followersCount = 0;
    std::int32_t followingCount = 0;
    std::int32_t buddiesCount = 0;
    bool isRelationshipsReceived = false;
    bool isOwnProfile = false;
    bool isFollower = false;
    bool isFollowing = false;
    bool isTopFriend = false;

    virtual ~ProfileItem() = default;

    // "_id", "email", "username", "firstName" and "lastName" when they hold JSON strings; nothing
    // else is read. A node that is not an object gives an empty item.
    static std::shared_ptr<ProfileItem> Parse(const engine::JSONNode& json);
    // One Parse per element of the array, in order; anything but an array gives an empty list.
    static std::vector<std::shared_ptr<ProfileItem>> ParseItems(const engine::JSONNode& json);

    // False for null, true for the same object, else the uid comparison alone.
    bool Equals(const ProfileItem* other) const { return other && (other == this || other->uid == uid); }
    // The object-level equality: as Equals, but an item of another run-time type (a subclass) is
    // never equal, whatever its uid.
    bool ObjectEquals(const ProfileItem* other) const {
        if (!other) return false;
        if (other == this) return true;
        return typeid(*other) == typeid(*this) && other->uid == uid;
    }
    // The uid's string hash; 0 for an item without uid.
    std::size_t GetHashCode() const { return uid.empty() ? 0 : std::hash<std::string>{}(uid); }

    friend bool operator==(const ProfileItem& a, const ProfileItem& b) { return a.ObjectEquals(&b); }
};

}  // namespace corvalin
