// The desktop host's account lines: the device account as a user sees it change, never a secret.
// Once start-up has registered the networking manager the host prints "account: registered a
// device account" and "account: logged in with the device credentials" as the login manager does
// them, "account: Anonimous" or "account: WithProvider" after each OnLogin, "account: facebook
// linked" after OnLinkProvider, and "account: offline (CODE: ERROR)" for a rejected login.
// RunFacebookLogin is the host's --facebook-login: the phone's Facebook login, made and waited for
// before start-up. Main thread only.
#pragma once

namespace corvalin::host {

class DesktopHost;

void InstallAccountDemo(DesktopHost& host);
// Logs in to Facebook on the phone's side against the maker's API (ServiceAddresses::ApiBase) and
// waits for its end; prints the outcome.
void RunFacebookLogin(DesktopHost& host);

}  // namespace corvalin::host
