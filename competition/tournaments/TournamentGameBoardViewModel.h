#pragma once
// The legacy board of tournament and fast-play games: one player plays the
// thirteen turns alone against a target, the tournament's prize score (the
// nearest standing above the player's best) or the tier's average score.
// A turn goes through the games manager; after a good one the tournaments
// and the inventory are refreshed. The end of the game is raised once per
// game. [dc:tournament-game-over-once]
//
//   RegisterTournamentBoard(world);            // the scene "TournamentGameboard"
//   Competition::ShowOnTournamentBoard(game, false);
//
// Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/tournaments/TournamentRules.h"
#include "core/commands/CommandRegistry.h"
#include "gameplay/legacy/NoAlternateTurnsGameBoardViewModel.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

inline constexpr const char* TournamentGameboardSceneName = "TournamentGameboard";

class TournamentGameBoardViewModel : public NoAlternateTurnsGameBoardViewModel, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(TournamentGameBoardViewModel, NoAlternateTurnsGameBoardViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentGameBoardViewModel>& c);

    // The standings' score the player aims at (see the header).
    static int64_t PrizeScoreOf(const ClientTournamentDto* tournament, const Duvevoze::Common::SitAndGoTierModel* tier);
    int64_t PrizeScore() const { return PrizeScoreOf(_tournamentInfo.get(), _fastPlayInfo.get()); }
    std::string OpponentScoreText() const;
    std::string PopupMessage() const { return {}; }
    const TournamentPtr& TournamentInfo() const { return _tournamentInfo; }

    void OnLoaded() override;
    // The base board's showing; then the board becomes the active handler of
    // its class's developer commands (it declares none of its own).
    void Show(bool ignoreOngoingTransition) override;
    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override { return {}; }
    void HandleSegueComplete() override;
    void RaiseGameOverEvent() override;
    void SubmitTurn() override;

private:
    void OnTurnReply(const std::shared_ptr<const Duvevoze::Common::Error>& error);

    TournamentPtr _tournamentInfo;
    SitAndGoTierPtr _fastPlayInfo;
    // The game whose end was raised: once per game.
    std::string _gameOverRaisedFor;
};

// Builds the board's scene (a root of the current scene) and registers it.
void RegisterTournamentGameboardScene(Engine::World& world);
void RegisterTournamentBoardTypes();

}  // namespace Zidavo::Client
