# Third-party libraries, all from Debian packages (scripts/setup installs them).
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_package(CURL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Freetype REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
# Debian's libcpp-httplib-dev is the split build: httplib.h only declares, libcpp-httplib.so holds the
# code, and it was compiled with OpenSSL, zlib and Brotli support. Those switches change the classes'
# layout, so every user must compile with the same definitions; pkg-config carries both.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
find_package(spdlog REQUIRED)
find_package(pugixml REQUIRED)
# HTML5 parsing of feed item descriptions.
pkg_check_modules(GUMBO REQUIRED IMPORTED_TARGET gumbo)
pkg_check_modules(GOOGLEPINYIN REQUIRED IMPORTED_TARGET googlepinyin)
# Image decoding: libraries made for hostile input. stb stays for the benchmarks' references and
# for tests that encode their fixtures.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(GIF REQUIRED)
# The Java side's records are protocol-buffers messages; protoc generates their classes at build time.
find_package(Protobuf REQUIRED)
# The messaging service's schema declares gRPC services; grpc_cpp_plugin generates their stubs.
find_package(gRPC CONFIG REQUIRED)
# The phone's media scanner stand-in reads clips with FFmpeg's libraries.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
# Unicode character classes (letter and case tests on UTF-16 units) for the adverts' event data.
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

# Libraries each layer links, beyond the layers below it.
set(CORVALIN_LIBS_engine Threads::Threads CURL::libcurl SQLite::SQLite3 OpenSSL::Crypto
    Freetype::Freetype glm::glm nlohmann_json::nlohmann_json PNG::PNG JPEG::JPEG GIF::GIF pugixml::pugixml
    PkgConfig::GUMBO)
set(CORVALIN_INCLUDES_engine ${STB_INCLUDE_DIR})
set(CORVALIN_LIBS_devservices PkgConfig::CPPHTTPLIB nlohmann_json::nlohmann_json)
set(CORVALIN_LIBS_corvalin_core spdlog::spdlog PkgConfig::PCRE2 pugixml::pugixml)
set(CORVALIN_LIBS_corvalin_social PkgConfig::ICU)
set(CORVALIN_LIBS_android_side PkgConfig::GOOGLEPINYIN PkgConfig::FFMPEG)
