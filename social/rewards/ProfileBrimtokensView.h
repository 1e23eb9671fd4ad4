// The rewards tab of the profile window: the container of the offers list and the vendor list
// (with the vendor's denominations and the e-mail form). The profile window shows and hides it.
// Scene component, main thread only.
#pragma once

#include "engine/kernel/Component.h"
#include "engine/kernel/GameObject.h"

namespace corvalin {

class ProfileBrimtokensView : public engine::Component {
public:
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
};

}  // namespace corvalin
