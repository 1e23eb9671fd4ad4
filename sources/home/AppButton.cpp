#include "sources/home/AppButton.h"

#include "core/util/RegexPattern.h"
#include "engine/math/Quaternion.h"
#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {
namespace {

// A run of capitals inside a word that starts a new word: an acronym before a capitalised word, or
// a single capital before a non-capital. A capital after a digit at the end stays ("Youku2D").
const RegexPattern& ReplaceRegex() {
    static const RegexPattern regex(R"((\B[A-Z]+?(?=[A-Z][^A-Z])|\B[A-Z]+?(?=[^A-Z])))");
    return regex;
}

}  // namespace

const char* AppKindName(AppKind kind) {
    switch (kind) {
        case AppKind::Youku2D: return "Youku2D";
        case AppKind::Youku360: return "Youku360";
        case AppKind::Youku3D: return "Youku3D";
        case AppKind::Browser: return "Browser";
        case AppKind::MyVideos: return "MyVideos";
        case AppKind::MyPhotos: return "MyPhotos";
        case AppKind::MyVRApplications: return "MyVRApplications";
        case AppKind::Youtube2D: return "Youtube2D";
        case AppKind::Youtube360: return "Youtube360";
        case AppKind::Youtube3D: return "Youtube3D";
        case AppKind::EditorsChoice: return "EditorsChoice";
        case AppKind::Vimeo: return "Vimeo";
        case AppKind::Vimbla: return "Vimbla";
        case AppKind::OvloApp: return "OvloApp";
    }
    return "";
}

std::string AppButton::SplitKindName(AppKind kind) { return ReplaceRegex().Replace(AppKindName(kind), " $1"); }

void AppButton::Init(const AppSetting& setting) {
    transform()->SetLocalRotation(engine::Quaternion::identity());
    if (_image) _image->SetSprite(setting.Sprite);
    if (!_titleText) return;
    std::string title = LocalisationProvider::GetResourceString(setting.LocalizationKey);
    if (title.empty()) title = SplitKindName(setting.Kind);
    _titleText->SetText(title);
}

void AppButton::RemapReferences(const engine::CloneMap& map) {
    VRButton::RemapReferences(map);
    map.Remap(_image);
    map.Remap(_titleText);
}

}  // namespace corvalin
