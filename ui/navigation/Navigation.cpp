#include "ui/navigation/Navigation.h"

namespace corvalin {

void Navigation::OpenBrowserWindow(const std::string& url, BrowserComponentParams browserParams) {
    (void)url;
    (void)browserParams;
}

}  // namespace corvalin
