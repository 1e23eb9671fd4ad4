#include "app/AccountDemo.h"

#include <memory>
#include <string>

#include "android/facebook/FacebookLogin.h"
#include "app/DesktopHost.h"
#include "core/config/ServiceAddresses.h"
#include "core/di/Container.h"
#include "engine/kernel/SecretMask.h"
#include "net/login/LoginManager.h"
#include "net/request/NetworkingManager.h"

namespace corvalin::host {
namespace {

// What has been printed of the login manager's counters.
struct AccountWatch {
    std::shared_ptr<NetworkingManager> manager;
    int registrations = 0;
    int credentialLogins = 0;
    int failures = 0;
};

const char* TypeName(AuthorizationType type) {
    switch (type) {
        case AuthorizationType::Offline: return "Offline";
        case AuthorizationType::Anonimous: return "Anonimous";
        case AuthorizationType::WithProvider: return "WithProvider";
    }
    return "?";
}

// The steps taken since the last call, in the order the login manager takes them.
void PrintSteps(DesktopHost& host, AccountWatch& watch) {
    const LoginManager& login = watch.manager->loginManager();
    for (; watch.registrations < login.registrations(); ++watch.registrations) {
        host.Print("account: registered a device account");
    }
    for (; watch.credentialLogins < login.credentialLogins(); ++watch.credentialLogins) {
        host.Print("account: logged in with the device credentials");
    }
    for (; watch.failures < login.loginFailures(); ++watch.failures) {
        host.Print("account: offline (" + engine::SecretMask::Apply(login.lastLoginFailure()) + ")");
    }
}

// The handlers hold the watch weakly: it lives in the host's watcher, so they fall silent once the
// host is gone, while the manager may live on in the container.
void Attach(DesktopHost& host, const std::shared_ptr<AccountWatch>& watch) {
    std::weak_ptr<AccountWatch> weak = watch;
    watch->manager->SubscribeOnLogin([&host, weak] {
        auto watched = weak.lock();
        if (!watched) return;
        PrintSteps(host, *watched);
        host.Print(std::string("account: ") + TypeName(watched->manager->AuthorizationType()));
    });
    watch->manager->SubscribeOnLinkProvider([&host, weak] {
        if (weak.lock()) host.Print("account: facebook linked");
    });
}

}  // namespace

void InstallAccountDemo(DesktopHost& host) {
    auto watch = std::make_shared<AccountWatch>();
    host.AddWatcher([watch](DesktopHost& h) {
        if (!watch->manager) {
            watch->manager = std::dynamic_pointer_cast<NetworkingManager>(Container::GetInstance<INetworkingManager>());
            if (!watch->manager) return;
            Attach(h, watch);
        }
        PrintSteps(h, *watch);
    });
}

void RunFacebookLogin(DesktopHost& host) {
    android_side::FacebookLogin login(ServiceAddresses::ApiBase);
    login.LogIn();
    if (login.WaitForResult()) {
        host.Print("facebook: logged in on the phone");
    } else {
        host.Print("facebook: login failed (" + login.lastError() + ")");
    }
}

}  // namespace corvalin::host
