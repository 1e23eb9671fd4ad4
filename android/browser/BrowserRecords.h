// Plain records of the web-engine stand-in: the requests a page puts to the app (popups and the
// eight prompt kinds), the answers that came back through the delegate bridge, and the snapshot of
// a browser that tests and the host read. Values only; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace android_side {

enum class BrowserRequestKind { Popup, Button, DateTime, File, Color, Auth, Choice, Alert, Text };

// "popup", "button prompt", ... for error texts.
const char* BrowserRequestName(BrowserRequestKind kind);

// A prompt the displayed page shows, or a popup it asks for (BrowserWrapperObject::State::ShowPrompt).
struct BrowserPrompt {
    BrowserRequestKind kind = BrowserRequestKind::Alert;
    std::string title;
    std::string message;
    // DateTime, Color, Text: the initial value; Auth: the address asking; Popup: the popup's address.
    std::string value;
    // Button: the button labels (the answer is an index); File: the mime types; Choice: the ids
    // of the choices (each labelled with its id).
    std::vector<std::string> options;
    // DateTime, File, Choice: the engine's sub-kind, passed through as given.
    std::int32_t type = 0;
};

// One answer of the app. `values` holds the answer's arguments after the request id as text
// ("1" for button 1, "true" for an allowed popup, user name then password for an auth prompt).
// Kept in memory for tests only; never logged.
struct BrowserAnswer {
    std::int32_t requestId = 0;
    BrowserRequestKind kind = BrowserRequestKind::Alert;
    bool dismissed = false;
    std::vector<std::string> values;
};

struct BrowserSessionSnapshot {
    std::string url;  // the committed page; empty before the first commit
    std::string title;
    std::vector<std::string> history;  // addresses, oldest first
    std::int32_t historyIndex = -1;
    bool loading = false;
    std::int32_t progress = 0;
    float scrollY = 0;                          // page pixels above the view
    std::map<std::string, std::string> fields;  // text put into the page's input fields, by name
    std::string focusedField;                   // empty when no field has the focus
};

struct BrowserSnapshot {
    bool exists = false;  // false: no browser lives
    bool configured = false;
    bool shutDown = false;
    std::int32_t shutdownCalls = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::string initUrl;
    std::string textureBridgeId;
    std::int32_t textureId = 0;  // the page texture made in the pool; 0 before configuration
    std::int32_t displayedSession = -1;
    std::map<std::int32_t, BrowserSessionSnapshot> sessions;  // live sessions by the app's id
    std::vector<std::int32_t> killed;                         // in the order the kills were done
    std::vector<std::string> input;  // "touchDown 512 256", "scroll 0 0.2", ... in arrival order
    std::vector<std::int32_t> pendingRequests;
    std::vector<BrowserAnswer> answers;
};

}  // namespace android_side
