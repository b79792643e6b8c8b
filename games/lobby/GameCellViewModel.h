#pragma once
// GameCellViewModel: one row of the lobby's game lists. It shows one game
// summary, kept by reference (the games manager updates it in place), and
// computes every bound value on each read from the summary, the server clock
// and the services it holds. Views bind its properties and commands by name;
// Describe lists them all:
//
//   auto& cell = row.AddComponent<GameCellViewModel>();
//   cell.SetData(Engine::Value::BoxShared(summary));   // the list's collection binding does this
//   text.propertyName = "LocalizedTurnString";         // a TextBinding below the cell
//
// The families: the common cell (kinds, turn and game-over lines, timers,
// colours), wagering games (state line, answer-window countdown, tier art)
// and event games (tournament, fast play, ranked, tree climb, gifts). The
// commands: OpenGame, Rematch, NudgeUser, HideGame, Forfeit, and the static
// DownloadAndForfeitGame. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "games/lobby/CellWageringArt.h"
#include "games/lobby/GameCellServices.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/game/GameReplies.h"
#include "services/net/Envelope.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class GameCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(GameCellViewModel, KivoGUI::ViewModel)
public:
    using GameInfoDto = Duvevoze::Zidavo::Common::GameInfoDto;
    using Text = std::optional<std::string>;
    using ErrorPtr = Duvevoze::Client::Services::ErrorPtr;

    static void Describe(Engine::ClassBuilder<GameCellViewModel>& c);

    // The data is a boxed shared GameInfoDto (anything else clears the summary).
    void SetData(const Engine::Value& data) override;
    void OnContentVisible() override;
    void OnWillTransitionOut() override { KivoGUI::ViewModel::OnWillTransitionOut(); }
    const Ptr<GameInfoDto>& GameInfo() const { return _gameInfo; }

    // ---- the common cell ----
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool value);
    bool IsGameOver() const;
    bool IsYourTurn() const;
    bool IsPvP() const;
    bool IsRanked() const;
    bool IsDms() const { return false; }
    bool HasOpponent() const;
    bool ShowLevel() const;
    int Level() const { return _opponentLevel; }
    CellSprite LevelImage() const;
    Engine::Color BadgeTitleColor() const;
    std::string OpponentName() const;
    CellSprite OpponentPicture() const { return _opponentPicture; }
    CellSprite OpponentVanityFrame() const;
    bool NewChatMessage() const;
    std::string LocalizedTurnString() const;
    std::string GameOverSummary() const;
    Text FinalScore() const;
    Text TurnsRemaining() const;
    std::string Score() const;
    bool ShowNudge() const;
    bool ShowForfeitButton() const;
    Text TurnClock() const;
    Text TimeRemaining() const;
    Text LastTurnTime() const;
    bool ShowTimer() const { return LastTurnTime().has_value(); }
    bool IsRankedTimerCountdown() const;
    std::string PvpActionText() const;
    Engine::Color BackdropColor() const;
    float ActionButtonAlpha() const { return IsYourTurn() ? 1.0f : 0.5f; }

    // ---- wagering ----
    bool IsPVPWagering() const;
    CellSprite GameCellBackgroundImage() const;
    CellSprite GameCellStroke() const;
    Engine::Color WageringTierColor() const;
    std::string PVPWageringGameSummary() const;
    CellSprite WageringResults() const;
    bool IsWageringGameRequested() const;
    CellSprite RequestedGame() const;
    std::string PVPWageringTimeRemaining() const;

    // ---- event modes and gifts ----
    bool IsTournament() const;
    bool IsFastPlay() const;
    bool IsTreeClimb() const;
    bool IsTournamentOrFastPlayOrTreeClimb() const { return IsTournament() || IsFastPlay() || IsTreeClimb(); }
    CellSprite TournamentImage() const;
    std::string TournamentName() const;
    std::string TierName() const;
    std::string FastPlayName() const;
    CellSprite FastPlayImage() const;
    Text Rank() const;
    Text RankedPrizeText() const;
    CellSprite RankedPlayRankBadge() const;
    CellSprite TreeClimbImage() const;
    Text TreeClimbName() const;
    std::string TreeClimbFinishedText() const;
    bool IsGiftGame() const;
    bool IsRecipientGiftGameNotStarted() const;
    bool IsGiftGameNormalCell() const;
    std::string GiftingGameRecipientSubtitle() const;
    CellSprite GiftingGameRewardImage() const;

    // ---- commands ----
    void OpenGame();
    void Rematch();
    void NudgeUser();
    void HideGame();
    void Forfeit();
    // Fetches the game (or the local one) and hands it to the games manager's
    // forfeit; `cell` (may be null) has its IsLoading cleared by the answer.
    static void DownloadAndForfeitGame(Ptr<GameInfoDto> gameinfo, GameCellViewModel* cell,
                                       bool isGiftRecipientPlayer1stForfeitDialog);
    // Opens and shows a game of this cell (what the gift popup's accept runs).
    void DownloadAndTransitionToGame(const std::string& gameId);

    // Raises every announced property, in the fixed order.
    void RaiseAllProperties();
    // Raises the wagering family, for a wagering game only.
    void RaiseWageringFamily();
    // The turn-clock routine is running.
    bool IsTurnClockRunning() const { return _updateTurnClockRoutine.IsRunning(); }

    // The seen-gifting-games file ("SeenGiftingGames-v1.dat" in the persistent data folder).
    static std::string SeenGiftingGamesDataPath();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    const GameInfoDto* Info() const { return _gameInfo.get(); }
    static int32_t Me();
    static Duvevoze::Common::DateTime Now();
    bool IsLocal() const;
    bool IsWaitingForLastMove() const;
    std::string LastRollText() const;
    std::string Countdown(Duvevoze::Common::TimeSpan remaining) const;
    void RaiseProperty(std::string_view name);
    void RaiseProperty(std::string_view name, const Engine::PropertyInfo* property);
    void LoadOpponent(const Duvevoze::Zidavo::Common::PlayerInfoDto& player);
    void FetchOpponentPicture();
    void SubscribeToServices();
    void RestartTurnClock(bool allowTournament);
    Engine::Routine UpdateTurnClock();
    void HandleDownloadGameError(const ErrorPtr& error, bool replyMissing) const;
    void OnGameDownloaded(const std::string& askedGameId, const ErrorPtr& error,
                          const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
    bool StillShows(const std::string& gameId) const;

    Ptr<GameInfoDto> _gameInfo;
    CellSprite _opponentPicture;
    CellSprite _opponentVanityFrame;
    std::optional<CellSprite> defaultProfilePicture;
    bool _isLoading = false;
    Duvevoze::Client::Services::DomainEventSubscription _entityChangeHandler;
    int _opponentLevel = 0;
    int32_t _loadedOpponentPictureUserId = 0;
    std::optional<std::string> _loadedOpponentVanityFrameCommodityKey;
    // The services, with their subscriptions (one each, however often the cell is enabled).
    ICellTournaments* _tournamentManager = nullptr;
    ICellFastPlay* _fastPlayManager = nullptr;
    ICellTreeClimb* _treeClimbManager = nullptr;
    ICellRankedPlay* _rankedPlayManager = nullptr;
    std::optional<FastPlayStanding> _fastPlayDto;
    CellWageringFollower _wagering;
    Engine::Subscription _onTournaments;
    Engine::Subscription _onFastPlay;
    Engine::Subscription _onTreeClimb;
    Engine::Subscription _onRanked;
    bool _waitingForTreeClimb = false;
    bool _hasNudged = false;
    Engine::RoutineHandle _updateTurnClockRoutine;
    // The frame key asked for last (its sprite may still be on its way).
    std::optional<std::string> _askedVanityFrameKey;
};

// Registers the cell with the engine's type registry (called once by the app).
void RegisterGameCellTypes();

}  // namespace Zidavo::Client
