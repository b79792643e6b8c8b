#pragma once
// The password of a guest account: a random secret made on the device when
// the guest first sets a name, sent as the account's password and kept in
// the disk cache beside the device user (the cache folder is the user's
// alone, and a sign-out empties it with the user). Never the guest's public
// name, never logged.
//
//   const std::string secret = GuestSecret::ForUser(user.Id);   // made once
//   users.Update(name, name, secret, std::nullopt, done);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Zidavo::Client {

struct GuestSecret {
    // 16 characters from 12 random bytes.
    static constexpr int Length = 16;

    // The secret kept for this user, else a new one, kept from now on.
    static std::string ForUser(std::int64_t userId);
    // The kept secret (read from the disk cache when this process has none);
    // none when there is none. The callback runs on the main thread.
    static void Find(std::int64_t userId, std::function<void(std::optional<std::string>)> callback);
    // A fresh random secret (not kept).
    static std::string NewSecret();
};

}  // namespace Zidavo::Client
