// Places a copy of a pack's object template under a TemplateHolder. Main thread only.
#pragma once

#include "core/packs/AbstractAssetPackProjector.h"
#include "core/packs/TemplateHolder.h"
#include "engine/pack/ObjectTemplate.h"

namespace corvalin {

class TemplateAssetPackProjector : public AbstractAssetPackProjector<engine::ObjectTemplate, TemplateHolder> {
public:
    using AbstractAssetPackProjector::AbstractAssetPackProjector;

protected:
    void Bind(TemplateHolder* reciever, std::shared_ptr<engine::ObjectTemplate> asset) override {
        asset->Instantiate(reciever->transform());
    }
};

}  // namespace corvalin
