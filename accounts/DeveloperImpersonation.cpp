#include "accounts/DeveloperImpersonation.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "records/user/AccountRecords.h"

namespace Zidavo::Client {

DeveloperImpersonation::Result DeveloperImpersonation::Read(const std::filesystem::path& dataFolder) {
    namespace fs = std::filesystem;
    Result result;
    const fs::path file = dataFolder / FileName;
    std::error_code error;
    const auto status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) return result;
    constexpr auto others = fs::perms::group_all | fs::perms::others_all;
    if ((status.permissions() & others) != fs::perms::none) {
        result.Refused = std::string(FileName) + " may be read by others; make it owner-only (0600)";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (settings.is_discarded() || !settings.is_object()) {
        result.Refused = std::string(FileName) + " is not a JSON object";
        return result;
    }
    const auto token = settings.find(SessionTokenKey);
    if (token == settings.end() || !token->is_string() || token->get<std::string>().empty()) return result;
    const auto id = settings.find(UserIdKey);
    if (id == settings.end() || !id->is_number_integer()) {
        result.Refused = std::string(UserIdKey) + " must be an integer";
        return result;
    }
    const auto userId = id->get<std::int64_t>();
    if (userId < INT32_MIN || userId > INT32_MAX) {
        result.Refused = std::string(UserIdKey) + " is out of range";
        return result;
    }
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->SecretKey = token->get<std::string>();
    user->Id = static_cast<std::int32_t>(userId);
    result.User = std::move(user);
    return result;
}

}  // namespace Zidavo::Client
