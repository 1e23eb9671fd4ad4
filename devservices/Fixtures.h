// Fixture files under devservices/data/, looked up by a relative path taken from a request. A
// path that would leave the data folder ("..", absolute, NUL) is not found. Any thread.
#pragma once

#include <optional>
#include <string>

namespace devservices {

class Fixtures {
public:
    explicit Fixtures(std::string dataDir) : _dataDir(std::move(dataDir)) {}

    // The folder in the source tree that holds the fixtures.
    static std::string DefaultDataDir();

    const std::string& dataDir() const { return _dataDir; }
    // The file's bytes, or nothing when it does not exist or the path is not a safe relative one.
    std::optional<std::string> Read(const std::string& relativePath) const;
    // Content type by file extension (application/octet-stream when unknown).
    static std::string ContentTypeFor(const std::string& path);

private:
    std::string _dataDir;
};

}  // namespace devservices
