#include "net/api/AbstractSocialApiProvider.h"

namespace corvalin {

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::WithAuth(std::shared_ptr<INetworkingRequest> request,
                                                                        bool allowNonAuthorized) {
    if (!request) return nullptr;
    return request->SetAuthType(allowNonAuthorized ? AuthType::None : AuthType::Token);
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreateResourceRequest(const std::string& path,
                                                                                     bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Get(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreatePostRequest(const std::string& path,
                                                                                 bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Post(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreateHeadRequest(const std::string& path,
                                                                                 bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Head(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreateDeleteRequest(const std::string& path,
                                                                                   bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Delete(path), allowNonAuthorized) : nullptr;
}

std::shared_ptr<INetworkingRequest> AbstractSocialApiProvider::CreatePutRequest(const std::string& path,
                                                                                bool allowNonAuthorized) const {
    return _networking ? WithAuth(_networking->Put(path), allowNonAuthorized) : nullptr;
}

}  // namespace corvalin
