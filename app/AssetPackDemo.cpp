/*
 * Builds the sample pack's list entry, creates a hidden logo, and loads the listed packs once the
 * pump object is found. InstallAssetPackDemo does the set-up and leaves a watcher that calls
 * LoadPacks a single time. Both outcomes of the load end in ShowLogo, which activates the logo and
 * prints the sprite it then has.
 */
#include "app/AssetPackDemo.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/packs/AssetPackList.h"
#include "core/packs/AssetPackManager.h"
#include "core/packs/ImageSpriteAssetPackProjector.h"
#include "devservices/AssetPackService.h"
#include "devservices/DevServer.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "engine/pack/AssetPackFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace corvalin::host {
namespace {

constexpr const char* SAMPLE_PACK = "demo";

// Activation comes before the sprite is read, because the projector supplies the sprite only once
// the logo is active. The size is cut to whole numbers, so a width of 99.5 prints as 99.
void ShowLogo(DesktopHost& host, engine::Ref<engine::GameObject> logo) {
    if (!logo) return;
    logo->SetActive(true);
    auto* image = logo->GetComponent<engine::ui::Image>();
    const auto& sprite = image ? image->sprite() : nullptr;
    if (sprite) {
        host.Print("logo sprite: " + sprite->name() + " " + std::to_string(static_cast<int>(sprite->rect().width)) +
                   "x" + std::to_string(static_cast<int>(sprite->rect().height)));
    } else {
        host.Print("logo sprite: none");
    }
}

// The names are copied into the callback, which runs after this function has returned. The same
// copy drives the load and the report, so a later change to the list cannot make them disagree.
void LoadPacks(DesktopHost& host, engine::Ref<engine::GameObject> logo) {
    const std::vector<std::string> names = AssetPackList::Names();
    AssetPackManager::LoadAllCrates(names).Done(
        [&host, names, logo] {
            std::string loaded;
            for (const std::string& name : names) {
                // Throws if a listed name has no crate, so this relies on success meaning that
                // every name was loaded.
                const auto& crate = AssetPackManager::Crates()->at(name);
                loaded += (loaded.empty() ? "" : ", ") + name + " (" + std::to_string(crate->assetCount()) + " assets)";
            }
            host.Print("asset packs loaded: " + loaded);
            ShowLogo(host, logo);
        },
        [&host, logo](const std::exception_ptr& error) {
            host.Print("asset packs not loaded: " + engine::Message(error));
            // The logo is activated after a failure too, so the output still says which sprite it
            // has.
            ShowLogo(host, logo);
        });
}

}  // namespace

void InstallAssetPackDemo(DesktopHost& host, const devservices::DevServer* services) {
    if (services) {
        try {
            auto pack = devservices::AssetPackService::BuildPack(services->fixtures(), SAMPLE_PACK);
            // The digest is taken from the very bytes just built. The assignment replaces the
            // whole list, and if no pack was built the list stays as it was.
            if (pack) AssetPackList::Packs = {{SAMPLE_PACK, engine::AssetPackFormat::Sha256Hex(*pack)}};
        } catch (const std::exception& e) {
            // The load below then fails and says so; the host goes on without the pack.
            host.Print(std::string("the sample asset pack cannot be built: ") + e.what());
        }
    }
    engine::GameObject* logo = engine::GameObject::Create<engine::RectTransform>(LOGO);
    // Made inactive before the components are added; otherwise the projector could bind before its
    // pack is loaded.
    logo->SetActive(false);
    auto* image = logo->AddComponent<engine::ui::Image>();
    logo->AddComponent<ImageSpriteAssetPackProjector>(image, SAMPLE_PACK, "logo");

    // The packs load once the pump exists, which start-up makes in its first links.
    host.AddWatcher([started = false, logoRef = engine::Ref<engine::GameObject>(logo)](DesktopHost& h) mutable {
        // The flag is set before the load begins and is never reset, so later frames return here
        // and a failed load is not retried.
        if (started || !engine::GameObject::Find("AsyncManager")) return;
        started = true;
        LoadPacks(h, logoRef);
    });
}

}  // namespace corvalin::host
