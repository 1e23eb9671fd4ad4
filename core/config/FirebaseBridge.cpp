// The Firebase configuration bridge: the Java observer's holder, its listener and defaults handler,
// the bus listeners and the money switch.
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "core/async/AppLog.h"
#include "core/async/AsyncManager.h"
#include "core/config/ConfigurationListener.h"
#include "core/config/DefaultConfigLoaderHandler.h"
#include "core/config/FireBaseConfiguration.h"
#include "core/config/FirebaseListener.h"
#include "core/config/FirebaseObserver.h"
#include "core/events/EventPipe.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/Runtime.h"

namespace corvalin {

// --- FireBaseConfiguration ---

void FireBaseConfiguration::StartListenFirebase() {
    // Passing false for once keeps this listener on the bus after an event, so a later value can
    // switch the flag back.
    ConfigurationListener::StartListenFirebaseForConfig(&FireBaseConfiguration::OnFirebaseEvent, false);
}

void FireBaseConfiguration::OnFirebaseEvent(const FirebaseEvent& event) {
    // The bus carries events for all parameters, the defaults included; other names must leave the
    // flag untouched.
    if (event.Name != FirebaseObserver::MONEY_ENABLED) return;
    std::string value = event.Value;
    // The character is taken as unsigned char because std::isspace is undefined for negative
    // values, which bytes of non-ASCII text can be.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    value.erase(value.begin(), std::find_if(value.begin(), value.end(), notSpace));
    // The reverse search stops at the last non-space character and base() points just past it. "
    // True " becomes "True " after the line above, "True" here and "true" after lowering, so the
    // flag is set; "1" or an empty value clears it.
    value.erase(std::find_if(value.rbegin(), value.rend(), notSpace).base(), value.end());
    for (auto& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    _isMoneyEnabled = value == "true";
}

// --- ConfigurationListener ---

namespace {
// Owns the listeners, since the bus is handed only a plain pointer. Being a local static, the list
// is created on first use.
std::vector<std::unique_ptr<ConfigurationListener>>& LiveListeners() {
    static std::vector<std::unique_ptr<ConfigurationListener>> listeners;
    return listeners;
}
}  // namespace

ConfigurationListener* ConfigurationListener::StartListenFirebaseForConfig(Callback onRecieveEvent, bool once) {
    std::unique_ptr<ConfigurationListener> listener(new ConfigurationListener(std::move(onRecieveEvent), once));
    // Taken before the move below empties the unique_ptr. The caller gets a non-owning pointer,
    // which dangles once a one-time listener has left and been freed.
    ConfigurationListener* raw = listener.get();
    LiveListeners().push_back(std::move(listener));
    return raw;
}

ConfigurationListener::ConfigurationListener(Callback onRecieveEvent, bool once)
    : _onRecieveEvent(std::move(onRecieveEvent)), _isOnceListen(once) {
    // The bus knows the listener from here on, so it must be unregistered before it is freed;
    // Leave and ResetForTests both keep that order.
    EventPipe::Register<FirebaseEvent>(this);
}

void ConfigurationListener::OnEvent(FirebaseEvent message) {
    // The callback runs before Leave, so a one-time listener is still registered while its
    // callback works. An empty callback is skipped, but the event still counts as the one awaited.
    if (_onRecieveEvent) _onRecieveEvent(message);
    if (_isOnceListen) Leave();
}

void ConfigurationListener::Leave() {
    EventPipe::Unregister<FirebaseEvent>(this);
    auto& live = LiveListeners();
    auto it = std::find_if(live.begin(), live.end(), [this](const auto& l) { return l.get() == this; });
    if (it == live.end()) return;
    // The bus may still be walking its list with us in it: free the listener after the current
    // main-thread work, not inside its own callback.
    std::shared_ptr<ConfigurationListener> holder(std::move(*it));
    // Erases a slot already emptied by the move above; erasing it while it still owned this object
    // would destroy the listener in the middle of its own method.
    live.erase(it);
    // The lambda does nothing but hold a copy of the pointer: the listener is destroyed when the
    // queued action is released.
    AsyncManager::ExecuteOnMainThread([holder] {});
}

void ConfigurationListener::ResetForTests() {
    for (auto& listener : LiveListeners()) EventPipe::Unregister<FirebaseEvent>(listener.get());
    LiveListeners().clear();
}

// --- FirebaseListener ---

FirebaseListener::FirebaseListener(std::string parameterName, Callback onParameterFetch) : JavaProxy(INTERFACE) {
    _shared->valueName = std::move(parameterName);
    _shared->onParameterFetch.Add(std::move(onParameterFetch));
    On("GetParameterName", [this]() -> std::string { return _shared->valueName; });
    On("OnValueFetch", [this](std::string value) { OnValueFetch(value); });
}

void FirebaseListener::OnValueFetch(const std::string& value) {
    // Captures the shared state and a copy of the value, not the proxy itself, so the delivery
    // doesn't depend on the proxy's lifetime.
    AsyncManager::ExecuteOnMainThread(
        [shared = _shared, value] { shared->onParameterFetch.Invoke(shared->valueName, value); });
}

// --- DefaultConfigLoaderHandler ---

DefaultConfigLoaderHandler::DefaultConfigLoaderHandler() : JavaProxy(INTERFACE) {
    Read(nullptr);
    On("NeedLoadDefaultConfig", [this] { NeedLoadDefaultConfig(); });
}

DefaultConfigLoaderHandler::DefaultConfigLoaderHandler(const std::string& xmlText) : JavaProxy(INTERFACE) {
    Read(&xmlText);
    On("NeedLoadDefaultConfig", [this] { NeedLoadDefaultConfig(); });
}

// A null pointer selects the resource, otherwise the given text is parsed. Parsing comes before
// any entry is stored, so malformed XML leaves the list empty, while a bad entry keeps those
// before it.
void DefaultConfigLoaderHandler::Read(const std::string* xmlText) {
    try {
        std::optional<std::string> text = xmlText ? std::optional<std::string>(*xmlText) : engine::Resources::LoadText(RESOURCE);
        if (!text) throw engine::FileNotFoundException(std::string("resource ") + RESOURCE + " not found");
        pugi::xml_document document;
        pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
        if (!parsed) throw engine::FormatException(parsed.description());
        for (pugi::xml_node entry : document.document_element().children()) {
            // Comments and stray text between entries are passed over; an element of any name
            // counts as an entry.
            if (entry.type() != pugi::node_element) continue;
            ConfigEntry config;
            // Tells a missing key from an empty one: an empty key element is accepted as "", while
            // an entry without one ends the reading. A missing value simply stays "".
            bool hasKey = false;
            for (pugi::xml_node field : entry.children()) {
                std::string name = field.name();
                if (name == "key") {
                    config.Key = field.text().get();
                    hasKey = true;
                } else if (name == "value") {
                    config.Value = field.text().get();
                }
            }
            if (!hasKey) throw engine::ArgumentNullException("Value cannot be null.\nParameter name: key");
            bool known = std::any_of(_defaultConfig.begin(), _defaultConfig.end(),
                                     [&](const auto& e) { return e.first == config.Key; });
            // A repeated key ends the reading instead of replacing the first value: keys a, b, a,
            // c leave only a and b.
            if (known) {
                throw engine::ArgumentException("An item with the same key has already been added. Key: " + config.Key);
            }
            _defaultConfig.emplace_back(config.Key, config.Value);
        }
    } catch (...) {
        AppLog::i(TAG, "[LoadXml] Exception :" + engine::Message(std::current_exception()));
    }
}

void DefaultConfigLoaderHandler::NeedLoadDefaultConfig() {
    // The queued action gets its own copy, so it doesn't need this handler to be alive when it
    // runs.
    auto defaults = _defaultConfig;  // read-only after construction
    AsyncManager::ExecuteOnMainThread([defaults] {
        for (const auto& [name, value] : defaults) EventPipe::Post(FirebaseEvent(name, value));
    });
}

// --- FirebaseObserver ---

FirebaseObserver::FirebaseObserver() : _java(JAVA_CLASS) {}

FirebaseObserver::~FirebaseObserver() {
    // Must come before Dispose, as it calls into the Java object. It goes through SafeCall, so a
    // failing call is logged and the release still follows.
    StopListenParameter(MONEY_ENABLED);
    _java.Dispose();
}

template <typename... Args>
void FirebaseObserver::SafeCall(const std::string& functionName, Args&&... args) {
    try {
        _java.Call(functionName, std::forward<Args>(args)...);
    } catch (...) {
        AppLog::i(TAG, "[" + functionName + "] SafeCall Exception : " + engine::Message(std::current_exception()));
    }
}

void FirebaseObserver::AddListener(const std::shared_ptr<engine::java::JavaProxy>& listener) {
    SafeCall("AddListener", listener);
}

void FirebaseObserver::StopListenParameter(const std::string& parameterName) {
    SafeCall("StopListenParameter", parameterName);
}

void FirebaseObserver::Initialize() {
    // The existing observer marks a finished start; ResetForTests clears it, which lets a new run
    // pass this check.
    if (_observer) return;
    static bool hooked = false;
    // The hook outlives each reset, so it is added once; otherwise every new run would add
    // another.
    if (!hooked) {
        hooked = true;
        // A reset of the engine starts a new run: the next one initialises its own observer.
        engine::Runtime::resetting().Add([] { ResetForTests(); });
    }
    _isInitialized = false;
    // Both bus listeners are registered before the Java object exists, so they are in place for
    // the first value or default it delivers.
    FireBaseConfiguration::StartListenFirebase();
    ConfigurationListener::StartListenFirebaseForConfig([](const FirebaseEvent&) { _isInitialized = true; }, true);
    _observer.reset(new FirebaseObserver());
    // A fetched "true" travels from OnValueFetch through the main-thread queue to this callback,
    // then over the bus to OnFirebaseEvent, which turns IsMoneyEnabled on.
    _observer->AddListener(std::make_shared<FirebaseListener>(
        MONEY_ENABLED, [](const std::string& name, const std::string& value) {
            EventPipe::Post(FirebaseEvent(name, value));
        }));
    // Building the handler reads the defaults right here, so they are ready when Java asks for
    // them.
    auto handler = std::make_shared<DefaultConfigLoaderHandler>();
    // SafeCall deduces its argument types, so the cast is needed to pass the handler as a plain
    // JavaProxy pointer; AddListener gets the same conversion from its parameter type.
    _observer->SafeCall("Initialize", std::static_pointer_cast<engine::java::JavaProxy>(handler));
}

void FirebaseObserver::ResetForTests() {
    _observer.reset();
    _isInitialized = false;
    // Drops the lasting money listener too; without this, the next Initialize would add a second
    // one beside it.
    ConfigurationListener::ResetForTests();
    FireBaseConfiguration::ResetForTests();
}

}  // namespace corvalin
