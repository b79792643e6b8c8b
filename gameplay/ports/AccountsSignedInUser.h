#pragma once
// The signed-in user of the boards, read from the account service: its
// user's id while someone is signed in, else none. Registered under
// ISignedInUser by the assembled client.
#include "gameplay/ports/ISignedInUser.h"

namespace Zidavo::Client {

class AccountsSignedInUser final : public ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override;
    std::optional<std::string> SignedInUserName() const override;
    std::optional<std::string> SignedInUserPictureUrlMedium() const override;
    std::optional<Duvevoze::Common::DateTime> FirstLoginDate() const override;
};

}  // namespace Zidavo::Client
