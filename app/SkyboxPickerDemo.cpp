#include "app/SkyboxPickerDemo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "core/di/Container.h"
#include "core/settings/SkyboxMenu.h"
#include "core/settings/SkyboxView.h"
#include "core/settings/StandartSkyboxListAsset.h"
#include "core/settings/UserAppSettings.h"
#include "engine/kernel/GameObject.h"
#include "ui/scenes/WindowRoot.h"

namespace corvalin::host {
namespace {

// Where the picker stands: 10 units ahead, 4 up, twice its built size.
const engine::Vector3 PICKER_POSITION(0, 4, 10);
constexpr float PICKER_SCALE = 2.0f;

// One line per text, so a line break in an error shows as "\n".
std::string OneLine(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else {
            line += c;
        }
    }
    return line;
}

// Prints what a paged list shows each time a load ends: the page bound, with its items' names, or
// the error text.
template <typename T>
class PagedListWatch {
public:
    PagedListWatch(AbstractPaginatedMenu<T>* menu, std::function<std::string(const T&)> nameOf)
        : _menu(menu), _nameOf(std::move(nameOf)) {}

    void Check(DesktopHost& host) {
        if (!_menu) return;
        const int state = _menu->CurrentState();
        if (_state == PaginatedMenuBase::Loading && state != PaginatedMenuBase::Loading) Print(host, state);
        _state = state;
    }

private:
    void Print(DesktopHost& host, int state) {
        const std::string list = "list " + _menu->TAG();
        if (state == PaginatedMenuBase::Error) {
            const auto& display = _menu->errorHandlingSettings();
            host.Print(list + " error: " + OneLine(display.ErrorText ? display.ErrorText->text() : std::string()));
            return;
        }
        std::string names;
        _menu->RefreshActiveItems([&](T& item) { names += (names.empty() ? "" : ", ") + _nameOf(item); });
        host.Print(list + " page " + std::to_string(_menu->CurrentPage() + 1) + "/" +
                   std::to_string(_menu->TotalPages()) + ": " + names);
    }

    engine::Ref<AbstractPaginatedMenu<T>> _menu;
    std::function<std::string(const T&)> _nameOf;
    int _state = -1;
};

// The title of the skybox the view shows, once its preparation has ended.
class SkyboxWatch {
public:
    void Check(DesktopHost& host) {
        auto settings = Container::GetInstance<UserAppSettings>();
        engine::GameObject* root = engine::GameObject::Find(WINDOW_ROOT);
        SkyboxView* view = root ? root->GetComponentInChildren<SkyboxView>(true) : nullptr;
        if (!settings || !view || view->updatingSkybox() || view->skybox() == _shown) return;
        _shown = view->skybox();
        std::vector<std::string> titles;
        settings->PopulateSkyboxTitles(titles);
        for (const std::string& title : titles) {
            if (settings->GetSkybox(title) == _shown) host.Print("skybox: " + title);
        }
    }

private:
    std::shared_ptr<AbstractSkybox> _shown;
};

struct SkyboxPickerDemo {
    std::unique_ptr<PagedListWatch<SkyboxMenuItem>> picker;
    SkyboxWatch skybox;
};

// Start-up does not build the user settings yet; until it does, the demo makes them as that step
// would (read from their file, with the skybox table), before the window root's skybox view is
// first enabled.
void EnsureUserSettings() {
    if (Container::GetInstance<UserAppSettings>()) return;
    std::shared_ptr<UserAppSettings> settings = UserAppSettings::LoadSettings();
    settings->PrepareSkyboxes(*StandartSkyboxListAsset::Load());
    Container::RegisterInstance<UserAppSettings>(settings);
}

SkyboxMenu* BuildPicker() {
    SkyboxMenu* menu = SkyboxMenu::Build(nullptr, "SkyboxPicker");
    menu->transform()->SetPosition(PICKER_POSITION);
    menu->transform()->SetLocalScale(engine::Vector3(PICKER_SCALE, PICKER_SCALE, PICKER_SCALE));
    return menu;
}

}  // namespace

void InstallSkyboxPickerDemo(DesktopHost& host) {
    auto demo = std::make_shared<SkyboxPickerDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        if (!demo->picker) {
            if (!engine::GameObject::Find("NavigationRoot")) return;
            EnsureUserSettings();
            demo->picker = std::make_unique<PagedListWatch<SkyboxMenuItem>>(
                BuildPicker(), [](const SkyboxMenuItem& tile) { return tile.Title(); });
        }
        demo->picker->Check(h);
        demo->skybox.Check(h);
    });
}

}  // namespace corvalin::host
