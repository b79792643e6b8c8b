#include "gameplay/ports/AccountsSignedInUser.h"

#include "services/net/NetworkService.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

std::optional<int> AccountsSignedInUser::SignedInUserId() const {
    using Duvevoze::Client::Services::UserService;
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return std::nullopt;
    const auto& user = UserService::Instance().User();
    if (!user) return std::nullopt;
    return user->Id;
}

std::optional<Duvevoze::Common::DateTime> AccountsSignedInUser::FirstLoginDate() const {
    using Duvevoze::Client::Services::UserService;
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return std::nullopt;
    const auto& user = UserService::Instance().User();
    return user ? user->FirstLoginDate : std::nullopt;
}

}  // namespace Zidavo::Client
