/*
 * Describes users, their profile details and the reply to a sign-in to the JSON mapper. The
 * sign-in reply gathers the session values and the user's records in one document, so reading it
 * draws on the other descriptions here. The strings are the document's keys: renaming a member
 * leaves them as they are.
 */
#include "net/v4/User.h"

namespace corvalin::Data::V4::Generated {

void User::DescribeJson(engine::JsonProperties<User>& p) {
    p.Name("User")
        .Property("id", &User::id)
        .Property("displayName", &User::displayName)
        .Property("achievements", &User::achievements)
        .Property("userInfo", &User::userInfo);
}

// "followed" and "following" are two keys that differ only in their ending; take care to keep each
// with its own member.
void UserInfo::DescribeJson(engine::JsonProperties<UserInfo>& p) {
    p.Name("UserInfo")
        .Property("firstName", &UserInfo::firstName)
        .Property("lastName", &UserInfo::lastName)
        .Property("status", &UserInfo::status)
        .Property("followed", &UserInfo::followed)
        .Property("following", &UserInfo::following)
        .Property("topFriends", &UserInfo::topFriends);
}

void ProfilePrivateInfo::DescribeJson(engine::JsonProperties<ProfilePrivateInfo>& p) {
    p.Name("ProfilePrivateInfo")
        .Property("email", &ProfilePrivateInfo::email)
        .Property("onboardingStepStatus", &ProfilePrivateInfo::onboardingStepStatus);
}

// `userInfo` here and the one inside `user` are filled separately; nothing copies one to the
// other.
void AuthenticationResult::DescribeJson(engine::JsonProperties<AuthenticationResult>& p) {
    p.Name("AuthenticationResult")
        .Property("sessionToken", &AuthenticationResult::sessionToken)
        .Property("securityContext", &AuthenticationResult::securityContext)
        .Property("user", &AuthenticationResult::user)
        .Property("userInfo", &AuthenticationResult::userInfo)
        .Property("privateProfile", &AuthenticationResult::privateProfile);
}

}  // namespace corvalin::Data::V4::Generated
