#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/net/NetworkRequest.h"
#include "services/net/NetworkingRoutes.h"
#include "records/economy/CommodityRecords.h"
#include "records/economy/InventoryHoldings.h"
#include "records/economy/InventoryRecords.h"
#include "records/user/AccountRecords.h"
#include "records/envelope/ServiceRecords.h"
#include "records/user/UserRecords.h"

namespace Duvevoze::Client::Services {

// Callbacks of requests: (error, envelope). The error is null on success;
// the envelope is never null and, for a typed request, always of its type
// (test the error before reading Data, and Data before using it).
using PlainResponseCallback = std::function<void(const ErrorPtr&, const ResponsePtr&)>;
template <class T>
using ResponseCallback = std::function<void(const ErrorPtr&, const std::shared_ptr<Common::Response<T>>&)>;

// The base of the request factories: the one constructor of requests and the
// services library's own endpoints. Building never queues; the caller hands
// the request to NetworkService::QueueNetworkRequest.
class NetworkRequestFactory {
public:
    virtual ~NetworkRequestFactory() = default;

    static std::shared_ptr<NetworkRequest> CreateNetworkRequest(
        std::string methodName, Common::HttpMethod method, RequestPtr request, PlainResponseCallback callback,
        NetworkRequestPriority priority = NetworkRequestPriority::High, HeaderMapPtr headers = nullptr,
        HeaderMapPtr queryParams = nullptr, bool obfuscated = false);

    template <class T>
    static std::shared_ptr<NetworkRequest> CreateNetworkRequest(
        std::string methodName, Common::HttpMethod method, RequestPtr request, ResponseCallback<T> callback,
        NetworkRequestPriority priority = NetworkRequestPriority::High, HeaderMapPtr headers = nullptr,
        HeaderMapPtr queryParams = nullptr, bool obfuscated = false) {
        return std::make_shared<TypedNetworkRequest<T>>(std::move(methodName), TypedAdaptor<T>(std::move(callback)),
                                                        method, std::move(request), priority, std::move(headers),
                                                        std::move(queryParams), obfuscated);
    }

    // Turns whatever envelope the completion made into the typed one.
    template <class T>
    static NetworkRequest::CompletionHandlerType TypedAdaptor(ResponseCallback<T> callback) {
        return [callback = std::move(callback)](const ResponsePtr& envelope) {
            if (!callback) return;
            if (auto typed = std::dynamic_pointer_cast<Common::Response<T>>(envelope))
                return callback(typed->Error, typed);
            if (envelope && envelope->Error)
                return callback(envelope->Error, Common::Response<>::Failure<T>(envelope->Error));
            auto typed = std::make_shared<Common::Response<T>>();
            if (envelope) {
                typed->IsSuccess = envelope->IsSuccess;
                typed->Trace = envelope->Trace;
            }
            callback(nullptr, typed);
        };
    }

    // ---- the library's endpoints (routes from NetworkService::Routes) ----
    static std::shared_ptr<NetworkRequest> AdjustInventory(std::shared_ptr<const Common::CommodityCreditRequest> request,
                                                           ResponseCallback<Common::InventoryGetResponse> callBack,
                                                           NetworkRequestPriority priority);
    // "version" is sent even when there is none (empty value).
    template <class T>
    static std::shared_ptr<NetworkRequest> CommodityManifest(
        const std::optional<std::string>& version, ResponseCallback<Common::CommodityManifestResponse<T>> callBack,
        NetworkRequestPriority priority) {
        auto query = std::make_shared<OrderedStringMap>(OrderedStringMap{{"version", version.value_or("")}});
        return CreateNetworkRequest<Common::CommodityManifestResponse<T>>(
            RouteOf(NetworkingRoutes::CommodityManifest), Common::HttpMethod::Get, nullptr, std::move(callBack),
            priority, nullptr, std::move(query));
    }
    static std::shared_ptr<NetworkRequest> UpdateInventory(ResponseCallback<Common::InventoryResponse> callBack,
                                                           NetworkRequestPriority priority);
    // Every holding the player could have, at the caller's priority.
    static std::shared_ptr<NetworkRequest> AllPossibleInventory(
        ResponseCallback<GetAllPossibleInventoryResponse> callBack, NetworkRequestPriority priority);
    static std::shared_ptr<NetworkRequest> Update(std::shared_ptr<const Common::UserUpdateRequest> userUpdateRequest,
                                                  ResponseCallback<Common::UserUpdateResponse> callback);
    static std::shared_ptr<NetworkRequest> Update(std::shared_ptr<const Common::GameCenterUpdateRequest> updateRequest,
                                                  PlainResponseCallback callback);
    static std::shared_ptr<NetworkRequest> UpdatePicture(std::shared_ptr<const Common::ImageUpload> imageUpload,
                                                         ResponseCallback<Common::UserPicture> callback);
    static std::shared_ptr<NetworkRequest> RemovePicture(PlainResponseCallback callback);
    // The account routes.
    static std::shared_ptr<NetworkRequest> AutoLogin(ResponseCallback<Common::UserLoginResponse> callback);
    static std::shared_ptr<NetworkRequest> MultipleAccountAutoLogin(ResponseCallback<Common::AutoLoginResponse> callback);
    static std::shared_ptr<NetworkRequest> Login(std::shared_ptr<const Common::UserLoginRequest> request,
                                                 ResponseCallback<Common::UserLoginResponse> callback);
    static std::shared_ptr<NetworkRequest> CreateAccount(std::shared_ptr<const Common::UserCreateRequest> request,
                                                         ResponseCallback<Common::UserLoginResponse> callback);
    // The path names the route template, so the code never reaches a log.
    static std::shared_ptr<NetworkRequest> GetRecoveryInfo(const std::string& recoveryCode,
                                                           ResponseCallback<Common::UserLoginResponse> callback);
    static std::shared_ptr<NetworkRequest> Open(std::shared_ptr<const Common::OpenRequest> request,
                                                ResponseCallback<Common::OpenResponse> callback);
    static std::shared_ptr<NetworkRequest> Update(std::shared_ptr<const Common::GooglePlayGamesRequest> request,
                                                  PlainResponseCallback callback);
    // The features the server rolls out for this client and user; the query
    // names the signed-in user ("sessionTokenUserId", "-1" for nobody).
    static std::shared_ptr<NetworkRequest> RefreshFeatures(ResponseCallback<Common::FeatureManifestResponse> callback);
    // POST "pusher/authenticate", High, body not scrambled: signs the
    // subscription of a realtime channel for the socket id.
    static std::shared_ptr<NetworkRequest> AuthorizePusher(std::shared_ptr<const Common::PusherAuthRequest> request,
                                                           ResponseCallback<Common::PusherAuthResponse> callback);
    static std::shared_ptr<NetworkRequest> TestServerEvent(PlainResponseCallback callBack,
                                                           std::optional<std::string> channel,
                                                           NetworkRequestPriority priority);

    // The path of a route name in the routes table in use.
    static const std::string& RouteOf(const char* routeName);

    // "account-recovery-info/{code}", the code escaped as one path segment.
    static std::string RecoveryInfoPath(const std::string& recoveryCode);
    // The "sessionTokenUserId" query value: the signed-in user's id, or "-1".
    static std::string SessionTokenUserIdValue(std::optional<std::int64_t> signedInUserId);
};

}  // namespace Duvevoze::Client::Services
