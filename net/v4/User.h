// People of the fourth API generation: a user with their profile details, the private profile and
// the result of an authentication. User is read from the users paths (profiles and
// recommendations) and becomes a deck's owner; the others describe the generation's documents.
// Any thread: plain values.
#pragma once

#include "net/v4/RecordTypes.h"

namespace corvalin::Data::V4::Generated {

struct UserInfo;

struct User : engine::JsonReadable<User> {
    Text id;
    Text displayName;
    TextArray achievements;
    std::shared_ptr<UserInfo> userInfo;
    static void DescribeJson(engine::JsonProperties<User>& p);
};

struct UserInfo : engine::JsonReadable<UserInfo> {
    Text firstName;
    Text lastName;
    Text status;
    RecordArray<User> followed;
    RecordArray<User> following;
    RecordArray<User> topFriends;
    static void DescribeJson(engine::JsonProperties<UserInfo>& p);
};

struct ProfilePrivateInfo : engine::JsonReadable<ProfilePrivateInfo> {
    Text email;
    Dictionary<std::string> onboardingStepStatus;  // step name to its state
    static void DescribeJson(engine::JsonProperties<ProfilePrivateInfo>& p);
};

// No properties; readers neither.
struct Provider {
    static void DescribeJson(engine::JsonProperties<Provider>& p) { p.Name("Provider"); }
};

struct AuthenticationResult : engine::JsonReadable<AuthenticationResult> {
    Text sessionToken;  // a secret: never logged or shown
    RecordArray<Provider> securityContext;
    std::shared_ptr<User> user;
    std::shared_ptr<UserInfo> userInfo;
    std::shared_ptr<ProfilePrivateInfo> privateProfile;
    static void DescribeJson(engine::JsonProperties<AuthenticationResult>& p);
};

}  // namespace corvalin::Data::V4::Generated
