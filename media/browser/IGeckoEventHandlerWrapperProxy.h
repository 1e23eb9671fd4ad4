// The app's side of the web engine's page callbacks, in the order the Java interface lists them.
// GeckoEventHandlerWrapperProxy delivers every callback here on the main thread, except
// OnLoadRequest, which is asked on the engine's own thread and must touch no app state. The eight
// Show...Prompt operations are part of the contract but the proxy never passes them on.
// Texts the engine sends as null arrive empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/java/JavaObject.h"

namespace corvalin {

class IGeckoEventHandlerWrapperProxy {
public:
    virtual ~IGeckoEventHandlerWrapperProxy() = default;

    virtual void OnLocationChange(const std::string& url) = 0;
    virtual void SetCanGoForward(bool canGoForward) = 0;
    virtual void SetCanGoBack(bool canGoBack) = 0;
    // Engine thread: whether the engine may load `uri` itself.
    virtual bool OnLoadRequest(const std::string& uri, const std::string& triggerUri, std::int32_t target,
                               bool redirect) = 0;
    virtual void OnPageStop(bool isSuccessful) = 0;
    virtual void OnPageStart(const std::string& url) = 0;
    virtual void OnProgressChange(std::int32_t sessionId, std::int32_t progressPercent) = 0;
    virtual void SetInsecureConnection(bool isInsecure) = 0;
    virtual void SetFullscreen(bool isFullScreen) = 0;
    virtual void SetPageTitle(const std::string& title) = 0;
    virtual void OnMediaAdd(const engine::java::JavaObject& element) = 0;
    virtual void OnMediaRemove(const engine::java::JavaObject& element) = 0;
    virtual void OnTrackerBlocked(const std::string& uri, std::int32_t categories) = 0;
    virtual void ShowKeyboard() = 0;
    virtual void HideKeyboard() = 0;
    virtual void UpdateSelection(std::int32_t selectionStart, std::int32_t selectionEnd, std::int32_t compositionStart,
                                 std::int32_t compositionEnd) = 0;
    virtual void ShowButtonPrompt(const std::string& title, const std::string& message,
                                  const std::vector<std::string>& buttons, std::int32_t requestId, bool hasCheckbox,
                                  const std::string& checkBoxMessage, bool checkBoxValue) = 0;
    virtual void ShowDateTimePrompt(const std::string& title, std::int32_t type, const std::string& value,
                                    const std::string& min, const std::string& max, std::int32_t requestId) = 0;
    virtual void ShowFilePrompt(const std::string& title, std::int32_t type, const std::vector<std::string>& mimeTypes,
                                std::int32_t requestId) = 0;
    virtual void ShowColorPrompt(const std::string& title, const std::string& value, std::int32_t requestId) = 0;
    virtual void ShowAuthPrompt(const std::string& title, const std::string& message, std::int32_t flags,
                                const std::string& url, std::int32_t level, const std::string& userName,
                                const std::string& password, std::int32_t requestId, bool hasCheckbox,
                                const std::string& checkBoxMessage, bool checkBoxValue) = 0;
    virtual void ShowChoicePrompt(const std::string& title, const std::string& message, std::int32_t type,
                                  const std::vector<engine::java::JavaObject>& choices, std::int32_t requestId) = 0;
    virtual void ShowAlertPrompt(const std::string& title, const std::string& message, std::int32_t requestId,
                                 bool hasCheckbox, const std::string& checkBoxMessage, bool checkBoxValue) = 0;
    virtual void ShowTextPrompt(const std::string& title, const std::string& message, const std::string& value,
                                std::int32_t requestId, bool hasCheckbox, const std::string& checkBoxMessage,
                                bool checkBoxValue) = 0;
    virtual void ShowPopupRequest(const std::string& targetUrl, std::int32_t requestId) = 0;
};

}  // namespace corvalin
