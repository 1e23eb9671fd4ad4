// A text as an asset (an asset pack's "text" kind). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    static std::shared_ptr<TextAsset> Create(std::string name, std::string text) {
        auto asset = Register(new TextAsset(std::move(text)));
        asset->SetName(std::move(name));
        return asset;
    }
    const std::string& text() const { return _text; }

protected:
    void ReleaseData() override { _text.clear(); }

private:
    explicit TextAsset(std::string text) : _text(std::move(text)) {}
    std::string _text;
};

}  // namespace engine
