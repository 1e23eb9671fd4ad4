/*
 * Lets an address through to the browser only after the http(s) check; a refused one never reaches
 * the navigation, and its text is clipped for the log, since a string from a reply may be long.
 */
#include "social/profile/ProfileSectionLinks.h"

#include "core/async/AppLog.h"
#include "engine/kernel/Exceptions.h"
#include "media/browser/BrowserComponentParams.h"
#include "ui/navigation/Navigation.h"
#include "ui/widgets/ViewExtensions.h"

namespace corvalin {

bool ProfileSectionLinks::OpenArticle(Navigation& navigation, const std::string& url, const char* tag) {
    if (!ViewExtensions::IsHttpAddress(url)) {
        AppLog::e(tag, "Refused to open \"" + engine::Clip(url) + "\" in the browser: not an http(s) address");
        return false;
    }
    BrowserComponentParams params;
    params.OpenInNewTab = false;
    params.ShowLoadingPlaneOnOpenUrl = true;
    navigation.OpenBrowserWindow(url, std::move(params));
    return true;
}

}  // namespace corvalin
