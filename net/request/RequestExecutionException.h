// The failure of a checked request (Responce::Check, INetworkingRequest::PerformChecked): its
// message is the reply's failure text ("CODE: ERROR\n BODY", the body cut to 1 KiB). Any thread.
#pragma once

#include <string>

#include "engine/kernel/Exceptions.h"

namespace corvalin {

class RequestExecutionException : public engine::Exception {
public:
    explicit RequestExecutionException(std::string message) : engine::Exception(std::move(message)) {}
    std::string TypeName() const override { return "Networking.RequestExecutionException"; }
};

}  // namespace corvalin
