// The clips the video players stream: files of the clips folder by path, whole or by byte range.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "devservices/DevServer.h"

namespace devservices {
namespace {

TEST(ClipsServiceTest, ServesTheFolderWholeOrByByteRange) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("clips-service-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "hls");
    std::string bytes;
    // The bytes repeat the alphabet, so a range that is off by one yields different text: byte 100
    // is 'w' because 100 % 26 is 22.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>('a' + i % 26);
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the server reads it.
    std::ofstream(folder / "hls" / "seg0.ts", std::ios::binary) << bytes;
    DevServer::Options options;
    options.clipsDir = folder.string();
    DevServer server(options);
    server.Start();
    httplib::Client client("127.0.0.1", server.port());
    // A null range asks for the whole file. "bytes=-10" means the last ten bytes, 990 to 999 of
    // 1000, and a start of 2000 lies past the end, hence 416. Error rows may leave contentRange
    // null because the loop moves on before comparing it.
    struct Case {
        const char* path;
        const char* range;
        int status;
        std::string body;
        const char* contentRange;
    } cases[] = {
        {"hls/seg0.ts", nullptr, 200, bytes, ""},
        {"hls/seg0.ts", "bytes=100-199", 206, bytes.substr(100, 100), "bytes 100-199/1000"},
        {"hls/seg0.ts", "bytes=900-", 206, bytes.substr(900), "bytes 900-999/1000"},
        {"hls/seg0.ts", "bytes=-10", 206, bytes.substr(990), "bytes 990-999/1000"},
        {"hls/seg0.ts", "bytes=2000-", 416, "", nullptr},
        {"hls/missing.ts", nullptr, 404, "", nullptr},
        {"../clips-service/hls/seg0.ts", nullptr, 404, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + (c.range ? c.range : "whole"));
        httplib::Headers headers;
        if (c.range) headers.emplace("Range", c.range);
        auto reply = client.Get(("/video/clips/" + std::string(c.path)).c_str(), headers);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
        if (c.status >= 400) continue;
        EXPECT_EQ(reply->body, c.body);
        EXPECT_EQ(reply->get_header_value("Accept-Ranges"), "bytes");
        EXPECT_EQ(reply->get_header_value("Content-Range"), c.contentRange);
        EXPECT_EQ(reply->get_header_value("Content-Type"), "video/mp2t");
    }
    // The server stops first so that it is no longer serving from the folder when that is deleted.
    server.Stop();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace devservices
