// The terminal's view of the player stats page: "stats" shows the device
// player's own page as the lobby header's stats button does, printed once its
// statistics have arrived.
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
}

}  // namespace Zidavo::Client
