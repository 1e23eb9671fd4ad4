// The profile window, scene object "ProfileWindow". Stands in until the profile screens are built:
// it keeps whom it was asked to show (the own profile, a user id or a profile item). Main thread
// only.
#pragma once

#include <memory>
#include <string>

#include "ui/navigation/PlaceholderWindow.h"

namespace corvalin {

class ProfileItem;

class ProfileWindow : public PlaceholderWindow<EnvironmentType::Skybox> {
public:
    void OpenOwnProfile() {
        Opened();
        _ownProfile = true;
        _profileUid.clear();
        _profileItem.reset();
    }
    void Init(const std::string& profileUid) {
        Opened();
        _ownProfile = false;
        _profileUid = profileUid;
        _profileItem.reset();
    }
    void Init(std::shared_ptr<ProfileItem> profileItem) {
        Opened();
        _ownProfile = false;
        _profileUid.clear();
        _profileItem = std::move(profileItem);
    }

    bool ownProfile() const { return _ownProfile; }
    const std::string& profileUid() const { return _profileUid; }
    const std::shared_ptr<ProfileItem>& profileItem() const { return _profileItem; }

private:
    bool _ownProfile = false;
    std::string _profileUid;
    std::shared_ptr<ProfileItem> _profileItem;
};

}  // namespace corvalin
