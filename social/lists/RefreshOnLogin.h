// Makes a paged list reload the page it shows after every login of the device account. The
// subscription lasts as long as the networking manager, so the list may go first; without a
// registered manager nothing listens and an error line says so. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "engine/kernel/Object.h"
#include "net/login/LoginEventListener.h"
#include "ui/menus/PaginatedMenuBase.h"

namespace corvalin {

inline std::shared_ptr<LoginEventListener> RefreshOnLogin(PaginatedMenuBase* menu, const char* tag) {
    engine::Ref<PaginatedMenuBase> self(menu);
    try {
        return LoginEventListener::StartListen(LoginEventListener::LoginEvent::Login, [self] {
            if (self) self->Refresh();
        });
    } catch (const std::exception& error) {
        AppLog::e(tag, "logins will not reload the list: " + engine::Clip(error.what()));
        return nullptr;
    }
}

}  // namespace corvalin
