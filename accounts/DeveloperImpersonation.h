#pragma once
// Developer impersonation: a developer build may start as another account by
// naming its session secret and user id in an owner-only settings file of
// the data folder (protected as the stored session secret is):
//
//   <data folder>/DeveloperSettings.json   (mode 0600)
//   {"ImpersonateSessionToken": "<secret>", "ImpersonateUserId": 123}
//
// The client never writes the file. A file that others may read is refused
// (its secret is no longer the developer's alone). The secret is never logged.
#include <filesystem>
#include <memory>
#include <string>

namespace Duvevoze::Common {
struct DeviceUserDto;
}

namespace Zidavo::Client {

struct DeveloperImpersonation {
    static constexpr const char* FileName = "DeveloperSettings.json";
    static constexpr const char* SessionTokenKey = "ImpersonateSessionToken";
    static constexpr const char* UserIdKey = "ImpersonateUserId";

    struct Result {
        // The user to start as; none when the file is absent, refused or
        // names no session secret.
        std::shared_ptr<Duvevoze::Common::DeviceUserDto> User;
        // Why the file was not used (for the log; never holds the secret).
        std::string Refused;
    };
    static Result Read(const std::filesystem::path& dataFolder);
};

}  // namespace Zidavo::Client
