#pragma once
// TournamentLobbyViewModel: the screen from which the player reaches the
// server-run modes. Eight lists, each a fresh walk over the managers (the
// tournament and fast-play managers, the events' marquees and rewards, the
// games list): the marquees, the enterable tournaments by the price the player
// pays, the fast-play tiers by their next price, the competition kinds'
// unclaimed rewards, the fast plays and tournaments finished in the running
// season, and the tournaments and fast plays waiting for their results. Six
// section flags turn true with a list's first element and stay so. Beside the
// lists: the season's summary and the time left in it.
//
// The screen lives in a scene of its own, loaded in the background; once
// loaded it registers itself under its class, answers the links
// "/tournament/lobby/open", "/tournament/open" and "/fastPlay/open", and is
// pushed by its openers (`Open`, which sets `Context`).
//
// Main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/tournaments/TournamentManager.h"
#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "records/competition/TournamentRecords.h"
#include "records/rewards/RewardRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Common {
struct MarqueeModel;
}

namespace Zidavo::Client {

enum class ShowContext { MainMenu = 0, EventLobby, Stats, Deeplink, SitNGoEndOfTurn, ContextualAward };

class TournamentLobbyViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentLobbyViewModel, KivoGUI::ViewModel)
public:
    static constexpr const char* SceneName = "TournamentLobby";
    static void Describe(Engine::ClassBuilder<TournamentLobbyViewModel>& c);
    // Pushes the lobby (loaded first when its scene is not in); `context`
    // none keeps the one the last opener set.
    static void Open(std::optional<ShowContext> context);
    // The context's name in lower case ("mainmenu", "sitngoendofturn").
    static std::string ContextName(ShowContext context);

    ShowContext Context() const { return _context; }
    void SetContext(ShowContext context) { _context = context; }
    bool HasActiveSeason() const;
    std::string SeasonEndLabel() const;
    std::string Trophies() const;
    std::string AvgScore() const;
    std::string GamesPlayed() const;

    // The lists, walked afresh (each walk to its end raises its flags).
    std::vector<std::shared_ptr<Duvevoze::Common::MarqueeModel>> Marquees();
    std::vector<TournamentPtr> Tournaments();
    std::vector<SitAndGoTierPtr> FastPlay();
    std::vector<std::shared_ptr<Duvevoze::Common::RewardInboxEntryModel>> Rewards();
    std::vector<SitAndGoEntryPtr> CompletedFastPlays();
    std::vector<TournamentHistoryPtr> CompletedTournaments();
    std::vector<TournamentPtr> EnteredTournaments();
    std::vector<SitAndGoEntryPtr> EnteredFastPlays();

    bool HasMarquees() const { return _hasMarquees; }
    bool HasTournaments() const { return _hasTournaments; }
    bool HasFastPlay() const { return _hasFastPlay; }
    bool HasRewards() const { return _hasRewards; }
    bool HasRewardsOrHistory() const { return _hasRewardsOrHistory; }
    bool HasPending() const { return _hasPending; }

    // Scrolls to the rewards; false without rewards or the section.
    bool ClaimPrize();
    void SeasonLeaderboard();
    void OnPressBack();
    void OnLoaded();
    // Once the lobby has come in: the first-time lesson check and the shown event.
    void AnnounceShown();
    // Where the seasons' leaderboard opens (none: the scene loader's screen).
    static void SetSeasonLeaderboardOpener(std::function<void()> opener);

protected:
    void OnCreated() override;
    void OnActivated() override;
    void HandleSegueComplete() override;
    void OnTeardown() override;

private:
    Engine::Routine SeasonTimer();
    void Follow();
    void HandleLink(const std::string& host, const std::string& path, const std::map<std::string, std::string>& query);
    const Duvevoze::Common::TournamentSeasons::TournamentSeasonPlayerDto* SeasonPlayer() const;
    bool InSeason(const Duvevoze::Common::DateTime& at) const;

    ShowContext _context = ShowContext::MainMenu;
    bool _hasMarquees = false;
    bool _hasTournaments = false;
    bool _hasFastPlay = false;
    bool _hasRewards = false;
    bool _hasRewardsOrHistory = false;
    bool _hasPending = false;
    bool _registered = false;
    Engine::RoutineHandle _timer;
    std::vector<Engine::Subscription> _managers;
    Duvevoze::Client::Services::DomainEventSubscription _onLink;
};

void RegisterTournamentLobbyTypes();

}  // namespace Zidavo::Client
