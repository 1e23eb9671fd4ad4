// The keyword half shared by the YouTube and Vimeo video grids: the keyword (KeyWordsFilter, ""
// for none) whose change asks for the list again from page 0, the search buttons that open the
// text input while the window is shown, and the flags that decide when a page load asks the
// source (the first load, and after every keyword change) rather than paging through the held list.
//
// The navigator activates the window (whose page load then runs) before it calls Show, so the load
// that activation starts still sees the keyword the window was opened with; Show marks the window
// just shown, and on the YouTube grids the next page load first clears the keyword (with its label
// and headers), so a keyword left from an earlier visit goes at the first page change (the Vimeo
// grid keeps it). While the mark stands, a keyword change waits for the next page load. Scene
// component, main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/di/Inject.h"
#include "core/util/ObservedObject.h"
#include "sources/home/KeywordSearch.h"
#include "sources/home/SourceGridWindow.h"
#include "ui/text/TextInput.h"

namespace corvalin {

class SourceVideoGrid : public SourceGridWindow {
public:
    struct SceneValues : SourceGridWindow::SceneValues {
        KeywordSearch::SceneValues search;
    };

    explicit SourceVideoGrid(const SceneValues& values);

    int PerPage() const override { return 9; }

    void Show() override;
    void Hide() override;

    // The keyword, "" for none; made at the first open.
    const std::string& keywordsFilter() const;
    const KeywordSearch& search() const { return _search; }
    bool justShown() const { return _search.justShown(); }
    bool shouldRequestFromServer() const { return _shouldRequestFromServer; }

    // Hides the window and asks for a keyword; a submitted one is set (SetKeyword), a cancelled
    // request only shows the window again (its page load runs as after any showing).
    void OpenInputPanel();
    // Shows the window, sets the keyword (a new one asks again from page 0) and its label and headers.
    void SetKeyword(const std::string& keyword);

protected:
    void InitIfNotAlready();
    void SetKeywordValue(const std::string& keyword);
    // Step one of every page load: a window just shown drops its keyword.
    void ClearKeywordIfJustShown();
    void RequestAgain() { _shouldRequestFromServer = true; }
    // Ends the just-shown mark without touching the keyword.
    void MarkSeen() { _search.ClearJustShown(); }
    // A list arrived: page through it until the next keyword change.
    void Completed();

    KeywordSearch _search;

private:
    void Reset();

    Inject<TextInput> _textInput{this};
    std::unique_ptr<ObservedObject<std::string>> _keyWordsFilter;
    bool _shouldRequestFromServer = true;
};

}  // namespace corvalin
