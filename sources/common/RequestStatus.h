// The state a source bridge reports: a request may report Loading, then Complete or Failed.
// Any thread: a plain value.
#pragma once

namespace corvalin {

enum class RequestStatus { Loading = 0, Complete = 1, Failed = 2 };

}  // namespace corvalin
