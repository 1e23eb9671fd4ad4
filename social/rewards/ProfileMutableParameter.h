// The editable members of the rewards profile, each one member of the profile update body: `Name`
// is the member, `Value` the text sent as its value. The typed value is what the local rewards
// state takes over once the server accepts the update. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>

#include "social/rewards/BrimtokensEarningStatus.h"

namespace corvalin {

class ProfileMutableParameter {
public:
    virtual ~ProfileMutableParameter() = default;

    // "" in the base.
    virtual std::string Name() const { return ""; }
    const std::string& Value() const { return _value; }

protected:
    ProfileMutableParameter() = default;
    explicit ProfileMutableParameter(std::string value) : _value(std::move(value)) {}

private:
    std::string _value;
};

// "adEnabled": "true" or "false".
class AdEnableProfileMutableParameter final : public ProfileMutableParameter {
public:
    explicit AdEnableProfileMutableParameter(bool value)
        : ProfileMutableParameter(value ? "true" : "false"), TypedValue(value) {}
    std::string Name() const override;
    const bool TypedValue;
};

// "birthYear": the decimal digits of the year.
class BirthYearProfileMutableParameter final : public ProfileMutableParameter {
public:
    explicit BirthYearProfileMutableParameter(std::int32_t value)
        : ProfileMutableParameter(std::to_string(value)), TypedValue(value) {}
    std::string Name() const override;
    const std::int32_t TypedValue;
};

// "earningsStatus": the compact JSON text {"total":t,"confirmed":c}, sent as one string.
class EarningsStatusProfileMutableParameter final : public ProfileMutableParameter {
public:
    explicit EarningsStatusProfileMutableParameter(BrimtokensEarningStatus value)
        : ProfileMutableParameter(value.ToJson()), TypedValue(value) {}
    std::string Name() const override;
    const BrimtokensEarningStatus TypedValue;
};

}  // namespace corvalin
