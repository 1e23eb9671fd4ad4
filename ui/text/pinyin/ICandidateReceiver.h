// Where a candidate provider delivers its lists (the candidate bar). Main thread only.
#pragma once

#include <string>
#include <vector>

namespace corvalin {

class ICandidateReceiver {
public:
    virtual ~ICandidateReceiver() = default;
    virtual void SetTextCandidatesList(const std::vector<std::string>& list) = 0;
};

}  // namespace corvalin
