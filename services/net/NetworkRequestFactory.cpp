/*
 * Builds the request object for each service endpoint and sends nothing itself. An endpoint method
 * looks up its path, fixes the HTTP verb and in most cases the priority, then passes body and
 * callback to CreateNetworkRequest. The typed overload in the header wraps the callback so that
 * the reply arrives as the expected response type, while the plain one here hands the envelope on
 * as it is. Paths are read from the routes table that NetworkService holds at the moment of the
 * call; recovery info instead formats its path around the code it is given.
 */
#include "services/net/NetworkRequestFactory.h"

#include "services/net/NetworkService.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "core/registry/CommonServiceFactory.h"
#include "services/net/UriEscaping.h"

namespace Duvevoze::Client::Services {

using Common::HttpMethod;

std::shared_ptr<NetworkRequest> NetworkRequestFactory::CreateNetworkRequest(
    std::string methodName, HttpMethod method, RequestPtr request, PlainResponseCallback callback,
    NetworkRequestPriority priority, HeaderMapPtr headers, HeaderMapPtr queryParams, bool obfuscated) {
    NetworkRequest::CompletionHandlerType handler;
    // An empty callback leaves the handler empty too. Wrapped in the lambda it would look
    // callable, and the completion would end in std::bad_function_call. The lambda reads r->Error
    // unchecked, so it relies on the envelope never being null.
    if (callback) handler = [callback = std::move(callback)](const ResponsePtr& r) { callback(r->Error, r); };
    return std::make_shared<NetworkRequest>(std::move(methodName), std::move(handler), method, std::move(request),
                                            priority, std::move(headers), std::move(queryParams), obfuscated);
}

// The reference points into the routes table, which NetworkService::Initialize and Reset replace.
// Use it at once or copy it; CreateNetworkRequest takes the name by value, so a built request does
// not depend on the table.
const std::string& NetworkRequestFactory::RouteOf(const char* routeName) { return NetworkService::Routes()[routeName]; }

// The caller's priority decides how this POST travels: High goes out at once or takes the waiting
// requests with it, while a low one may wait in the pending queue for up to
// LowPriorityMaxWaitSeconds.
std::shared_ptr<NetworkRequest> NetworkRequestFactory::AdjustInventory(
    std::shared_ptr<const Common::CommodityCreditRequest> request, ResponseCallback<Common::InventoryGetResponse> callBack,
    NetworkRequestPriority priority) {
    return CreateNetworkRequest<Common::InventoryGetResponse>(RouteOf(NetworkingRoutes::AdjustInventory), HttpMethod::Post,
                                                              std::move(request), std::move(callBack), priority);
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::UpdateInventory(
    ResponseCallback<Common::InventoryResponse> callBack, NetworkRequestPriority priority) {
    return CreateNetworkRequest<Common::InventoryResponse>(NetworkService::Routes()[NetworkingRoutes::UpdateInventory],
                                                           HttpMethod::Get, nullptr, std::move(callBack), priority);
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::AllPossibleInventory(
    ResponseCallback<GetAllPossibleInventoryResponse> callBack, NetworkRequestPriority priority) {
    return CreateNetworkRequest<GetAllPossibleInventoryResponse>(
        NetworkService::Routes()[NetworkingRoutes::AllPossibleInventory], HttpMethod::Get, nullptr,
        std::move(callBack), priority);
}

// The overloads of Update are told apart by the body type alone, and each has its own route. This
// one is a PUT with a typed reply; no priority is passed, so it takes the default, High.
std::shared_ptr<NetworkRequest> NetworkRequestFactory::Update(
    std::shared_ptr<const Common::UserUpdateRequest> userUpdateRequest,
    ResponseCallback<Common::UserUpdateResponse> callback) {
    return CreateNetworkRequest<Common::UserUpdateResponse>(NetworkService::Routes()[NetworkingRoutes::Update],
                                                            HttpMethod::Put, std::move(userUpdateRequest),
                                                            std::move(callback));
}

// Chosen by the Game Center body: a POST to a separate route, whose callback receives the plain
// envelope without typed data.
std::shared_ptr<NetworkRequest> NetworkRequestFactory::Update(
    std::shared_ptr<const Common::GameCenterUpdateRequest> updateRequest, PlainResponseCallback callback) {
    return CreateNetworkRequest(NetworkService::Routes()[NetworkingRoutes::UpdateGameCenter], HttpMethod::Post,
                                std::move(updateRequest), std::move(callback));
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::UpdatePicture(std::shared_ptr<const Common::ImageUpload> imageUpload,
                                                                     ResponseCallback<Common::UserPicture> callback) {
    return CreateNetworkRequest<Common::UserPicture>(NetworkService::Routes()[NetworkingRoutes::UpdatePicture],
                                                     HttpMethod::Put, std::move(imageUpload), std::move(callback));
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::RemovePicture(PlainResponseCallback callback) {
    return CreateNetworkRequest(NetworkService::Routes()[NetworkingRoutes::RemovePicture], HttpMethod::Delete, nullptr,
                                std::move(callback));
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::AuthorizePusher(
    std::shared_ptr<const Common::PusherAuthRequest> request, ResponseCallback<Common::PusherAuthResponse> callback) {
    return CreateNetworkRequest<Common::PusherAuthResponse>(NetworkService::Routes()[NetworkingRoutes::AuthorizePusher],
                                                            HttpMethod::Post, std::move(request), std::move(callback),
                                                            NetworkRequestPriority::High);
}

// Posts three fixed bytes as an image body, so the caller supplies no payload. With no channel the
// query stays null and GetQueryString adds nothing after the nonce; an empty but present channel
// is still sent, as "channel=".
std::shared_ptr<NetworkRequest> NetworkRequestFactory::TestServerEvent(PlainResponseCallback callBack,
                                                                       std::optional<std::string> channel,
                                                                       NetworkRequestPriority priority) {
    auto upload = std::make_shared<Common::ImageUpload>();
    upload->ImageStream = RecordModel::MakeArray<std::uint8_t>({1, 2, 3});
    HeaderMapPtr query;
    // The value goes in raw, because GetQueryString escapes it. Escaping it here as well would
    // encode it twice.
    if (channel) query = std::make_shared<OrderedStringMap>(OrderedStringMap{{"channel", *channel}});
    return CreateNetworkRequest(NetworkService::Routes()[NetworkingRoutes::TestServerEvent], HttpMethod::Post,
                                std::move(upload), std::move(callBack), priority, nullptr, std::move(query));
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::AutoLogin(ResponseCallback<Common::UserLoginResponse> callback) {
    return CreateNetworkRequest<Common::UserLoginResponse>(RouteOf(NetworkingRoutes::AutoLogin), HttpMethod::Get, nullptr,
                                                           std::move(callback));
}

// Alone makes QueueNetworkRequest send this directly: it never joins a batch, and requests already
// pending stay where they are.
std::shared_ptr<NetworkRequest> NetworkRequestFactory::MultipleAccountAutoLogin(
    ResponseCallback<Common::AutoLoginResponse> callback) {
    return CreateNetworkRequest<Common::AutoLoginResponse>(RouteOf(NetworkingRoutes::MultipleAccountAutoLogin),
                                                           HttpMethod::Get, nullptr, std::move(callback),
                                                           NetworkRequestPriority::Alone);
}

// Runs at the default High priority, so unlike MultipleAccountAutoLogin it can end up in one batch
// with requests that were already waiting.
std::shared_ptr<NetworkRequest> NetworkRequestFactory::Login(std::shared_ptr<const Common::UserLoginRequest> request,
                                                             ResponseCallback<Common::UserLoginResponse> callback) {
    return CreateNetworkRequest<Common::UserLoginResponse>(RouteOf(NetworkingRoutes::Login), HttpMethod::Post,
                                                           std::move(request), std::move(callback));
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::CreateAccount(
    std::shared_ptr<const Common::UserCreateRequest> request, ResponseCallback<Common::UserLoginResponse> callback) {
    return CreateNetworkRequest<Common::UserLoginResponse>(RouteOf(NetworkingRoutes::CreateAccount), HttpMethod::Post,
                                                           std::move(request), std::move(callback));
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::GetRecoveryInfo(
    const std::string& recoveryCode, ResponseCallback<Common::UserLoginResponse> callback) {
    auto request = CreateNetworkRequest<Common::UserLoginResponse>(RecoveryInfoPath(recoveryCode), HttpMethod::Get,
                                                                   nullptr, std::move(callback));
    // Set before the request is returned, so nobody can queue it without the template. Keep the
    // text equal to the one in RecoveryInfoPath. MethodName still carries the real path, since
    // that is what gets signed.
    request->RouteTemplate = "account-recovery-info/{0}";
    return request;
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::Open(std::shared_ptr<const Common::OpenRequest> request,
                                                            ResponseCallback<Common::OpenResponse> callback) {
    return CreateNetworkRequest<Common::OpenResponse>(RouteOf(NetworkingRoutes::Open), HttpMethod::Post,
                                                      std::move(request), std::move(callback),
                                                      NetworkRequestPriority::Alone);
}

std::shared_ptr<NetworkRequest> NetworkRequestFactory::Update(std::shared_ptr<const Common::GooglePlayGamesRequest> request,
                                                              PlainResponseCallback callback) {
    return CreateNetworkRequest(RouteOf(NetworkingRoutes::UpdateGooglePlay), HttpMethod::Post, std::move(request),
                                std::move(callback));
}

// The user id is read when the request is built, not when it is sent. A request that waits in the
// queue across a login or logout still names the earlier user.
std::shared_ptr<NetworkRequest> NetworkRequestFactory::RefreshFeatures(
    ResponseCallback<Common::FeatureManifestResponse> callback) {
    std::optional<std::int64_t> userId;
    // The order of the tests matters: Instance() is reached only once a user service is
    // registered, and User() only when someone is logged in. In the other cases the id stays empty
    // and is sent as "-1".
    if (Common::CommonServiceFactory::ServiceExists<UserService>() && UserService::Instance().IsLoggedIn())
        userId = UserService::Instance().User()->Id;
    auto query = std::make_shared<OrderedStringMap>(OrderedStringMap{{"sessionTokenUserId", SessionTokenUserIdValue(userId)}});
    return CreateNetworkRequest<Common::FeatureManifestResponse>(RouteOf(NetworkingRoutes::Features), HttpMethod::Get,
                                                                 nullptr, std::move(callback),
                                                                 NetworkRequestPriority::High, nullptr, std::move(query));
}

// The code must be escaped, since a raw "a/b" would read as two path segments and miss the route.
std::string NetworkRequestFactory::RecoveryInfoPath(const std::string& recoveryCode) {
    return FormatRoute("account-recovery-info/{0}", recoveryCode);
}

// Only an empty optional gives "-1". An id of 0 is sent as "0" and 42 as "42", so 0 does not mean
// that nobody is signed in.
std::string NetworkRequestFactory::SessionTokenUserIdValue(std::optional<std::int64_t> signedInUserId) {
    return signedInUserId ? std::to_string(*signedInUserId) : std::string("-1");
}

}  // namespace Duvevoze::Client::Services
