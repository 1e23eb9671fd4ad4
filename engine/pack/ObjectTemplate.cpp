/*
 * Turns a JSON tree into live game objects. Instantiate registers the UI kinds, then Build walks
 * the tree depth first: each node becomes an object and gets its rectangle, then its components,
 * then its children. AddComponent makes a component by type name and copies the node's values onto
 * it, with Reference finding the sprites, textures and fonts. The stored tree is only read, so one
 * template can give many copies.
 */
#include "engine/pack/ObjectTemplate.h"

#include "engine/kernel/ComponentTypes.h"
#include "engine/kernel/GameObject.h"
#include "engine/pack/FontAsset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// The UI kinds a template may name, registered under their template names once.
void RegisterTemplateKinds() {
    static const bool registered = [] {
        ComponentTypes::Register<ui::Image>("Image");
        ComponentTypes::Register<ui::RawImage>("RawImage");
        ComponentTypes::Register<ui::Text>("Text");
        ComponentTypes::Register<CanvasGroup>("CanvasGroup");
        return true;
    }();
    (void)registered;
}

// A missing key gives the fallback; a key that is present must hold an array of two numbers.
Vector2 Vec2(const nlohmann::json& object, const char* key, Vector2 fallback) {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    return Vector2((*found)[0].get<float>(), (*found)[1].get<float>());
}

void ApplyColor(ui::Graphic& graphic, const nlohmann::json& component) {
    auto found = component.find("color");
    if (found == component.end()) return;
    graphic.SetColor(Color((*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(),
                           (*found)[3].get<float>()));
}

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Create(std::string name, nlohmann::json tree,
                                                       std::map<std::string, std::shared_ptr<Asset>> references) {
    auto made = Register(new ObjectTemplate(std::move(tree), std::move(references)));
    made->SetName(std::move(name));
    return made;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    RegisterTemplateKinds();
    return Build(_tree, parent, true);
}

GameObject* ObjectTemplate::Build(const nlohmann::json& node, Transform* parent, bool isRoot) const {
    std::string name = node["name"].get<std::string>();
    // Only the root gets the suffix: a "Panel" with a child "Icon" becomes "Panel(Clone)" with a
    // child "Icon".
    if (isRoot) name += "(Clone)";
    GameObject* object = GameObject::Create<RectTransform>(std::move(name), parent);
    const bool active = node.value("active", true);
    // The root stays inactive until the whole copy is built; inner objects take their own flag.
    if (isRoot || !active) object->SetActive(false);
    // The static_cast holds because the object was created with a RectTransform as its transform
    // just above.
    auto* rect = static_cast<RectTransform*>(object->transform());
    if (node.contains("rect")) {
        const nlohmann::json& r = node["rect"];
        // A key left out writes back the value the rectangle reports at that moment, so a node may
        // give only some of them.
        rect->SetAnchorMin(Vec2(r, "anchorMin", rect->anchorMin()));
        rect->SetAnchorMax(Vec2(r, "anchorMax", rect->anchorMax()));
        rect->SetPivot(Vec2(r, "pivot", rect->pivot()));
        rect->SetSizeDelta(Vec2(r, "sizeDelta", rect->sizeDelta()));
        rect->SetAnchoredPosition(Vec2(r, "anchoredPosition", rect->anchoredPosition()));
    }
    if (node.contains("components")) {
        for (const auto& component : node["components"]) AddComponent(*object, component);
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) Build(child, object->transform(), false);
    }
    // By now the recursion has built every descendant. A root the template marks inactive is left
    // inactive for the caller to switch on.
    if (isRoot && active) object->SetActive(true);
    return object;
}

// The key doubles as the kind prefix: "sprite" with the value "logo" looks up "sprite/logo". An
// absent key, an unknown name or an asset of another type gives null, and the caller then leaves
// that property alone.
template <typename T>
std::shared_ptr<T> ObjectTemplate::Reference(const nlohmann::json& component, const char* key) const {
    auto found = component.find(key);
    if (found == component.end()) return nullptr;
    auto asset = _references.find(std::string(key) + "/" + found->get<std::string>());
    return asset == _references.end() ? nullptr : std::dynamic_pointer_cast<T>(asset->second);
}

void ObjectTemplate::AddComponent(GameObject& object, const nlohmann::json& component) const {
    Component* made = ComponentTypes::Add(object, component["type"].get<std::string>());
    // The branches test the class of the component made, not the type string, so one of another
    // class matches none of them and keeps its defaults.
    if (auto* image = dynamic_cast<ui::Image*>(made)) {
        if (auto sprite = Reference<Sprite>(component, "sprite")) image->SetSprite(sprite);
        ApplyColor(*image, component);
    } else if (auto* raw = dynamic_cast<ui::RawImage*>(made)) {
        if (auto texture = Reference<Texture>(component, "texture")) raw->SetTexture(texture);
        ApplyColor(*raw, component);
    } else if (auto* label = dynamic_cast<ui::Text*>(made)) {
        if (auto font = Reference<FontAsset>(component, "font")) label->SetFont(font->font());
        if (component.contains("fontSize")) label->SetFontSize(component["fontSize"].get<float>());
        if (component.contains("text")) label->SetText(component["text"].get<std::string>());
        ApplyColor(*label, component);
    } else if (auto* group = dynamic_cast<CanvasGroup*>(made)) {
        if (component.contains("alpha")) group->SetAlpha(component["alpha"].get<float>());
    }
}

}  // namespace engine
