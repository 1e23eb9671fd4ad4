/*
 * Keeps the search action on a window's buttons while the window is shown, and keeps its title and
 * keyword labels in step. Show stores one listener token per button and Hide uses those tokens to
 * take the same listeners off again. Ask stands apart from that state: it works only on what it is
 * passed.
 */
#include "sources/home/KeywordSearch.h"

#include <utility>

#include "core/async/IPromiseExtentions.h"

namespace corvalin {

KeywordSearch::KeywordSearch(const SceneValues& values)
    : _searchButtons(values.searchButtons.begin(), values.searchButtons.end()),
      _filterText(values.filterText),
      _filteredHeaderObject(values.filteredHeaderObject),
      _unfilteredHeaderObject(values.unfilteredHeaderObject),
      _titleText(values.titleText),
      _titleTextFiltered(values.titleTextFiltered) {}

void KeywordSearch::Show(std::function<void()> open) {
    if (_attached) return;
    _attached = true;
    _justShown = true;
    _tokens.clear();
    for (const engine::Ref<VRButton>& button : _searchButtons) {
        // An absent button still gets an entry, 0, so that token i belongs to button i when Hide
        // walks both lists.
        _tokens.push_back(button ? button->OnButtonClick.AddListener(open) : 0);
    }
}

void KeywordSearch::Hide() {
    if (!_attached) return;
    _attached = false;
    for (std::size_t i = 0; i < _searchButtons.size() && i < _tokens.size(); ++i) {
        if (_searchButtons[i]) _searchButtons[i]->OnButtonClick.RemoveListener(_tokens[i]);
    }
    _tokens.clear();
}

void KeywordSearch::SetTitle(const std::string& title) {
    _title = title;
    if (_titleText) _titleText->SetText(title);
    if (_titleTextFiltered) _titleTextFiltered->SetText(title + ":");
}

void KeywordSearch::ShowKeyword(const std::string& keyword) {
    if (_filterText) _filterText->SetText(keyword);
    if (_filteredHeaderObject) _filteredHeaderObject->SetActive(!keyword.empty());
    if (_unfilteredHeaderObject) _unfilteredHeaderObject->SetActive(keyword.empty());
}

std::string KeywordSearch::LabelText() const { return _filterText ? _filterText->text() : std::string(); }

void KeywordSearch::Ask(TextInput& textInput, engine::GameObject* window, const std::string& initialText,
                        std::function<void(const std::string&)> onSubmit) {
    // The answer comes later, when the window may be gone, so it is held by Ref.
    engine::Ref<engine::GameObject> shown(window);
    if (window) window->SetActive(false);
    IPromiseExtentions::LogCatch(textInput.ShowTextInputPanel(initialText, false, nullptr, nullptr)
        .Then([shown, onSubmit = std::move(onSubmit)](const TextInputResult& result) {
            // An answer without a text is treated like a cancel; a text that is present but empty
            // still goes to onSubmit.
            if (result.Canceled || !result.Text) {
                if (shown) shown->SetActive(true);
                return;
            }
            onSubmit(*result.Text);
        }));
}

}  // namespace corvalin
