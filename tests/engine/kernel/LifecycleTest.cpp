/*
 * Pins down the order in which components are woken, started, updated, disabled and destroyed, and
 * how object trees are copied, searched, moved and loaded as scenes. Recorder components append a
 * tagged entry to one shared list for each callback, and a test compares that list with the exact
 * expected sequence. Frames drives the engine forward, while AddComponent and SetActive can
 * trigger callbacks at once. Tests clear the list after their setup steps, so that a comparison
 * shows the effect of the last action alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/GameObject.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/Transform.h"
#include "tests/support/EngineFixture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;

namespace {

// Shared by all recorders, since the order between different objects is what matters. The fixture
// empties it before each test.
std::vector<std::string> g_calls;

// Logs each lifecycle callback under its tag and can run a hook from Update, which lets a test
// change the scene in the middle of a frame.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag(std::move(tag)) {}
    void Awake() override { g_calls.push_back(tag + ".Awake"); }
    // Separates the first enable in a component's life from later ones, which are logged as
    // "OnEnable".
    void OnEnable() override { g_calls.push_back(tag + (IsFirstEnable() ? ".FirstEnable" : ".OnEnable")); }
    void Start() override { g_calls.push_back(tag + ".Start"); }
    void Update() override {
        g_calls.push_back(tag + ".Update");
        // The entry is logged before the hook runs, so an Update whose hook throws still appears
        // in the list.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }

    std::string tag;
    std::function<void()> onUpdate;
};

// Not derived from Component, so finding a component through it has to rely on the object's
// dynamic type.
struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter : public Component, public IGreeter {
public:
    explicit Greeter(std::string word = "hi") : word(std::move(word)) {}
    std::string Greet() const override { return word; }
    std::string word;
};

// A component holding references that must point into a copied tree.
class Linker : public Component {
public:
    Ref<Greeter> inside;
    Ref<Greeter> outside;
    int counter = 0;
    // Called on the copy: a reference to something inside the copied tree moves to its
    // counterpart, and one to an object outside keeps its target. Each Ref member needs its own
    // Remap call, or the copy would go on pointing into the original.
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(inside);
        map.Remap(outside);
    }
};

class LifecycleTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        // The base fixture comes first, and the list is cleared last so that nothing logged
        // earlier reaches the test.
        EngineTest::SetUp();
        g_calls.clear();
    }
};

TEST_F(LifecycleTest, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdateLateAfterAllUpdates) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Recorder>("a");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.FirstEnable"}));
    b->AddComponent<Recorder>("b");
    g_calls.clear();

    Frames(1);
    // Each phase runs through all components before the next begins, so b starts before a has its
    // first update.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                 "b.LateUpdate"}));
    g_calls.clear();
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesOnTheNextFrame) {
    GameObject* a = GameObject::Create("a");
    auto* first = a->AddComponent<Recorder>("a");
    Frames(1);
    first->onUpdate = [a, first] {
        a->AddComponent<Recorder>("late");
        first->onUpdate = nullptr;
    };
    g_calls.clear();
    Frames(1);
    // The new component is woken inside a's Update, before AddComponent returns, but it gets no
    // Start, Update or LateUpdate in this frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "late.Awake", "late.FirstEnable", "a.LateUpdate"}));
    g_calls.clear();
    Frames(1);
    // Pending starts come before any update, so "late.Start" precedes even the update of the older
    // component.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "a.Update", "late.Update", "a.LateUpdate",
                                                 "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationAndDeactivationPropagatesDownTheTree) {
    GameObject* parent = GameObject::Create("parent");
    // Deactivated before anything is added beneath it, so AddComponent on the child must not wake
    // the recorder.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>("child");
    GameObject* hidden = GameObject::Create("hidden", child->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("hidden");
    EXPECT_TRUE(g_calls.empty());
    // activeSelf is the object's own flag, while activeInHierarchy also needs every ancestor to be
    // active.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    // The hidden object stays silent because its own flag is still off, even though its parents
    // are now active.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Awake", "child.FirstEnable"}));
    g_calls.clear();

    parent->SetActive(false);
    parent->SetActive(true);
    // Waking happens once per component, so switching the parent off and on brings only a disable
    // and a plain enable.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
    g_calls.clear();

    // A disabled component is not enabled by activation, but it is awoken.
    hidden->GetComponent<Recorder>()->SetEnabled(false);
    hidden->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.Awake"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtFrameEndAndRefsReadNullAfterwards) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Recorder>("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* childRecorder = child->AddComponent<Recorder>("child");
    // Unlike the raw pointers, these references can still be queried after their targets are
    // destroyed, when they read as null.
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> childRef(childRecorder);
    Frames(1);
    g_calls.clear();

    // The parent is destroyed from within its child's Update, in the middle of the frame, to show
    // that the rest of that frame is not cut short.
    childRecorder->onUpdate = [parent] { Component::Destroy(parent); };
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // Everything still ran this frame; disable top-down, destroy children first.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"parent.Update", "child.Update", "parent.LateUpdate",
                                                 "child.LateUpdate", "parent.OnDisable", "child.OnDisable",
                                                 "child.OnDestroy", "parent.OnDestroy"}));
    g_calls.clear();
    Frames(1);
    EXPECT_TRUE(g_calls.empty());
    // Nothing may stay registered for updates once the tree has been destroyed.
    EXPECT_EQ(engine::Runtime::behaviourCount(), 0u);
}

TEST_F(LifecycleTest, ExceptionInOneComponentIsLoggedAndTheOthersStillRun) {
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>("bad");
    GameObject::Create("good")->AddComponent<Recorder>("good");
    bad->onUpdate = [] { throw engine::InvalidOperationException("broken"); };
    // The first frame uses up the Start calls, so the second one shows updates alone.
    Frames(1);
    g_calls.clear();
    Frames(1);
    // Throwing from Update does not disable the component: "bad" still receives its LateUpdate in
    // the same frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"bad.Update", "good.Update", "bad.LateUpdate", "good.LateUpdate"}));
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.back(), "System.InvalidOperationException: broken");
}

TEST_F(LifecycleTest, InstantiateCopiesStateIndependentlyAndRemapsReferencesInsideTheCopy) {
    GameObject* outsideObject = GameObject::Create("outside");
    auto* outsideGreeter = outsideObject->AddComponent<Greeter>("outside");

    GameObject* original = GameObject::Create("item");
    original->transform()->SetLocalPosition({1, 2, 3});
    auto* linker = original->AddComponent<Linker>();
    GameObject* label = GameObject::Create("label", original->transform());
    auto* labelGreeter = label->AddComponent<Greeter>("hello");
    // One reference points into the tree about to be copied and the other outside it, so both
    // outcomes of remapping are covered.
    linker->inside = labelGreeter;
    linker->outside = outsideGreeter;
    linker->counter = 7;

    GameObject* copy = GameObject::Instantiate(original);
    EXPECT_EQ(copy->name(), "item(Clone)");
    EXPECT_EQ(copy->transform()->localPosition(), engine::Vector3(1, 2, 3));
    ASSERT_EQ(copy->childCount(), 1u);
    auto* copiedLinker = copy->GetComponent<Linker>();
    auto* copiedGreeter = copy->GetChild(0)->GetComponent<Greeter>();
    ASSERT_NE(copiedLinker, nullptr);
    // Must be the greeter on the copied label; pointing at the original label would tie the two
    // trees together.
    EXPECT_EQ(copiedLinker->inside.get(), copiedGreeter);
    EXPECT_NE(copiedGreeter, labelGreeter);
    EXPECT_EQ(copiedLinker->outside.get(), outsideGreeter);
    EXPECT_EQ(copiedLinker->counter, 7);

    // Changing the copy and then reading the original shows that neither the counter nor the
    // child's word is shared.
    copiedLinker->counter = 1;
    copiedGreeter->word = "changed";
    EXPECT_EQ(linker->counter, 7);
    EXPECT_EQ(labelGreeter->word, "hello");
}

TEST_F(LifecycleTest, InstantiateAwakensCopiesOnlyAfterTheWholeTreeExists) {
    GameObject* original = GameObject::Create("root");
    original->AddComponent<Recorder>("root");
    GameObject::Create("leaf", original->transform())->AddComponent<Recorder>("leaf");
    g_calls.clear();
    GameObject::Instantiate(original);
    // Each object is woken and enabled before its child, so the entries come in pairs from the
    // root down.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.FirstEnable", "leaf.Awake", "leaf.FirstEnable"}));
}

TEST_F(LifecycleTest, LookupsByInterfaceWalkChildrenInSceneOrderAndSkipInactiveUnlessAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* first = GameObject::Create("first", root->transform());
    GameObject* inactive = GameObject::Create("inactive", root->transform());
    GameObject* deep = GameObject::Create("deep", first->transform());
    first->AddComponent<Greeter>("first");
    inactive->AddComponent<Greeter>("inactive");
    deep->AddComponent<Greeter>("deep");
    inactive->SetActive(false);
    GameObject* last = GameObject::Create("last", root->transform());
    last->AddComponent<Greeter>("last");

    auto words = [](const std::vector<IGreeter*>& found) {
        std::vector<std::string> out;
        for (auto* g : found) out.push_back(g->Greet());
        return out;
    };
    // Children are visited depth first: "deep" sits under "first" and therefore comes before the
    // sibling "last", although it was created after "inactive".
    EXPECT_EQ(words(root->GetComponentsInChildren<IGreeter>()), (std::vector<std::string>{"first", "deep", "last"}));
    EXPECT_EQ(words(root->GetComponentsInChildren<IGreeter>(true)),
              (std::vector<std::string>{"first", "deep", "inactive", "last"}));
    // The search begins with the object itself, and its being inactive is enough to leave it out.
    EXPECT_EQ(inactive->GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_EQ(inactive->GetComponentInChildren<IGreeter>(true)->Greet(), "inactive");
    // The upward search also begins with the object itself, so "deep" is found before its parent's
    // "first".
    EXPECT_EQ(deep->GetComponentInParent<Greeter>()->word, "deep");
    EXPECT_EQ(words(engine::FindObjectsOfType<IGreeter>()), (std::vector<std::string>{"first", "deep", "last"}));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndKeepsWorldPlacement) {
    GameObject* hiddenParent = GameObject::Create("hidden");
    hiddenParent->transform()->SetPosition({10, 0, 0});
    hiddenParent->SetActive(false);
    GameObject* item = GameObject::Create("item");
    item->transform()->SetPosition({1, 1, 1});
    item->AddComponent<Recorder>("item");
    g_calls.clear();

    item->transform()->SetParent(hiddenParent->transform());
    // Moving the item takes it from active to inactive in the hierarchy, so it is disabled without
    // being destroyed or woken again.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"item.OnDisable"}));
    EXPECT_EQ(item->transform()->position(), engine::Vector3(1, 1, 1));
    // World placement is kept by recomputing the local position: 1 - 10 = -9 on the x axis.
    EXPECT_EQ(item->transform()->localPosition(), engine::Vector3(-9, 1, 1));
    EXPECT_EQ(hiddenParent->transform()->GetChild(0), item->transform());

    // With false the local position is kept instead, so without a parent it becomes the world
    // position and x turns into -9.
    item->transform()->SetParent(nullptr, false);
    EXPECT_EQ(item->transform()->position(), engine::Vector3(-9, 1, 1));
}

TEST_F(LifecycleTest, AdditiveSceneLoadCompletesOnALaterFrameWithTheLoadedNotice) {
    engine::SceneManager::RegisterSceneBuilder("Main", [](engine::Scene&) {
        GameObject* window = GameObject::Create("window");
        window->AddComponent<Recorder>("window");
        GameObject::Create("panel", window->transform())->AddComponent<Recorder>("panel");
    });
    std::vector<std::string> loaded;
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene& s) { loaded.push_back(s.name()); });
    // The request only queues the load, so neither the operation nor any callback has progressed
    // until a frame runs.
    auto operation = engine::SceneManager::LoadSceneAdditiveAsync("Main");
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(g_calls.empty());

    Frames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main"}));
    ASSERT_NE(engine::SceneManager::GetSceneByName("Main"), nullptr);
    // The panel hangs under the window, so one root is expected although the builder creates two
    // objects.
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Main")->rootCount(), 1u);
    // Objects wake only once the whole scene has been built.
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 4),
              (std::vector<std::string>{"window.Awake", "window.FirstEnable", "panel.Awake", "panel.FirstEnable"}));
}

}  // namespace
