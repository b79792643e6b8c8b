/*
 * Gives the boards free functions over the registered services, with a fallback when a service is
 * absent. The lookup is repeated on every call and nothing is cached, so a service registered
 * later is picked up by the next call. The two text helpers go through the framework's texts
 * instead.
 */
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/ServerClock.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/GameReplies.h"
#include "ui/framework/alerts/FrameworkTexts.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

IGamesManager* FindGamesManager()
{
    // GetService hands out a reference, which cannot express "none", so existence is asked first.
    if (!CommonServiceFactory::ServiceExists<IGamesManager>()) return nullptr;
    return &CommonServiceFactory::GetService<IGamesManager>();
}

std::vector<std::string> IGamesManager::YourTurnPVPGameIds() const
{
    std::vector<std::string> ids;
    // Null entries are skipped, but a game without an id adds an empty string, so callers can meet
    // "" among the ids.
    for (const auto& game : YourTurnPVPGames())
        if (game) ids.push_back(game->GameId.value_or(""));
    return ids;
}

IGamesManager::BoardMode CurrentBoardMode()
{
    IGamesManager* games = FindGamesManager();
    return games ? games->CurrentBoardMode() : IGamesManager::BoardMode::New;
}

std::optional<Duvevoze::Common::DateTime> SignedInUserFirstLoginDate()
{
    if (!CommonServiceFactory::ServiceExists<ISignedInUser>()) return std::nullopt;
    return CommonServiceFactory::GetService<ISignedInUser>().FirstLoginDate();
}

std::optional<int> SignedInUserId()
{
    if (!CommonServiceFactory::ServiceExists<ISignedInUser>()) return std::nullopt;
    return CommonServiceFactory::GetService<ISignedInUser>().SignedInUserId();
}

Duvevoze::Common::DateTime ApproximateServerTime()
{
    // Without a server clock the device's own UTC time stands in, so the result is then only as
    // right as the device's clock.
    if (!CommonServiceFactory::ServiceExists<IServerClock>()) return Duvevoze::Common::DateTime::UtcNow();
    return CommonServiceFactory::GetService<IServerClock>().ApproximateServerTime();
}

std::string GetLocalizedString(std::string_view key, std::string_view englishDefault, std::string_view comment)
{
    return KivoGUI::FrameworkTexts::GetString(key, englishDefault, comment);
}

std::string SwapSearchingText(const std::string& text)
{
    // The match is exact, for three dots or the single ellipsis character; "searching..." in lower
    // case comes back unchanged. The matched text itself serves as the English default, so either
    // spelling is kept as its own fallback.
    if (text != "Searching..." && text != "Searching\u2026") return text;
    return GetLocalizedString("SearchingBuddyUsername", text, "Shown in place of an opponent still being searched for");
}

}  // namespace Zidavo::Client
