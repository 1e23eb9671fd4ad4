// An object tree kept as data, from which copies are made (an asset pack's "template" kind). Each
// node is a named object with a RectTransform and components named by type: "Image" (sprite,
// color), "RawImage" (texture, color), "Text" (text, font, fontSize, color) and "CanvasGroup"
// (alpha) take their values from the node; any other type name is made through ComponentTypes
// with its defaults, and a name nothing registered leaves a MissingComponent. Sprites, textures and
// fonts are named by their asset names in the same pack and were resolved when the pack loaded.
// The tree was checked by AssetPackFormat::Verify. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Asset.h"

namespace engine {

class GameObject;
class Transform;

class ObjectTemplate : public Asset {
public:
    // `references`: the pack's sprites, textures and fonts by kind name and asset name
    // ("sprite/logo").
    static std::shared_ptr<ObjectTemplate> Create(std::string name, nlohmann::json tree,
                                                  std::map<std::string, std::shared_ptr<Asset>> references);

    // A new copy under `parent` (or at the root of the active scene), its root named
    // "<root name>(Clone)". The tree is built inactive and then activated as the template says, so
    // its components wake once the whole copy exists.
    GameObject* Instantiate(Transform* parent) const;

    const nlohmann::json& tree() const { return _tree; }

protected:
    void ReleaseData() override { _references.clear(); }

private:
    ObjectTemplate(nlohmann::json tree, std::map<std::string, std::shared_ptr<Asset>> references)
        : _tree(std::move(tree)), _references(std::move(references)) {}
    GameObject* Build(const nlohmann::json& node, Transform* parent, bool isRoot) const;
    void AddComponent(GameObject& object, const nlohmann::json& component) const;
    template <typename T>
    std::shared_ptr<T> Reference(const nlohmann::json& component, const char* key) const;

    nlohmann::json _tree;
    std::map<std::string, std::shared_ptr<Asset>> _references;
};

}  // namespace engine
