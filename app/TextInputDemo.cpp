#include "app/TextInputDemo.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/PlatformScene.h"
#include "core/di/Container.h"
#include "engine/io/Directory.h"
#include "engine/io/Path.h"
#include "engine/kernel/Application.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vr/VR.h"
#include "ui/scenes/TextInputBuilder.h"
#include "ui/text/KeyboardComponent.h"
#include "ui/text/KeyboardKeyComponent.h"
#include "ui/text/TextInput.h"
#include "ui/text/TextInputComponent.h"
#include "ui/text/pinyin/CandidateMenuPanel.h"
#include "ui/text/pinyin/PinyinManager.h"

namespace corvalin::host {
namespace {

using engine::GameObject;
using engine::Vector3;

// The search panel stands 10 units away at eye height, 45 degrees to the right, facing the viewer.
constexpr float SEARCH_YAW = 45.0f;
constexpr float SEARCH_DISTANCE = 10.0f;
// Candidates named in one line; the count says how many there are in all.
constexpr std::size_t CANDIDATES_SHOWN = 8;
// Frames a recognition or a candidate list may take before the host gives up on it.
constexpr long MAX_WAIT_FRAMES = 120;

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The panel's parts, found once the main scene has it.
struct Watch {
    engine::Ref<TextInputComponent> panel;
    engine::Ref<TextFieldComponent> field;
    engine::Ref<KeyboardComponent> keyboard;
    engine::Ref<CandidateMenuPanel> bar;
    engine::Ref<MicrophoneComponent> microphone;
    engine::Ref<GameObject> switchButton;
    std::vector<engine::Ref<KeyboardKeyComponent>> keys;
    std::string shownField;
    const Layout* shownLayout = nullptr;
    std::vector<std::string> shownCandidates;

    bool Find() {
        if (panel) return true;
        TextInputComponent* found = engine::WatchObjectOfType<TextInputComponent>(true);
        if (!found) return false;
        GameObject* root = found->gameObject();
        panel = found;
        field = root->GetComponentInChildren<TextFieldComponent>(true);
        keyboard = root->GetComponentInChildren<KeyboardComponent>(true);
        bar = root->GetComponentInChildren<CandidateMenuPanel>(true);
        microphone = root->GetComponentInChildren<MicrophoneComponent>(true);
        keys.clear();
        for (KeyboardKeyComponent* key : root->GetComponentsInChildren<KeyboardKeyComponent>(true)) keys.emplace_back(key);
        switchButton = nullptr;
        for (ConditionalButton* button : root->GetComponentsInChildren<ConditionalButton>(true)) {
            if (button->gameObject()->name() == TEXT_INPUT_SWITCH) switchButton = button->gameObject();
        }
        return true;
    }
    bool Open() { return Find() && panel->gameObject()->activeInHierarchy(); }
};

Watch& State() {
    static Watch watch;
    return watch;
}

std::string FieldLine(TextFieldComponent& field) {
    std::u32string text = engine::text::DecodeUtf8(field.Text());
    text.insert(static_cast<std::size_t>(field.CaretPosition()), 1, U'|');
    return engine::text::EncodeUtf8(text);
}

const char* LayoutName(const Keyboard& keyboard, const Layout* layout) {
    if (layout == &keyboard.UpperLayout()) return "upper";
    if (layout == &keyboard.SpecialLayout()) return "special";
    return "lower";
}

std::vector<std::string> ShownCandidates(CandidateMenuPanel& bar) {
    std::vector<std::string> texts;
    for (const auto& button : bar.CurrentActiveItems()) {
        engine::ui::Text* label = button ? button->LabelText() : nullptr;
        texts.push_back(label ? label->text() : std::string());
    }
    return texts;
}

void PrintChanges(DesktopHost& host, Watch& watch) {
    if (!watch.Open()) return;
    if (watch.field) {
        std::string line = FieldLine(*watch.field);
        if (line != watch.shownField) {
            watch.shownField = line;
            host.Print("text field: " + Quoted(line));
        }
    }
    if (watch.keyboard && watch.keyboard->Presenter()) {
        const Keyboard& keyboard = *watch.keyboard->Presenter();
        if (keyboard.CurrentLayout() != watch.shownLayout) {
            watch.shownLayout = keyboard.CurrentLayout();
            host.Print(std::string("keyboard layout: ") + LayoutName(keyboard, watch.shownLayout));
        }
    }
    if (watch.bar && !watch.bar->IsPopulating()) {
        std::vector<std::string> candidates = ShownCandidates(*watch.bar);
        if (candidates != watch.shownCandidates) {
            watch.shownCandidates = candidates;
            std::string line = "candidates (" + std::to_string(candidates.size()) + ")";
            for (std::size_t i = 0; i < candidates.size() && i < CANDIDATES_SHOWN; ++i) {
                line += (i == 0 ? ": " : ", ") + std::to_string(i + 1) + " " + candidates[i];
            }
            if (candidates.size() > CANDIDATES_SHOWN) line += ", ...";
            host.Print(line);
        }
    }
}

// Turns the head so the gaze rests on `target`'s collider (its object's position without one),
// lets the input see it for a frame, then taps the viewer's button.
void GazeClick(DesktopHost& host, GameObject* target) {
    GameObject* head = GameObject::Find(HEAD);
    if (!head) return;
    auto* collider = target->GetComponent<engine::BoxCollider>();
    const Vector3 point = target->transform()->TransformPoint(collider ? collider->center() : Vector3::zero());
    const Vector3 direction = point - head->transform()->position();
    // The head's local rotation is the recentered pose under the rig.
    engine::Transform* rig = head->transform()->parent();
    engine::Quaternion local = engine::Quaternion::LookRotation(direction);
    if (rig) local = engine::Quaternion::Inverse(rig->rotation()) * local;
    engine::VR::SetHeadPose(engine::Quaternion::AngleAxis(engine::VR::recenterYaw(), Vector3::up()) * local);
    host.RunFrames(1);
    engine::Input::Tap();
    // The gaze takes the tap in its own update; the input pass clicks with it on the next frame.
    host.RunFrames(2);
}

// Runs `act` and turns the head back to where the script had it looking.
template <typename Act>
void KeepingTheGaze(Act act) {
    const engine::Quaternion raw =
        engine::Quaternion::AngleAxis(engine::VR::recenterYaw(), Vector3::up()) * engine::VR::headRotation();
    act();
    engine::VR::SetHeadPose(raw);
}

KeyboardKeyComponent* KeyShowing(Watch& watch, const std::string& text) {
    for (auto& key : watch.keys) {
        if (key && key->Text() == text) return key.get();
    }
    return nullptr;
}

bool LayoutHas(const Layout& layout, const std::string& text) {
    for (const std::string& letter : layout.Letters()) {
        if (letter == text) return true;
    }
    return false;
}

// The layout key to press on the way to a layout that has `text`, or none when no layout has it.
const char* LayoutKeyTowards(const Keyboard& keyboard, const std::string& text, bool showingSpecial,
                             bool showingUpper) {
    if (LayoutHas(keyboard.SpecialLayout(), text) && !LayoutHas(keyboard.LowerLayout(), text) &&
        !LayoutHas(keyboard.UpperLayout(), text)) {
        return showingSpecial ? nullptr : Layout::Letter::QEH;
    }
    if (showingSpecial) return Layout::Letter::ABC;
    if (LayoutHas(keyboard.UpperLayout(), text) && !showingUpper) return Layout::Letter::UP;
    if (LayoutHas(keyboard.LowerLayout(), text) && showingUpper) return Layout::Letter::LOW;
    return nullptr;
}

// Presses the key of one character, switching layouts on the way; false when no key has it.
bool TypeCharacter(DesktopHost& host, Watch& watch, const std::string& character) {
    const std::string text = character == " " ? std::string(Layout::Letter::SPACE) : character;
    for (int step = 0; step < 3; ++step) {
        if (KeyboardKeyComponent* key = KeyShowing(watch, text)) {
            GazeClick(host, key->gameObject());
            return true;
        }
        const Keyboard* keyboard = watch.keyboard ? watch.keyboard->Presenter() : nullptr;
        if (!keyboard) return false;
        const char* layoutKey = LayoutKeyTowards(*keyboard, text, KeyShowing(watch, Layout::Letter::ABC) != nullptr,
                                                 KeyShowing(watch, Layout::Letter::LOW) != nullptr);
        KeyboardKeyComponent* key = layoutKey ? KeyShowing(watch, layoutKey) : nullptr;
        if (!key) return false;
        GazeClick(host, key->gameObject());
    }
    return false;
}

// Shows the keyboard (true) or the microphone (false) through the switch; false when the panel
// cannot show it.
bool ShowInput(DesktopHost& host, Watch& watch, bool keyboard) {
    GameObject* shown = keyboard ? (watch.keyboard ? watch.keyboard->gameObject() : nullptr)
                                 : (watch.microphone ? watch.microphone->gameObject() : nullptr);
    if (!shown) return false;
    if (shown->activeInHierarchy()) return true;
    if (!watch.switchButton || !watch.switchButton->activeInHierarchy()) return false;
    GazeClick(host, watch.switchButton.get());
    return shown->activeInHierarchy();
}

// The search panel of the demo scene: its keyword and the button that edits it.
class SearchDemo {
public:
    explicit SearchDemo(DesktopHost& host) : _host(host) {
        const engine::Quaternion facing = engine::Quaternion::Euler(0, SEARCH_YAW, 0);
        _panel = GameObject::Create<engine::RectTransform>("SearchDemo");
        _panel->transform()->SetPositionAndRotation(facing * Vector3(0, 0, SEARCH_DISTANCE), facing);
        GameObject* label = GameObject::Create<engine::RectTransform>("SearchKeyword", _panel->transform());
        label->transform()->SetLocalPosition({0, 1.2f, 0});
        _keyword = label->AddComponent<engine::ui::Text>();
        _keyword->SetFontSize(0.4f);
        GameObject* button = GameObject::Create<engine::RectTransform>("SearchButton", _panel->transform());
        button->AddComponent<engine::BoxCollider>()->SetSize({2.5f, 1, 0.1f});
        button->AddComponent<engine::ui::Text>()->SetText("Search");
        engine::Ref<GameObject> panel(_panel);
        button->AddComponent<VRButton>()->OnButtonClick.AddListener([this, panel] {
            if (panel) Ask();
        });
    }

private:
    void Ask() {
        std::shared_ptr<TextInput> input = Container::GetInstance<TextInput>();
        if (!input) {
            _host.Print("search: no text input panel yet");
            return;
        }
        engine::Ref<engine::ui::Text> keyword(_keyword);
        DesktopHost* host = &_host;
        input->ShowTextInputPanel(keyword->text(), false, _panel).Then([host, keyword](const TextInputResult& result) {
            if (result.Canceled) {
                host->Print("text input result: canceled");
                return;
            }
            host->Print("text input result: " + Quoted(result.Text.value_or("")));
            if (!keyword) return;
            keyword->SetText(result.Text.value_or(""));
            host->Print("search keyword: " + Quoted(keyword->text()));
        });
    }

    DesktopHost& _host;
    GameObject* _panel = nullptr;
    engine::ui::Text* _keyword = nullptr;
};

}  // namespace

void InstallTextInputDemo(DesktopHost& host) {
    State() = Watch{};
    // The pinyin decoder keeps its user dictionary in the phone's files folder: "files" in the data
    // folder, unless the host has given it one.
    if (host.device().App().FilesDir().empty()) {
        const std::string files = engine::Path::Combine(engine::Application::persistentDataPath(), "files");
        try {
            engine::Directory::CreatePrivateDirectory(files);
            host.device().App().SetFilesDir(files);
        } catch (const engine::IOException& e) {
            host.Print("text input: no files folder for the pinyin decoder: " + e.Message());
        }
    }
    auto search = std::make_shared<std::unique_ptr<SearchDemo>>();
    host.AddWatcher([search](DesktopHost& h) {
        // The search asks the panel that start-up registers with the main scene.
        if (!*search && GameObject::Find("NavigationRoot")) *search = std::make_unique<SearchDemo>(h);
        PrintChanges(h, State());
    });
}

void RunTypeCommand(DesktopHost& host, const std::string& text) {
    Watch& watch = State();
    host.Print("type " + Quoted(text));
    if (!watch.Open()) {
        host.Print("type: the text input panel is not open");
        return;
    }
    KeepingTheGaze([&] {
        if (!ShowInput(host, watch, true)) {
            host.Print("type: the panel shows no keyboard");
            return;
        }
        std::string character;
        for (char32_t scalar : engine::text::DecodeUtf8(text)) {
            character.clear();
            engine::text::AppendUtf8(character, scalar);
            if (!watch.Open()) return;  // a key closed it
            if (!TypeCharacter(host, watch, character)) host.Print("type: no key for " + Quoted(character));
        }
    });
}

void RunSayCommand(DesktopHost& host, const std::string& text) {
    Watch& watch = State();
    host.Print("say " + Quoted(text));
    if (!watch.Open()) {
        host.Print("say: the text input panel is not open");
        return;
    }
    KeepingTheGaze([&] {
        if (!ShowInput(host, watch, false)) {
            host.Print("say: the panel offers no microphone");
            return;
        }
        // The user speaks a little louder, then softer, while the recogniser listens.
        host.device().Speech().QueueResult(text, {2, 8, 4});
        GazeClick(host, watch.microphone->gameObject());
        host.device().Speech().WaitIdle();
        const std::string before = watch.field ? watch.field->Text() : std::string();
        for (long frame = 0; frame < MAX_WAIT_FRAMES && watch.field && watch.field->Text() == before; ++frame) {
            host.RunFrames(1);
        }
    });
}

void RunChooseCommand(DesktopHost& host, int place) {
    Watch& watch = State();
    if (!watch.Open() || !watch.bar) {
        host.Print("choose: the text input panel is not open");
        return;
    }
    // The list for the latest keystroke first arrives, then its buttons are made.
    for (long frame = 0; frame < MAX_WAIT_FRAMES && (PinyinManager::Instance()->IsSearching() || watch.bar->IsPopulating());
         ++frame) {
        host.RunFrames(1);
    }
    const auto& items = watch.bar->CurrentActiveItems();
    if (place > static_cast<int>(items.size()) || !items[place - 1]) {
        host.Print("choose: there is no candidate " + std::to_string(place) + " (" + std::to_string(items.size()) +
                   " shown)");
        return;
    }
    TextButton* button = items[place - 1].get();
    engine::ui::Text* label = button->LabelText();
    host.Print("choose " + std::to_string(place) + ": " + (label ? label->text() : std::string()));
    button->InvokeClick();
    host.RunFrames(1);
}

}  // namespace corvalin::host
