// The video clips the players stream, under /video/clips/: the files of the clips folder
// (scripts/make-clips) by path, whole or by byte range ("Range: bytes=A-B", 206 with
// Content-Range; 416 for a range outside the file), always with "Accept-Ranges: bytes". A path that
// would leave the folder is 404. Faults (a 404 playlist, a garbage or stalling segment) are
// scripted replies on these paths. Handlers run on the server's worker threads and share nothing.
#pragma once

#include <string>

#include "devservices/Service.h"

namespace devservices {

class ClipsService : public Service {
public:
    explicit ClipsService(std::string folder) : _folder(std::move(folder)) {}
    std::string prefix() const override { return "/video/clips/"; }
    void Register(RouteTable& routes) override;

private:
    std::string _folder;
};

}  // namespace devservices
