/*
 * Turns a request kind into a fixed text for error messages; the switch covers the declared kinds
 * without a default, and a value outside them gets the general word at the end.
 */
#include "android/browser/BrowserRecords.h"

namespace android_side {

const char* BrowserRequestName(BrowserRequestKind kind) {
    switch (kind) {
        case BrowserRequestKind::Popup: return "popup";
        case BrowserRequestKind::Button: return "button prompt";
        case BrowserRequestKind::DateTime: return "date-time prompt";
        case BrowserRequestKind::File: return "file prompt";
        case BrowserRequestKind::Color: return "color prompt";
        case BrowserRequestKind::Auth: return "auth prompt";
        case BrowserRequestKind::Choice: return "choice prompt";
        case BrowserRequestKind::Alert: return "alert prompt";
        case BrowserRequestKind::Text: return "text prompt";
    }
    return "request";
}

}  // namespace android_side
