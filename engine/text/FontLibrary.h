// Where fonts come from. Font files are looked up by file name in a search path: the repository's
// resources/fonts/ first, then the Debian font folders of fonts-dejavu-core and fonts-wqy-microhei.
// Named fonts are loaded once and shared; the default font "DejaVu Sans" covers Latin and Cyrillic
// and falls back to WenQuanYi Micro Hei for Chinese. A font file that is missing is an error with the
// folders searched (engine::FileNotFoundException), so a host that asks for the default font at
// start-up fails there, clearly, instead of measuring text as zero width later.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/text/Font.h"

namespace engine::text {

class FontLibrary {
public:
    static constexpr const char* DEFAULT_FONT = "DejaVu Sans";

    static const std::vector<std::string>& SearchPath();
    // Replaces the folders searched and forgets loaded fonts (hosts with their own font folder,
    // tests). Labels keep the fonts they already hold.
    static void SetSearchPath(std::vector<std::string> folders);
    static void ResetSearchPath();

    // Full path of a font file found in the search path; throws engine::FileNotFoundException.
    static std::string FindFile(const std::string& fileName);

    // A named font: "DejaVu Sans" (with the CJK fallback) or "WenQuanYi Micro Hei". Throws
    // engine::ArgumentException for an unknown name and engine::FileNotFoundException for a missing
    // file.
    static std::shared_ptr<Font> Get(const std::string& name);
    static std::shared_ptr<Font> Default() { return Get(DEFAULT_FONT); }
};

}  // namespace engine::text
