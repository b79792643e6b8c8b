#pragma once
// PvpWageringLobbyGameCellViewModel: one completed wagering game in the
// wagering lobby: both players with their final scores, the result with its
// picture and colour, the time since the game ended (read again every 30 s),
// the player's win streak in the game's tier, and the rematch button (the
// opponent's open challenge in that tier is answered first; a suspended
// player's button reads "Continue" and leaves the lobby).
//
//   cell.SetData(Engine::Value::BoxShared(gameInfo));
//   cell.OnRematch();
//
// The lobby's loading indicator goes off on every way out of a rematch: a
// failed download, the answer dialog shown, the rematch refused or
// cancelled. [dc:wagering-lobby-rematch-loading-cleared]
// Main thread.
#include <memory>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Common {
class Error;
}
namespace Duvevoze::Zidavo::Common {
struct GameInfoDto;
struct GameGetResponse;
}

namespace Zidavo::Client {

class PvpWageringLobbyGameCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PvpWageringLobbyGameCellViewModel, KivoGUI::ViewModel)
public:
    static constexpr float ElapsedTimeUpdateInterval = 30.0f;
    static constexpr const char* WinColour = "BVThemePvpWageringWin";
    static constexpr const char* TieColour = "BVThemePvpWageringTie";
    static constexpr const char* LostColour = "BVThemePvpWageringLoss";
    static constexpr const char* WinStreakStatId = "PvPWageringWinStreak";
    static void Describe(Engine::ClassBuilder<PvpWageringLobbyGameCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    void SetGame(std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> game);
    const std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>& GameInfo() const { return _gameInfo; }
    void OnRematch();
    void OnRematchConfirmed();
    void OnRematchCancelled();

    std::string PlayerName() const;
    std::string OpponentName() const;
    // The two players as the cell's avatars show them.
    const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& PlayerData() const { return _playerData; }
    const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& OpponentData() const { return _opponentData; }
    const std::string& PlayerScore() const { return _playerScore; }
    const std::string& OpponentScore() const { return _opponentScore; }
    bool PlayerWinner() const;
    bool OpponentWinner() const;
    bool TiedGame() const;
    Engine::Value OutcomeImage() const;
    std::string LocalizedOutcome() const;
    Engine::Color ResultColour() const;
    bool HasWinStreak() const { return _winStreak > 0; }
    int WinStreak() const { return _winStreak; }
    Engine::Value WinStreakImage() const;
    std::string LocalizedWinStreak() const;
    Engine::Value TierStroke() const;
    Engine::Value TierBanner() const;
    Engine::Value SubmitButtonBackground() const;
    const std::string& ElapsedTime() const { return _elapsedTime; }
    bool CanRematch() const;
    std::string RematchButtonText() const;

protected:
    void OnFirstFrame() override;

private:
    Engine::Routine UpdateElapsedTime();
    void FetchWinStreak();
    void OnChallengeDownloaded(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                               const std::shared_ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply,
                               std::shared_ptr<Duvevoze::Zidavo::Common::PvPWageringTierDto> tier);
    void ClearLobbyLoading() const;
    bool IsWinner(const RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>& player) const;
    std::string ScoreOf(int32_t userId, const std::string& current) const;

    std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto> _gameInfo;
    std::string _tierKey;
    int _winStreak = 0;
    std::string _playerScore, _opponentScore, _elapsedTime;
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto> _playerData, _opponentData;
    Engine::RoutineHandle _elapsedRoutine;
    Duvevoze::Client::Services::DomainEventSubscription _onCompletedGames;
};

void RegisterPvpWageringLobbyGameCellTypes();

}  // namespace Zidavo::Client
