// Routes under /test/ for transport tests and benchmarks:
//   GET  status/CODE         replies CODE with a short text body
//   GET  slow?ms=N           waits N ms (at most 60 s; cut short when the server stops), then "ok"
//   GET  stall?ms=N          sends the headers and half the body, waits N ms, then the rest
//   GET  bytes?n=N[&chunked=1]  N bytes (at most 256 MiB), with or without a length
//   GET  redirect-loop       redirects to itself for ever
//   GET  redirect?to=PATH    redirects once to a path on this server
//   any  echo                replies the method, query, headers and body as JSON
//   GET  small               a tiny text body (benchmarks)
#pragma once

#include "devservices/Service.h"

namespace devservices {

class TestRoutes : public Service {
public:
    std::string prefix() const override { return "/test/"; }
    void Register(RouteTable& routes) override;
};

}  // namespace devservices
