// The desktop host's view of a paged list: each time a load ends it prints the page bound, with its
// items' names ("list SkyboxMenu page 2/3: Night, Sunset, Aurora", or what the label function
// gives at that moment in place of "list SkyboxMenu"), or the error text the list shows. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "app/DesktopHost.h"
#include "engine/kernel/Object.h"
#include "ui/menus/AbstractPaginatedMenu.h"

namespace corvalin::host {

// One line per text, so a line break in an error shows as "\n".
inline std::string OneLine(const std::string& text) {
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

template <typename T>
class PagedListWatch {
public:
    PagedListWatch(AbstractPaginatedMenu<T>* menu, std::function<std::string(const T&)> nameOf,
                   std::function<std::string()> label = {})
        : _menu(menu), _nameOf(std::move(nameOf)), _label(std::move(label)) {}

    void Check(DesktopHost& host) {
        if (!_menu) return;
        const int state = _menu->CurrentState();
        if (_state == PaginatedMenuBase::Loading && state != PaginatedMenuBase::Loading) Print(host, state);
        _state = state;
    }

private:
    void Print(DesktopHost& host, int state) {
        const std::string list = _label ? _label() : "list " + _menu->TAG();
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
    std::function<std::string()> _label;
    int _state = -1;
};

}  // namespace corvalin::host
