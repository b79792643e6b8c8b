#pragma once

#include <optional>
#include <string>

#include "core/values/DateTime.h"

namespace Zidavo::Client {

// The signed-in device user, as far as the boards need it: its id, compared
// with the players' user ids. The user service registers itself under this
// interface; without one no user is signed in.
class ISignedInUser {
public:
    virtual ~ISignedInUser() = default;
    virtual std::optional<int> SignedInUserId() const = 0;
    // The account's name and medium picture address; none when nobody is signed in.
    virtual std::optional<std::string> SignedInUserName() const { return std::nullopt; }
    virtual std::optional<std::string> SignedInUserPictureUrlMedium() const { return std::nullopt; }
    // When the user first signed in (the server's date); none when unknown.
    virtual std::optional<Duvevoze::Common::DateTime> FirstLoginDate() const { return std::nullopt; }
};

// The id of the registered signed-in user, or none.
std::optional<int> SignedInUserId();
// The registered user's first sign-in date, or none.
std::optional<Duvevoze::Common::DateTime> SignedInUserFirstLoginDate();

}  // namespace Zidavo::Client
