#pragma once
// What the events and rewards screen reads of the competition modes: the
// tournaments, the fast-play tiers and recent entries, the ranked season, and
// the two lobbies it opens. The app installs it over the competition managers
// (app/CompetitionWiring.cpp); a test gives a fake. Without it the screen
// lists no competition at all.
//
//   auto* competitions = FindService<IHubCompetitions>();
//   for (const auto& dto : competitions->ActiveTournaments()) ...;
//
// Names announced through ListenOnChanges: "Tournaments" (the tournament
// list), "FastPlayTiers" and "RecentEntries" (fast play), "SeasonsUpdated"
// (ranked play). Main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Subscription.h"
#include "records/competition/SitAndGoRecords.h"
#include "records/local/ClientTournamentDto.h"

namespace KivoGUI {
class ViewModel;
}

namespace Zidavo::Client {

// The name the Vuzo Vadevi lobby stores itself under in `Views`.
inline constexpr const char* HubDmsLobbyViewName = "EventsDMSView";

class IHubCompetitions {
public:
    using TournamentDtoPtr = std::shared_ptr<ClientTournamentDto>;
    using TierPtr = std::shared_ptr<Duvevoze::Common::SitAndGoTierModel>;
    using EntryPtr = std::shared_ptr<Duvevoze::Common::SitAndGoPlayerModel>;

    virtual ~IHubCompetitions() = default;
    // The active tournaments in the manager's order (empty before the list came).
    virtual std::vector<TournamentDtoPtr> ActiveTournaments() const = 0;
    virtual std::vector<TierPtr> FastPlayTiers() const = 0;
    virtual std::vector<EntryPtr> RecentEntries() const = 0;
    // The tournament held under the id, none when there is none.
    virtual TournamentDtoPtr GetDto(const std::string& tournamentId) const = 0;
    virtual bool HasActiveSeason() const = 0;
    // One subscription for the notices of all three managers.
    virtual Engine::Subscription ListenOnChanges(std::function<void(const std::string& name)> handler) = 0;
    // The tournament lobby, none until its scene has loaded; pushed by OpenTournamentLobby
    // with the events screen as its context.
    virtual KivoGUI::ViewModel* TournamentLobby() const = 0;
    virtual void OpenTournamentLobby() = 0;
    // The Vuzo Vadevi lobby, none until it has registered.
    virtual KivoGUI::ViewModel* DmsLobby() const = 0;
};

}  // namespace Zidavo::Client
