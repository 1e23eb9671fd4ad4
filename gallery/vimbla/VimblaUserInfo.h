// The photo-sharing service's users and tags, and three records of its account data that nothing
// in the app reads further. The same reading rules as the port records (see PortInfo.h); note the
// user's key "id", without the underscore of the other records. Read-only, shared. Any thread:
// plain values.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/json/JsonMapper.h"

namespace corvalin {

namespace Vimbla {

class UserInfo : public engine::JsonReadable<UserInfo> {
public:
    // Also the key of the user's avatar address.
    const std::string& Id() const { return _id; }
    const std::string& DisplayName() const { return _displayName; }
    std::int32_t ToursCount() const { return _toursCount; }
    std::int32_t PortsCount() const { return _portsCount; }
    static void DescribeJson(engine::JsonProperties<UserInfo>& p);

private:
    std::string _id;
    std::string _displayName;
    std::int32_t _toursCount = 0;
    std::int32_t _portsCount = 0;
};

// A tag with its number of uses.
class Tag : public engine::JsonReadable<Tag> {
public:
    const std::string& Name() const { return _name; }
    std::int32_t Count() const { return _count; }
    static void DescribeJson(engine::JsonProperties<Tag>& p);

private:
    std::string _name;
    std::int32_t _count = 0;
};

}  // namespace Vimbla

class AvatarSizes {
public:
    const std::string& Small() const { return _small; }
    const std::string& Medium() const { return _medium; }
    const std::string& Large() const { return _large; }
    static void DescribeJson(engine::JsonProperties<AvatarSizes>& p);

private:
    std::string _small;
    std::string _medium;
    std::string _large;
};

class AvatarInfo {
public:
    const std::string& Provider() const { return _provider; }
    const std::string& Source() const { return _source; }
    const std::shared_ptr<AvatarSizes>& Sizes() const { return _sizes; }
    static void DescribeJson(engine::JsonProperties<AvatarInfo>& p);

private:
    std::string _provider;
    std::string _source;
    std::shared_ptr<AvatarSizes> _sizes;
};

// The password is a secret: it has no text form, and nothing logs or shows it.
class AuthProvider {
public:
    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Password() const { return _password; }
    static void DescribeJson(engine::JsonProperties<AuthProvider>& p);

private:
    std::string _id;
    std::string _name;
    std::string _password;
};

}  // namespace corvalin
