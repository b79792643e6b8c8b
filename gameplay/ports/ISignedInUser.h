#pragma once

#include <optional>
#include <string>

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
};

// The id of the registered signed-in user, or none.
std::optional<int> SignedInUserId();

}  // namespace Zidavo::Client
