/*
 * Maps a request's relative path to a file under the data folder: the path is checked as text
 * first, then joined to the folder and read whole, and each refusal or failure comes back as
 * nullopt.
 */
#include "devservices/Fixtures.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace devservices {
namespace fs = std::filesystem;

std::string Fixtures::DefaultDataDir() { return std::string(CORVALIN_SOURCE_DIR) + "/devservices/data"; }

std::optional<std::string> Fixtures::Read(const std::string& relativePath) const {
    // An absolute right-hand side would replace the data folder in the join below, so a leading
    // slash is refused before the join.
    if (relativePath.empty() || relativePath.front() == '/' || relativePath.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    fs::path relative(relativePath);
    // Comparing whole components refuses "a/../b" but lets a name such as "a..b" through.
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    fs::path full = fs::path(_dataDir) / relative;
    // The error_code overload reports a failed lookup as false where the other would throw.
    std::error_code error;
    if (!fs::is_regular_file(full, error)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Fixtures::ContentTypeFor(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    if (extension == ".json") return "application/json";
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".gif") return "image/gif";
    if (extension == ".html") return "text/html; charset=utf-8";
    if (extension == ".xml") return "application/xml";
    if (extension == ".txt" || extension == ".js") return "text/plain; charset=utf-8";
    if (extension == ".m3u8") return "application/vnd.apple.mpegurl";
    if (extension == ".ts") return "video/mp2t";
    if (extension == ".mp4") return "video/mp4";
    if (extension == ".m4a") return "audio/mp4";
    return "application/octet-stream";
}

}  // namespace devservices
