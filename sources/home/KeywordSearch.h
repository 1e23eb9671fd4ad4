// The keyword search of a source's video grid: its search buttons, the keyword label (whose text
// seeds the input) and the two headers (one shown with a keyword, one without), and the title
// labels; and the window's shown state. The search action is on the buttons while the window is
// shown (Show to Hide), so each showing leaves exactly one action per button; Show also marks the
// window just shown until the window clears the mark. Every scene piece may be absent. A plain
// object owned by its window; main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/Object.h"
#include "engine/ui/Text.h"
#include "ui/text/TextInput.h"
#include "ui/widgets/VRButton.h"

namespace corvalin {

class KeywordSearch {
public:
    struct SceneValues {
        std::vector<VRButton*> searchButtons;
        engine::ui::Text* filterText = nullptr;
        engine::GameObject* filteredHeaderObject = nullptr;
        engine::GameObject* unfilteredHeaderObject = nullptr;
        engine::ui::Text* titleText = nullptr;
        engine::ui::Text* titleTextFiltered = nullptr;
    };

    explicit KeywordSearch(const SceneValues& values);

    // The window was shown: `open` goes on every search button and the window is marked just shown.
    // A second Show without Hide changes nothing.
    void Show(std::function<void()> open);
    void Hide();
    bool shown() const { return _attached; }
    bool justShown() const { return _justShown; }
    void ClearJustShown() { _justShown = false; }

    // The title label shows `title`, the filtered one `title` + ":".
    void SetTitle(const std::string& title);
    const std::string& title() const { return _title; }
    // The keyword label shows `keyword`; the filtered header shows exactly when it is not empty,
    // the unfiltered one exactly when it is.
    void ShowKeyword(const std::string& keyword);
    std::string LabelText() const;

    // Hides `window`, asks for a keyword starting from the label's text (no reactions) and then:
    // cancelled, shows `window` again; submitted, calls `onSubmit` with the text (the window stays
    // hidden for it to show).
    static void Ask(TextInput& textInput, engine::GameObject* window, const std::string& initialText,
                    std::function<void(const std::string&)> onSubmit);

private:
    std::vector<engine::Ref<VRButton>> _searchButtons;
    std::vector<engine::EventToken> _tokens;
    engine::Ref<engine::ui::Text> _filterText;
    engine::Ref<engine::GameObject> _filteredHeaderObject;
    engine::Ref<engine::GameObject> _unfilteredHeaderObject;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::Text> _titleTextFiltered;
    std::string _title;
    bool _attached = false;
    bool _justShown = false;
};

}  // namespace corvalin
