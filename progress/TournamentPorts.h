#pragma once
// What the awards screen and the stats pages read of the tournaments, which a
// layer above owns: the running season with the player's totals, and the
// daily tournaments open for entry, announced as "Seasons" and "Tournaments";
// the ladder's season and the towers likewise.
// The app registers the tournament manager under it; without it the season
// panel shows "--" and the awards screen lists no tournament.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "records/competition/TournamentRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/local/ClientTournamentDto.h"

namespace Zidavo::Client {

class IProgressTournaments {
public:
    virtual ~IProgressTournaments() = default;
    // The running season, none without one.
    virtual std::shared_ptr<Duvevoze::Common::TournamentSeasons::TournamentSeasonDto> ActiveSeason() const = 0;
    // The daily tournaments enterable now, in list order; empty without a list.
    virtual std::vector<std::shared_ptr<ClientTournamentDto>> EnterableDailies() const = 0;
    // Hears the changes ("Seasons", "Tournaments") while the subscription lives.
    virtual Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) = 0;
};

// The ladder's running season as the stats pages read it (the ladder's season
// manager registers it); without it the ladder's panel shows "--".
class IProgressDmsSeason {
public:
    virtual ~IProgressDmsSeason() = default;
    virtual std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> ActiveSeason() const = 0;
    // Hears "Seasons" after every seasons reply while the subscription lives.
    virtual Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) = 0;
};

// The towers as the awards screen's rewards page and the stats pages read
// them (the towers manager registers it); without it they list no tower and
// open none.
class IProgressTowers {
public:
    virtual ~IProgressTowers() = default;
    // The towers held, in the manager's order; empty without any.
    virtual std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>> Towers() const = 0;
    // Pushes the tower screen on `tower`, once that screen is registered.
    virtual void OpenTower(const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower) = 0;
    // Hears "Towers" whenever the set of towers changed, while the subscription lives.
    virtual Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) = 0;
};

// The competition screens the awards screen's rewards page and the stats
// pages' season panels open (the app registers it); without it their buttons
// only fire their triggers.
class IProgressSeasonsLobbies {
public:
    // Where the tournament lobby was opened from (it tells its analytics).
    enum class From { Award, Stats };
    enum class Season { Tournament, Towers };

    virtual ~IProgressSeasonsLobbies() = default;
    // Pushes the tournament lobby when it is registered.
    virtual void OpenTournamentLobby(From from) = 0;
    // Pushes the towers' lobby once it is registered.
    virtual void OpenTowersLobby() = 0;
    // Marks the season's leaderboard as opened, loads its screen and pushes
    // it showing that season.
    virtual void OpenSeasonLeaderboard(Season season) = 0;
};

}  // namespace Zidavo::Client
