/*
 * Answers shared questions about the session, storage and display text from the services of the
 * moment; it keeps no state of its own.
 */
#include "social/SocialSupport.h"

#include <filesystem>

#include "accounts/PlayerReadiness.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client::Social {

bool PlayerReady() { return ServicesUpAndPlayerReady(); }

int SignedInUserId() {
    using Duvevoze::Client::Services::UserService;
    // Tested before Instance(), so a call made before the service is registered gives 0.
    if (!Duvevoze::Common::CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? user->Id : 0;
}

std::string CacheFilePath(std::string_view fileName) {
    // If neither this path nor the world's is there, the result is the bare file name, a relative
    // path.
    std::filesystem::path folder = Duvevoze::Client::Services::IOUtility::PersistentDataPath();
    if (folder.empty())
        if (Engine::World* world = Engine::World::Current()) folder = world->GetApplication().PersistentDataPath();
    return (folder / std::string(fileName)).string();
}

// Names and chat come from other players: shown as written, never as style tags. [dc:social-text-escaped]
std::string EscapeRichText(std::string_view text) {
    std::string out;
    // A lower bound: each '<' grows to 20 characters, so "a<b" ends at 22.
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') out += "<noparse><</noparse>";
        else out += c;
    }
    return out;
}

}  // namespace Zidavo::Client::Social
