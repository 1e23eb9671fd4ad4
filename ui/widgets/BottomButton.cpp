/*
 * Picks a button's caption and names button types for messages, such as those of the exceptions
 * BottomButtons throws.
 */
#include "ui/widgets/BottomButton.h"

#include "ui/l10n/LocalisationProvider.h"

namespace corvalin {

// Nothing is cached here: the key is looked up again on each call, so a caption already drawn
// changes only when it is set again.
std::string BottomButton::DisplayedText() const {
    return TextKey.empty() ? Text : LocalisationProvider::GetResourceString(TextKey);
}

const char* ToString(BottomButtonType type) {
    switch (type) {
        case BottomButtonType::Back: return "Back";
        case BottomButtonType::Profile: return "Profile";
        case BottomButtonType::Login: return "Login";
        case BottomButtonType::Home: return "Home";
        case BottomButtonType::Desktop: return "Desktop";
        case BottomButtonType::Mobile: return "Mobile";
        case BottomButtonType::Settings: return "Settings";
        case BottomButtonType::Tutorial: return "Tutorial";
        case BottomButtonType::Add: return "Add";
        case BottomButtonType::Recenter: return "Recenter";
        case BottomButtonType::Hide: return "Hide";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

}  // namespace corvalin
