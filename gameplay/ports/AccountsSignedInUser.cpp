/*
 * Answers questions about the signed-in user by reading the account service afresh on each call,
 * so nothing is cached here and a sign-in or sign-out shows at the next call.
 */
#include "gameplay/ports/AccountsSignedInUser.h"

#include "services/net/NetworkService.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

namespace {
const Duvevoze::Common::DeviceUserDto* SignedIn() {
    using Duvevoze::Client::Services::UserService;
    // Existence is checked before Instance is used, so a client without the account service reads
    // as nobody signed in.
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    // The pointer is borrowed from the service; callers copy what they need at once and must not
    // keep it.
    return UserService::Instance().User().get();
}
}  // namespace

std::optional<int> AccountsSignedInUser::SignedInUserId() const {
    const auto* user = SignedIn();
    if (!user) return std::nullopt;
    return user->Id;
}

std::optional<std::string> AccountsSignedInUser::SignedInUserName() const {
    const auto* user = SignedIn();
    if (!user) return std::nullopt;
    return user->Name;
}

std::optional<std::string> AccountsSignedInUser::SignedInUserPictureUrlMedium() const {
    const auto* user = SignedIn();
    if (!user || !user->UserPicture) return std::nullopt;
    return user->UserPicture->Medium;
}

std::optional<Duvevoze::Common::DateTime> AccountsSignedInUser::FirstLoginDate() const {
    const auto* user = SignedIn();
    return user ? user->FirstLoginDate : std::nullopt;
}

}  // namespace Zidavo::Client
