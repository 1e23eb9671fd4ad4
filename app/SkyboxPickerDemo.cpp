#include "app/SkyboxPickerDemo.h"

#include <functional>
#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "core/settings/SkyboxMenu.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"

namespace corvalin::host {
namespace {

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

struct SkyboxPickerDemo {
    std::unique_ptr<PagedListWatch<SkyboxMenuItem>> picker;
};

}  // namespace

void InstallSkyboxPickerDemo(DesktopHost& host) {
    auto demo = std::make_shared<SkyboxPickerDemo>();
    host.AddWatcher([demo](DesktopHost& h) {
        if (!demo->picker) {
            // The home window's settings view holds the picker (inactive until it first opens).
            auto* picker = engine::FindObjectOfType<SkyboxMenu>(true);
            if (!picker) return;
            demo->picker = std::make_unique<PagedListWatch<SkyboxMenuItem>>(
                picker, [](const SkyboxMenuItem& tile) { return tile.Title(); });
        }
        demo->picker->Check(h);
    });
}

}  // namespace corvalin::host
