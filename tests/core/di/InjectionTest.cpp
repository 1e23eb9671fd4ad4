/*
 * Checks when and in what order marked fields receive their objects from the container. A
 * behaviour is filled once, at its first enable or when SetObjectActive switches its object on,
 * and a plain Injected object is filled while its members are constructed. Services that log their
 * own construction in g_built make the filling order visible. What is registered at the moment of
 * filling decides the result: a missing service leaves the field empty, and registering it later
 * does not fill it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/di/Container.h"
#include "core/di/Inject.h"
#include "core/di/Injected.h"
#include "core/di/InjectedBehaviour.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/GameObject.h"
#include "tests/support/EngineFixture.h"

using corvalin::Container;
using corvalin::Inject;
using corvalin::InjectLabeled;
using engine::GameObject;

namespace {

// Shared by the services of all cases, so the fixture clears it; cases also clear it midway to see
// just the later builds.
std::vector<std::string> g_built;

// Services whose lazy builds show the order in which fields are filled.
struct Alpha {
    Alpha() { g_built.push_back("Alpha"); }
    virtual ~Alpha() = default;
};
// The base constructor runs first, so building one LeftAlpha logs "Alpha" and then "LeftAlpha".
struct LeftAlpha : Alpha {
    LeftAlpha() { g_built.push_back("LeftAlpha"); }
};
struct Beta {
    Beta() { g_built.push_back("Beta"); }
};
struct Gamma {
    Gamma() { g_built.push_back("Gamma"); }
};
struct AppInput {};

class Panel : public corvalin::InjectedBehaviour {
public:
    Inject<Alpha> alpha{this};
    // A plain member among the marked ones, to show that filling leaves it alone.
    int notMarked = 5;
    Inject<Beta> beta{this};
};

class ListPanel : public Panel {
public:
    Inject<Gamma> gamma{this};
    // Same service type as the inherited alpha, but looked up under a label, so the two fields get
    // different objects.
    InjectLabeled<Alpha, "left"> left{this};
};

class InputUser : public corvalin::InjectedBehaviour {
public:
    Inject<AppInput> input{this};
    void OnEnable() override {
        // The base version does the filling, so an override has to call it before using its
        // fields.
        InjectedBehaviour::OnEnable();
        ++enables;
    }
    int enables = 0;
};

class InjectionTest : public corvalin::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Container::ResetForTests();
        g_built.clear();
    }
    void TearDown() override {
        Container::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(InjectionTest, OwnFieldsAreFilledFirstThenTheBaseClassesEachInDeclarationOrder) {
    Container::RegisterImplementation<Alpha, Alpha>();
    Container::RegisterImplementation<Beta, Beta>();
    Container::RegisterImplementation<Gamma, Gamma>();
    Container::RegisterLabeledImplementation<Alpha, LeftAlpha>("left");

    auto* first = GameObject::Create("list")->AddComponent<ListPanel>();
    // ListPanel's own gamma and left come first, where left logs two names, and then Panel's alpha
    // and beta. That gives five entries for four fields.
    EXPECT_EQ(g_built, (std::vector<std::string>{"Gamma", "Alpha", "LeftAlpha", "Alpha", "Beta"}));
    EXPECT_TRUE(first->DependenciesIsInjected());
    EXPECT_EQ(first->notMarked, 5);
    EXPECT_NE(dynamic_cast<LeftAlpha*>(first->left.get()), nullptr);

    // A second object of the class: every field again, the shared services reused.
    g_built.clear();
    auto* second = GameObject::Create("list")->AddComponent<ListPanel>();
    // The unlabeled services are reused, while the labeled one is built anew for each lookup, so
    // only the two names of a LeftAlpha appear.
    EXPECT_EQ(g_built, (std::vector<std::string>{"Alpha", "LeftAlpha"}));
    EXPECT_EQ(second->alpha.get(), first->alpha.get());
    EXPECT_EQ(second->gamma.get(), first->gamma.get());
    EXPECT_NE(second->left.get(), first->left.get());

    // The base class alone has its own list.
    g_built.clear();
    auto* panel = GameObject::Create("panel")->AddComponent<Panel>();
    EXPECT_EQ(panel->beta.get(), first->beta.get());
    // Both services of Panel already exist, so filling it builds nothing.
    EXPECT_TRUE(g_built.empty());
}

TEST_F(InjectionTest, ABehaviourEnabledBeforeItsDependencyKeepsTheEmptyField) {
    GameObject* object = GameObject::Create("input user");
    auto* user = object->AddComponent<InputUser>();
    // The flag records that filling was done, not that it found something; here it is true with an
    // empty field.
    EXPECT_TRUE(user->DependenciesIsInjected());
    EXPECT_EQ(user->input, nullptr);

    Container::RegisterInstance<AppInput>(std::make_shared<AppInput>());
    user->SetEnabled(false);
    user->SetEnabled(true);
    object->SetActive(false);
    object->SetActive(true);
    // One enable when the component was added, one from SetEnabled and one from SetActive. None
    // after the first looks the service up again.
    EXPECT_EQ(user->enables, 3);
    EXPECT_EQ(user->input, nullptr);
    // Dereferencing an empty field throws rather than reading through a null pointer.
    EXPECT_THROW(*user->input, engine::NullReferenceException);
}

TEST_F(InjectionTest, ABehaviourIsFilledOnItsFirstEnableNotWhenMade) {
    GameObject* object = GameObject::Create("input user");
    // Made inactive before the component is added, so adding it triggers no enable and the service
    // can still be registered in time.
    object->SetActive(false);
    auto* user = object->AddComponent<InputUser>();
    auto input = std::make_shared<AppInput>();
    Container::RegisterInstance<AppInput>(input);
    EXPECT_FALSE(user->DependenciesIsInjected());

    object->SetActive(true);
    EXPECT_EQ(user->input.get(), input.get());
}

TEST_F(InjectionTest, ObjectActiveUnderAnInactiveParentFillsTheFields) {
    auto input = std::make_shared<AppInput>();
    Container::RegisterInstance<AppInput>(input);
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->SetActive(false);
    auto* user = child->AddComponent<InputUser>();

    // The parent is inactive, so OnEnable does not run and enables stays 0; the fields are filled
    // by SetObjectActive itself.
    user->SetObjectActive(true);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(user->isActiveAndEnabled());
    EXPECT_EQ(user->enables, 0);
    EXPECT_EQ(user->input.get(), input.get());

    user->SetObjectActive(false);
    EXPECT_FALSE(user->ObjectActive());
}

TEST_F(InjectionTest, ObjectActiveSetToItsCurrentValueInjectsNothing) {
    Container::RegisterInstance<AppInput>(std::make_shared<AppInput>());
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* user = GameObject::Create("child", parent->transform())->AddComponent<InputUser>();

    user->SetObjectActive(true);  // already active itself, only its parent is not
    EXPECT_FALSE(user->DependenciesIsInjected());
    EXPECT_EQ(user->input, nullptr);
}

// Used by one test only, so that its copy is the first object of its class to be injected.
class TemplateItem : public corvalin::InjectedBehaviour {
public:
    Inject<AppInput> input{this};
};

TEST_F(InjectionTest, ACopiedBehaviourStartsUninjectedAndFillsItsOwnFields) {
    auto input = std::make_shared<AppInput>();
    Container::RegisterInstance<AppInput>(input);
    GameObject* original = GameObject::Create("template");
    original->SetActive(false);
    auto* source = original->AddComponent<TemplateItem>();

    // The original was never enabled, so the copy starts inactive and unfilled, and its later
    // activation must not touch the original.
    GameObject* copy = GameObject::Instantiate(original);
    auto* copied = copy->GetComponent<TemplateItem>();
    ASSERT_NE(copied, source);
    copy->SetActive(true);
    EXPECT_EQ(copied->input.get(), input.get());
    EXPECT_FALSE(source->DependenciesIsInjected());
    EXPECT_EQ(source->input, nullptr);

    // A copy of an injected component has empty fields until its own first enable.
    GameObject* parked = GameObject::Create("parked");
    parked->SetActive(false);
    // The inactive parent keeps the copy from being enabled. Its source holds a filled field, yet
    // the copy starts empty and must be filled for itself.
    auto* again = GameObject::Instantiate(copy, parked->transform())->GetComponent<TemplateItem>();
    EXPECT_FALSE(again->DependenciesIsInjected());
    EXPECT_EQ(again->input, nullptr);
}

// Plain objects: filled while they are constructed.
class Presenter : public corvalin::Injected {
public:
    // Members are initialized before the constructor body, so alpha already holds its object here.
    Presenter() { alphaSeenByBase = alpha.get(); }
    Inject<Alpha> alpha{this};
    Alpha* alphaSeenByBase = nullptr;
};

class DetailPresenter : public Presenter {
public:
    // Records what injection supplied before replacing beta, so the case can compare the value
    // seen here with the final one.
    explicit DetailPresenter(std::shared_ptr<Beta> replacement) {
        alphaSeen = alpha.get();
        betaSeen = beta.get();
        beta = std::move(replacement);
    }
    Inject<Beta> beta{this};
    Inject<Gamma> missing{this};
    Alpha* alphaSeen = nullptr;
    Beta* betaSeen = nullptr;
};

TEST_F(InjectionTest, AnInjectedObjectsConstructorBodiesSeeTheFilledFieldsAndMayOverwriteThem) {
    auto alpha = std::make_shared<Alpha>();
    auto beta = std::make_shared<Beta>();
    auto replacement = std::make_shared<Beta>();
    Container::RegisterInstance<Alpha>(alpha);
    Container::RegisterInstance<Beta>(beta);

    DetailPresenter presenter(replacement);
    EXPECT_EQ(presenter.alphaSeenByBase, alpha.get());
    EXPECT_EQ(presenter.alphaSeen, alpha.get());
    EXPECT_EQ(presenter.betaSeen, beta.get());
    EXPECT_EQ(presenter.beta.get(), replacement.get());
    // Gamma is not registered in this case, so the lookup finds nothing.
    EXPECT_EQ(presenter.missing, nullptr);

    // Injection again on request fills every field anew, absent lookups included.
    presenter.missing = std::make_shared<Gamma>();
    // Repeating the injection discards both manual changes: beta returns to the registered object
    // and missing becomes null again.
    Container::InjectDependencies(presenter);
    EXPECT_EQ(presenter.beta.get(), beta.get());
    EXPECT_EQ(presenter.missing, nullptr);
}

// Marked fields hold classes and interfaces only, and belong to injectable owners.
template <typename T>
concept Markable = requires { typename Inject<T>; };
static_assert(Markable<AppInput>);
// Values and pointers are rejected at compile time, so a wrongly typed field does not build.
static_assert(!Markable<int>);
static_assert(!Markable<AppInput*>);
// A field cannot be made without its owner, and a bare nullptr does not pass as one.
static_assert(!std::is_default_constructible_v<Inject<AppInput>>);
static_assert(!std::is_constructible_v<Inject<AppInput>, std::nullptr_t>);

}  // namespace
