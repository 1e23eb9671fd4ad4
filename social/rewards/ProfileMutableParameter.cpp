/*
 * Gives each editable profile value its member name from the shared constants, overriding the
 * base's empty name, under which an update could not be told apart.
 */
#include "social/rewards/ProfileMutableParameter.h"

#include "social/rewards/BrimtokensConstants.h"

namespace corvalin {

std::string AdEnableProfileMutableParameter::Name() const { return BrimtokensConstants::FieldProfileAdEnabled; }
std::string BirthYearProfileMutableParameter::Name() const { return BrimtokensConstants::FieldProfileBirthYear; }
std::string EarningsStatusProfileMutableParameter::Name() const {
    return BrimtokensConstants::FieldProfileEarningStatus;
}

}  // namespace corvalin
