/*
 * Times two lookups in the static Container once it holds thirteen instances: one by a key that
 * was registered and one by a base interface that was not. Both benchmarks mark the main thread,
 * register the services, loop over the lookup alone and then reset the container, because its
 * registrations are shared by the whole process.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "core/di/Container.h"
#include "engine/kernel/MainThread.h"

namespace {

class ILoginManager {
public:
    virtual ~ILoginManager() = default;
    virtual int Id() const = 0;
};
class INetworkingManager : public ILoginManager {
public:
    // Lists ILoginManager beside the class itself: the fallback benchmark asks for that base,
    // which has no key of its own.
    CORVALIN_INTERFACES(INetworkingManager, ILoginManager);
};
class NetworkingManager final : public INetworkingManager {
public:
    // Nine is this service's place in the registration order, as N is for each Service<N>.
    int Id() const override { return 9; }
};

// The other start-up services, each with one interface of its own.
template <int N>
class IService {
public:
    virtual ~IService() = default;
    virtual int Id() const = 0;
};
template <int N>
class Service final : public IService<N> {
public:
    CORVALIN_INTERFACES(Service, IService<N>);
    int Id() const override { return N; }
};

// Thirteen keys as start-up registers them; the networking manager is the ninth.
void RegisterStartupServices() {
    using corvalin::Container;
    // The library may call a benchmark function several times while it settles the iteration
    // count, so every registration starts from a reset container.
    Container::ResetForTests();
    Container::RegisterInstance<Service<1>>(std::make_shared<Service<1>>());
    Container::RegisterInstance<Service<2>>(std::make_shared<Service<2>>());
    Container::RegisterInstance<Service<3>>(std::make_shared<Service<3>>());
    Container::RegisterInstance<Service<4>>(std::make_shared<Service<4>>());
    Container::RegisterInstance<Service<5>>(std::make_shared<Service<5>>());
    Container::RegisterInstance<Service<6>>(std::make_shared<Service<6>>());
    Container::RegisterInstance<Service<7>>(std::make_shared<Service<7>>());
    Container::RegisterInstance<Service<8>>(std::make_shared<Service<8>>());
    // The key is the interface, not NetworkingManager, so asking for INetworkingManager matches it
    // directly. Eight keys stand before it and four after.
    Container::RegisterInstance<INetworkingManager>(std::make_shared<NetworkingManager>());
    Container::RegisterInstance<Service<10>>(std::make_shared<Service<10>>());
    Container::RegisterInstance<Service<11>>(std::make_shared<Service<11>>());
    Container::RegisterInstance<Service<12>>(std::make_shared<Service<12>>());
    Container::RegisterInstance<Service<13>>(std::make_shared<Service<13>>());
}

void BM_GetInstanceRegistered(benchmark::State& state) {
    engine::MarkMainThread();
    RegisterStartupServices();
    for (auto _ : state) {
        auto networking = corvalin::Container::GetInstance<INetworkingManager>();
        benchmark::DoNotOptimize(networking.get());
    }
    corvalin::Container::ResetForTests();
}
BENCHMARK(BM_GetInstanceRegistered);

// ILoginManager is never registered: the lookup walks the keys to the ninth.
void BM_GetInstanceByFallback(benchmark::State& state) {
    engine::MarkMainThread();
    RegisterStartupServices();
    for (auto _ : state) {
        auto login = corvalin::Container::GetInstance<ILoginManager>();
        benchmark::DoNotOptimize(login.get());
    }
    corvalin::Container::ResetForTests();
}
BENCHMARK(BM_GetInstanceByFallback);

}  // namespace
