/*
 * Checks how the container finds an object for a type: by its own key first, then through the
 * first registered key whose declared interfaces include that type. Small class families model the
 * shapes that matter, such as two interfaces on one object and an interface reached through a base
 * class. Instances, lazily built implementations and labeled entries are registered, looked up and
 * removed in turn. The container's state is static, so the fixture empties it around each case,
 * and the order of registrations within a case decides the results.
 */
#include "core/di/Container.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/di/Injected.h"
#include "engine/kernel/Exceptions.h"
#include "tests/support/EngineFixture.h"

using corvalin::Container;

namespace {

// Stand-ins shaped as the system declares them.
class ILoginManager {
public:
    virtual ~ILoginManager() = default;
    virtual std::string Profile() const = 0;
};

class INetworkingManager : public ILoginManager {
public:
    // Lists the class itself and then the interfaces it can stand in for. The fallback works from
    // this list, so a lookup of ILoginManager can be served by the INetworkingManager key.
    CORVALIN_INTERFACES(INetworkingManager, ILoginManager);
    virtual std::string BaseAddress() const = 0;
};

class NetworkingManager final : public INetworkingManager {
public:
    std::string Profile() const override { return "profile"; }
    std::string BaseAddress() const override { return "http://127.0.0.1/"; }
};

class IRemoteConfiguration {
public:
    virtual ~IRemoteConfiguration() = default;
    virtual bool IsMoneyEnabled() const = 0;
};

class IPlatformConfiguration {
public:
    virtual ~IPlatformConfiguration() = default;
    virtual std::string PlatformName() const = 0;
};

// With two polymorphic bases, the second one lies at a different address inside the object, so the
// fallback has to convert the pointer properly rather than reuse its raw value.
class IConfiguration : public IRemoteConfiguration, public IPlatformConfiguration {
public:
    CORVALIN_INTERFACES(IConfiguration, IRemoteConfiguration, IPlatformConfiguration);
    virtual std::string ClientPlatformHeader() const = 0;
};

class Configuration : public IConfiguration {
public:
    // Names IConfiguration alone; the two interfaces behind it are reached through that class's
    // own list.
    CORVALIN_INTERFACES(Configuration, IConfiguration);
    explicit Configuration(std::string platform = "cardboard") : platform(std::move(platform)) {}
    bool IsMoneyEnabled() const override { return true; }
    std::string PlatformName() const override { return platform; }
    std::string ClientPlatformHeader() const override { return "android"; }
    std::string platform;
};

class IButtonsObserver {
public:
    virtual ~IButtonsObserver() = default;
    virtual void OnBack() = 0;
};

class CommonNavigation : public corvalin::Injected, public IButtonsObserver {
public:
    CORVALIN_INTERFACES(CommonNavigation, IButtonsObserver);
    virtual void CloseApplication() = 0;
};

class Navigation : public CommonNavigation {
public:
    // The direct base CommonNavigation is left out of the list on purpose of the lookup rules: a
    // base class is not served, an interface is.
    CORVALIN_INTERFACES(Navigation, IButtonsObserver);
    void OnBack() override {}
    void CloseApplication() override {}
};

class IFetcher {
public:
    virtual ~IFetcher() = default;
    virtual int Id() const = 0;
};

class GeneralFetcher : public IFetcher {
public:
    explicit GeneralFetcher(int id = 0) : id(id) {}
    int Id() const override { return id; }
    int id;
};

// Counts how many objects the container builds.
class CountingFetcher : public IFetcher {
public:
    CountingFetcher() { ++made; }
    // Returns the running total, not a number of this object's own.
    int Id() const override { return made; }
    // Shared by the whole process, so the fixture sets it back to zero before each case.
    static inline int made = 0;
};

class ContainerTest : public corvalin::testing::EngineTest {
protected:
    // Cleared after the engine is set up, so a case starts with no keys, whatever was registered
    // earlier.
    void SetUp() override {
        EngineTest::SetUp();
        Container::ResetForTests();
        CountingFetcher::made = 0;
    }
    void TearDown() override {
        Container::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(ContainerTest, UnregisteredInterfacesAreServedByTheFirstKeyImplementingThemBaseClassesNever) {
    auto fetcher = std::make_shared<GeneralFetcher>();
    auto configuration = std::make_shared<Configuration>("cardboard");
    auto navigation = std::make_shared<Navigation>();
    auto networking = std::make_shared<NetworkingManager>();
    Container::RegisterInstance<IFetcher>(fetcher);
    Container::RegisterInstance<IConfiguration>(configuration);
    Container::RegisterInstance<Navigation>(navigation);
    Container::RegisterInstance<INetworkingManager>(networking);

    // Both sides are ILoginManager pointers, so equality means the same object at the correctly
    // converted address.
    EXPECT_EQ(Container::GetInstance<ILoginManager>().get(), static_cast<ILoginManager*>(networking.get()));
    EXPECT_EQ(Container::GetInstance<ILoginManager>()->Profile(), "profile");
    // Both halves of the configuration, the second one at its own place inside the object.
    EXPECT_EQ(Container::GetInstance<IRemoteConfiguration>().get(),
              static_cast<IRemoteConfiguration*>(configuration.get()));
    auto platform = Container::GetInstance<IPlatformConfiguration>();
    EXPECT_EQ(platform.get(), static_cast<IPlatformConfiguration*>(configuration.get()));
    EXPECT_EQ(platform->PlatformName(), "cardboard");
    // An interface of a registered class, through its base class.
    EXPECT_EQ(Container::GetInstance<IButtonsObserver>().get(), static_cast<IButtonsObserver*>(navigation.get()));

    // CommonNavigation is a base class of a registered key, and the next two are classes of
    // registered objects but not keys. None of them is a declared interface of a key, so each
    // lookup gives null.
    EXPECT_EQ(Container::GetInstance<CommonNavigation>(), nullptr);
    EXPECT_EQ(Container::GetInstance<NetworkingManager>(), nullptr);
    EXPECT_EQ(Container::GetInstance<GeneralFetcher>(), nullptr);
}

TEST_F(ContainerTest, OnlyTheFirstImplementingKeyIsAskedEvenWhenItServesNothing) {
    // A failed registration still puts the key in the registration order.
    EXPECT_THROW(Container::RegisterInstance<IConfiguration>(nullptr), engine::ArgumentException);
    // Configuration could serve IRemoteConfiguration too, but it comes second in the order. The
    // lookup stops at IConfiguration, which holds no object, and returns null.
    Container::RegisterInstance<Configuration>(std::make_shared<Configuration>());

    EXPECT_EQ(Container::GetInstance<IRemoteConfiguration>(), nullptr);
    EXPECT_NE(Container::GetInstance<Configuration>(), nullptr);

    auto labeled = std::make_shared<Configuration>("labeled");
    // Labeled lookups use the same fallback: IPlatformConfiguration is found through
    // IConfiguration, but only under the label that was registered.
    Container::RegisterLabeledInstance<IConfiguration>("device", labeled);
    EXPECT_EQ(Container::GetLabeledInstance<IPlatformConfiguration>("device")->PlatformName(), "labeled");
    EXPECT_EQ(Container::GetLabeledInstance<IPlatformConfiguration>("other"), nullptr);
}

TEST_F(ContainerTest, AFailedRegistrationNamesTheTypeAndKeepsTheFirstObject) {
    // Each case registers a fetcher with id 1 first and then tries the second object on the same
    // key.
    struct Case {
        const char* what;
        std::shared_ptr<IFetcher> second;
        std::string message;
    };
    const Case cases[] = {
        {"second object", std::make_shared<GeneralFetcher>(2), "it appears that IFetcher instance is already registered"},
        {"absent object", nullptr, "it appears that IFetcher instance is already registered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the first registration of the next round would itself throw as a duplicate.
        Container::ResetForTests();
        Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>(1));
        try {
            Container::RegisterInstance<IFetcher>(c.second);
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentException& error) {
            // FullText puts the exception's type name in front of the message, whereas what()
            // below gives the message alone.
            EXPECT_EQ(error.FullText(), "System.ArgumentException: " + c.message);
        }
        // An id of 1 rather than 2 shows that the rejected call did not replace the object.
        EXPECT_EQ(Container::GetInstance<IFetcher>()->Id(), 1);
    }

    Container::ResetForTests();
    try {
        // On an empty key the null itself is the error, and the key still serves nothing
        // afterwards.
        Container::RegisterInstance<IFetcher>(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_STREQ(error.what(), "it appears that IFetcher instance is null");
    }
    EXPECT_EQ(Container::GetInstance<IFetcher>(), nullptr);
}

TEST_F(ContainerTest, AnImplementationIsBuiltOnceOnFirstLookupAndUnregisterDropsIt) {
    Container::RegisterImplementation<IFetcher, CountingFetcher>();
    // Registering stores how to build the object; the constructor waits for the first lookup.
    EXPECT_EQ(CountingFetcher::made, 0);
    auto first = Container::GetInstance<IFetcher>();
    auto second = Container::GetInstance<IFetcher>();
    EXPECT_EQ(CountingFetcher::made, 1);
    EXPECT_EQ(first, second);
    // An object built on lookup occupies the key just as a registered instance does.
    EXPECT_THROW(Container::RegisterInstance<IFetcher>(std::make_shared<GeneralFetcher>()), engine::ArgumentException);

    Container::Unregister<IFetcher, CountingFetcher>();
    // Both the object and the way to build it are gone, since another lookup would otherwise raise
    // the count to 2.
    EXPECT_EQ(Container::GetInstance<IFetcher>(), nullptr);
    EXPECT_EQ(CountingFetcher::made, 1);

    // After Unregister the fallback answers again.
    Container::RegisterImplementation<IRemoteConfiguration, Configuration>();
    // While IRemoteConfiguration has its own registration, its lookup does not need this object.
    // Once that is removed, the lookup returns this very instance.
    Container::RegisterInstance<IConfiguration>(std::make_shared<Configuration>("fallback"));
    EXPECT_TRUE(Container::GetInstance<IRemoteConfiguration>()->IsMoneyEnabled());
    Container::Unregister<IRemoteConfiguration, Configuration>();
    EXPECT_EQ(Container::GetInstance<IRemoteConfiguration>(),
              std::static_pointer_cast<IRemoteConfiguration>(Container::GetInstance<IConfiguration>()));
}

TEST_F(ContainerTest, UnregisterKeepsAnObjectWhoseClassIsNotExactlyTheOneNamed) {
    auto counting = std::make_shared<CountingFetcher>();
    Container::RegisterInstance<IFetcher>(counting);
    // The stored object is a CountingFetcher, so naming GeneralFetcher does not match it. The
    // object stays stored although the key no longer answers.
    Container::Unregister<IFetcher, GeneralFetcher>();
    EXPECT_EQ(Container::GetInstance<IFetcher>(), nullptr);  // the key left the order

    Container::RegisterImplementation<IFetcher, GeneralFetcher>();  // back in the order
    // The kept object takes precedence over the newly registered implementation, so no
    // GeneralFetcher is built.
    EXPECT_EQ(Container::GetInstance<IFetcher>(), counting);
}

TEST_F(ContainerTest, LabeledEntriesKeepTheFirstRegistrationAndBuildANewObjectPerLookup) {
    Container::RegisterLabeledImplementation<IFetcher, CountingFetcher>("built");
    // The label is taken, so this call is ignored without an error, and both lookups below build a
    // CountingFetcher.
    Container::RegisterLabeledImplementation<IFetcher, GeneralFetcher>("built");
    auto a = Container::GetLabeledInstance<IFetcher>("built");
    auto b = Container::GetLabeledInstance<IFetcher>("built");
    // Unlike an unlabeled implementation, a labeled one is not stored after it is built: two
    // lookups make two objects.
    EXPECT_EQ(CountingFetcher::made, 2);
    EXPECT_NE(a, b);

    // A null labeled instance is accepted and holds its label, so the real object in the next call
    // is ignored.
    Container::RegisterLabeledInstance<IFetcher>("kept", nullptr);
    Container::RegisterLabeledInstance<IFetcher>("kept", std::make_shared<GeneralFetcher>());
    EXPECT_EQ(Container::GetLabeledInstance<IFetcher>("kept"), nullptr);
    auto shared = std::make_shared<GeneralFetcher>(7);
    Container::RegisterLabeledInstance<IFetcher>("shared", shared);
    EXPECT_EQ(Container::GetLabeledInstance<IFetcher>("shared"), shared);
    EXPECT_EQ(Container::GetLabeledInstance<IFetcher>("unknown"), nullptr);
    // Labels are separate from the unlabeled object.
    EXPECT_EQ(Container::GetInstance<IFetcher>(), nullptr);

    // Removal by class covers labels too: the entry built from CountingFetcher goes, while the
    // GeneralFetcher under "shared" stays.
    Container::Unregister<IFetcher, CountingFetcher>();
    // Registers IFetcher again after the removal, so the lookups below run with the key present.
    Container::RegisterLabeledInstance<IFetcher>("again", nullptr);
    EXPECT_EQ(Container::GetLabeledInstance<IFetcher>("built"), nullptr);
    EXPECT_EQ(Container::GetLabeledInstance<IFetcher>("shared"), shared);
}

}  // namespace
