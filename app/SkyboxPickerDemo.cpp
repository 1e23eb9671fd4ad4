/*
 * Looks for the skybox menu on each watcher pass until it exists, then has one paged-list watch
 * check it on every later pass.
 */
#include "app/SkyboxPickerDemo.h"

#include <memory>

#include "app/DesktopHost.h"
#include "app/PagedListWatch.h"
#include "core/settings/SkyboxMenu.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"

namespace corvalin::host {
namespace {

struct SkyboxPickerDemo {
    std::unique_ptr<PagedListWatch<SkyboxMenuItem>> picker;
};

}  // namespace

void InstallSkyboxPickerDemo(DesktopHost& host) {
    auto demo = std::make_shared<SkyboxPickerDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        if (!demo->picker) {
            // The home window's settings view holds the picker (inactive until it first opens).
            auto* picker = engine::WatchObjectOfType<SkyboxMenu>(true);
            // No menu yet, so the next pass tries again; the watch is built once, around this raw
            // pointer.
            if (!picker) return;
            demo->picker = std::make_unique<PagedListWatch<SkyboxMenuItem>>(
                picker, [](const SkyboxMenuItem& tile) { return tile.Title(); });
        }
        demo->picker->Check(h);
    });
}

}  // namespace corvalin::host
