// A font as an asset (what a label's font comes from when it travels in an asset pack). The font
// itself is shared with every label that uses it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Asset.h"
#include "engine/text/Font.h"

namespace engine {

class FontAsset : public Asset {
public:
    static std::shared_ptr<FontAsset> Create(std::string name, std::shared_ptr<text::Font> font) {
        auto asset = Register(new FontAsset(std::move(font)));
        asset->SetName(std::move(name));
        return asset;
    }
    const std::shared_ptr<text::Font>& font() const { return _font; }

protected:
    void ReleaseData() override { _font.reset(); }

private:
    explicit FontAsset(std::shared_ptr<text::Font> font) : _font(std::move(font)) {}
    std::shared_ptr<text::Font> _font;
};

}  // namespace engine
