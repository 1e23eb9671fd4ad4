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
find_package(httplib QUIET)
if(NOT httplib_FOUND)
  find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
  add_library(httplib::httplib INTERFACE IMPORTED)
  set_target_properties(httplib::httplib PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${HTTPLIB_INCLUDE_DIR}")
endif()
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)

# Libraries each layer links, beyond the layers below it.
set(CORVALIN_LIBS_engine Threads::Threads CURL::libcurl SQLite::SQLite3 OpenSSL::Crypto
    Freetype::Freetype glm::glm nlohmann_json::nlohmann_json)
set(CORVALIN_INCLUDES_engine ${STB_INCLUDE_DIR})
set(CORVALIN_LIBS_devservices httplib::httplib nlohmann_json::nlohmann_json)
