// The terminal's view of the player stats page: "stats" shows the device
// player's own page as the lobby header's stats button does, printed once its
// statistics have arrived; "xp" prints the first page of the XP ranking and
// "more" the next one.
#include <memory>
#include <string>

#include "app/terminal/OnlineSession.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "progress/awards/AwardsManager.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsFigures.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

PlayerStatsViewModel& Page(Engine::World& world) {
    if (CommonServiceFactory::ServiceExists<PlayerStatsViewModel>())
        return CommonServiceFactory::GetService<PlayerStatsViewModel>();
    return world.CreateObject("PlayerStats").AddComponent<PlayerStatsViewModel>();
}

std::string BarLine(const LocalDtos::StatsBarDto& bar) {
    constexpr int Width = 20;
    const int filled = static_cast<int>(StatsFigures::Ratio(bar) * Width + 0.5f);
    return std::string(static_cast<std::size_t>(filled), '#') + std::string(static_cast<std::size_t>(Width - filled), '.');
}

void PrintPage(OnlineTerminal& t, const PlayerStatsViewModel& page) {
    // The name enters the page's rich text; the terminal prints it plainly.
    t.Print("Stats of " + page.StatsPlayerName());
    std::string level = "Level " + page.PlayerLevel();
    if (page.ShowXPToGo())
        level += ", " + IntExtensions::GroupedString(page.XpUntillNextLevel()) + " XP to the next level";
    else if (page.XpCount() >= 0)
        level += ", " + IntExtensions::GroupedString(page.XpCount()) + " XP";
    t.Print(level);
    t.Print("Wins " + IntExtensions::GroupedString(page.StatsPlayerWins()) + ", games " +
            IntExtensions::GroupedString(page.TotalGamesPlayed()) + ", highest score " +
            IntExtensions::GroupedString(page.HighestScore()));
    t.Print("Lifetime points " + IntExtensions::GroupedString(page.LifetimePointsPlayedDuvevoze()));
    t.Print(page.LastXGamesLabel());
    for (const auto& bar : page.Last5Games()) t.Print("  " + BarLine(bar) + " " + StatsFigures::ValueText(bar));
    t.Print("Hands played:");
    for (const auto& bar : page.HandsPlayedList())
        t.Print("  " + bar.BarHeader.value_or("") + " " + StatsFigures::ValueText(bar));
    const auto traits = page.PlayerTraits();
    if (traits.empty()) return t.Print("Traits: none");
    t.Print("Traits:");
    for (const auto& trait : traits)
        if (trait) t.Print("  " + trait->DisplayName.value_or("") + " - " + trait->Description.value_or(""));
}

constexpr int32_t XpPageSize = 20;

// The XP ranking as far as it has been paged: the next rank to ask for, and
// whether a request is out (a second "more" meanwhile is ignored).
struct XpRanking {
    int64_t NextStart = 1;
    int64_t Total = -1;
    bool Loading = false;
};

void LoadXpPage(OnlineTerminal& t, const std::shared_ptr<XpRanking>& ranking) {
    using Modules::Networking::DiceNetworkRequestFactory;
    if (ranking->Loading) return;
    if (ranking->Total >= 0 && ranking->NextStart > ranking->Total) return t.Print("No more players.");
    if (!CommonServiceFactory::ServiceExists<DiceNetworkRequestFactory>()) return t.Print("The ranking is not available.");
    const int32_t device = CommonServiceFactory::ServiceExists<UserService>() && UserService::Instance().User()
                               ? static_cast<int32_t>(UserService::Instance().User()->Id)
                               : 0;
    ranking->Loading = true;
    auto request = CommonServiceFactory::GetService<DiceNetworkRequestFactory>().GetAwardsLeaderboardEntries(
        Duvevoze::Common::LeaderboardLoadBehavior::Top, ranking->NextStart, XpPageSize,
        [&t, ranking, device](const auto& error, const auto& reply) {
            ranking->Loading = false;
            if (error || !reply || !reply->Data) return t.Print("The ranking could not be loaded.");
            const auto& page = *reply->Data;
            ranking->Total = page.TotalEntries;
            if (!page.Leaderboard || page.Leaderboard->empty()) return t.Print("No more players.");
            for (const auto& entry : *page.Leaderboard) {
                if (!entry) continue;
                const std::string name = entry->Player ? entry->Player->Name.value_or("") : std::string();
                const int32_t level = entry->Player ? entry->Player->Level : 1;
                t.Print("#" + IntExtensions::GroupedString(entry->Rank) + " " + name + " " +
                        IntExtensions::GroupedString(entry->Score) + " XP L" + std::to_string(level) +
                        (entry->UserId == device ? "  (you)" : ""));
                ranking->NextStart = entry->Rank + 1;
            }
            if (ranking->NextStart <= ranking->Total) t.Print("Type \"more\" for the next players.");
        });
    if (!request) {
        ranking->Loading = false;
        return t.Print("The ranking could not be loaded.");
    }
    Duvevoze::Client::Services::NetworkService::QueueNetworkRequest(std::move(request));
}

}  // namespace

void AddStatsCommands(OnlineTerminal& terminal) {
    // Set while a page asked for has not been printed yet.
    auto waiting = std::make_shared<bool>(false);
    terminal.AddWatcher([waiting](OnlineTerminal& t) {
        if (!*waiting || !CommonServiceFactory::ServiceExists<PlayerStatsViewModel>()) return;
        const auto& page = CommonServiceFactory::GetService<PlayerStatsViewModel>();
        if (page.IsLoadingPlayerStats()) return;
        *waiting = false;
        PrintPage(t, page);
    });
    terminal.AddCommand("stats", "show your stats page", [waiting](OnlineTerminal& t, const auto&) {
        if (!CommonServiceFactory::ServiceExists<UserService>() || !UserService::Instance().User())
            return t.Print("Sign in to see your stats.");
        const auto& user = *UserService::Instance().User();
        auto player = std::make_shared<PlayerDto>();
        player->UserId = static_cast<int32_t>(user.Id);
        player->Name = user.Name;
        PlayerStatsViewModel& page = Page(t.World());
        page.SetPlayerDto(player);
        t.Print("Fetching your stats...");
        *waiting = true;
    });
    auto ranking = std::make_shared<XpRanking>();
    terminal.AddCommand("xp", "show the XP ranking from the top", [ranking](OnlineTerminal& t, const auto&) {
        if (ranking->Loading) return;
        *ranking = XpRanking{};
        LoadXpPage(t, ranking);
    });
    terminal.AddCommand("more", "the next players of the XP ranking", [ranking](OnlineTerminal& t, const auto&) {
        if (ranking->Total < 0 && !ranking->Loading) return t.Print("Type \"xp\" to see the ranking first.");
        LoadXpPage(t, ranking);
    });
}

}  // namespace Zidavo::Client
