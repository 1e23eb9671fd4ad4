/*
 * Gives the base and both clients one networking manager. The handle is copied, as moving it into
 * the base would leave the clients an empty one.
 */
#include "net/api/SocialApiV4.h"

#include "net/api/DecksApiProviderV4.h"
#include "net/api/UsersApiProviderV4.h"

namespace corvalin {

SocialApiV4::SocialApiV4(std::shared_ptr<INetworkingManager> networking)
    : AbstractSocialApiProvider(networking),
      _decksApi(std::make_shared<DecksApiProviderV4>(networking)),
      _usersApi(std::make_shared<UsersApiProviderV4>(networking)) {}

}  // namespace corvalin
