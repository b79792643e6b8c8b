#pragma once
// Two small cells of the lobby's game lists, each showing one summary:
//
// - NextGameCellViewModel: an entry of the games waiting for the player that
//   the end-of-turn overlay lists after a turn; a wagering game counts one
//   day (23 h 59 min 59 s) down from its last move, locally, once a second.
// - CompletedGameCellViewModel: an entry of the finished games whose reward
//   is still to collect; tapping opens the game, dismissing claims the reward
//   and takes the cell out.
//
// Both take the row's boxed shared summary in SetData; the "NextGameCell" and
// "CompletedGameCell" templates show their texts, pictures and tints on
// children named after the properties, and their taps are buttons named
// after the commands (RegisterGameListCellTemplates). The end-of-turn
// overlay's scene lists its games in next-game cells.
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"
#include "core/values/TimeSpan.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "games/lobby/CellWageringArt.h"
#include "games/lobby/GameCellServices.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// The event side's reward claim for a finished game.
class IMenuEventRewards {
public:
    virtual ~IMenuEventRewards() = default;
    virtual void ClaimRewardsForGameId(const std::string& gameId) = 0;
};

class NextGameCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(NextGameCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<NextGameCellViewModel>& c);
    static Duvevoze::Common::TimeSpan OneDay() { return Duvevoze::Common::TimeSpan::FromSeconds(24 * 3600 - 1); }
    static Duvevoze::Common::TimeSpan OneSecond() { return Duvevoze::Common::TimeSpan::FromSeconds(1); }

    void SetData(const Engine::Value& data) override;
    const Ptr<Duvevoze::Zidavo::Common::GameInfoDto>& GameInfo() const { return _gameInfo; }

    bool IsPvpWagering() const { return _isPvpWagering; }
    void SetIsPvpWagering(bool value);
    std::string OpponentName() const;
    std::string OpponentLevel() const;
    CellSprite OpponentPicture() const { return _opponentPicture; }
    CellSprite UserVanityFrame() const;
    CellSprite LevelImage() const;
    CellSprite TierTitle() const;
    CellSprite TierFrame() const;
    bool IsGameOver() const;
    std::string LastMoveShort() const;
    std::string GameOverSummary() const;
    virtual std::string TimeRemaining() const { return _timeRemaining; }
    virtual void SetTimeRemaining(const std::string& value);
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool value);
    bool IsCountingDown() const { return _hasStartedUpdateTimeRoutine; }

    void OpenGame();
    // The create-game screen on top of the stack, the legacy board taken out.
    void GoToNewGameScreen();
    // Back to the main menu, unless it is the current root view.
    void GoHome();
    // The open-game alert (its title and message from the localization).
    static void RaiseOpenGameError();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Engine::Routine UpdateRemainingTime();
    void GetOpponentPicture();
    void LoadVanityFrame();

    Ptr<Duvevoze::Zidavo::Common::GameInfoDto> _gameInfo;
    CellSprite _opponentPicture;
    CellSprite _userVanityFrame;
    bool _isLoading = false;
    bool _isOpponentPictureStale = false;
    bool _isPvpWagering = false;
    std::string _timeRemaining;
    bool _hasStartedUpdateTimeRoutine = false;
    Engine::RoutineHandle _countdown;
};

class CompletedGameCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CompletedGameCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<CompletedGameCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const Ptr<Duvevoze::Zidavo::Common::GameInfoDto>& GameInfo() const { return _gameInfo; }

    bool IsPVPWagering() const;
    Engine::Value OpponentName() const;  // null without a game
    CellSprite OpponentPicture() const { return _opponentPicture; }
    CellSprite OpponentVanityFrame() const;
    int Level() const { return _opponentLevel; }
    CellSprite LevelImage() const;
    Engine::Color BadgeTitleColor() const;
    bool ShowLevel() const;
    bool IsRanked() const;
    CellSprite GameCellStroke() const;
    Engine::Color WageringTierColor() const;
    CellSprite WageringResults() const;
    CellSprite GameCellBackgroundImage() const;
    std::string PVPWageringGameSummary() const;
    bool IsLoading() const { return _isLoading; }
    void SetIsLoading(bool value);

    void OpenGame();
    void Dismiss();

protected:
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    // "GameCellStroke", "WageringTierColor" and "WageringResults", for a wagering game.
    void RaisePvPWageringPropertiesChanged();
    void LoadOpponentFrame(const Ptr<Duvevoze::Zidavo::Common::PlayerInfoDto>& opponent);

    Ptr<Duvevoze::Zidavo::Common::GameInfoDto> _gameInfo;
    CellSprite _opponentPicture;
    CellSprite _opponentVanityFrame;
    int _opponentLevel = 0;
    std::optional<CellSprite> _defaultProfilePicture;
    bool _isLoading = false;
    Duvevoze::Client::Services::DomainEventSubscription _entityChangeHandler;
    CellWageringFollower _wagering;
};

inline constexpr const char* NextGameCellTemplateName = "NextGameCell";
inline constexpr const char* CompletedGameCellTemplateName = "CompletedGameCell";
void RegisterGameListCellTemplates(Engine::World& world);
void RegisterGameListCellTypes();
// The text a list cell's child of that name shows (empty when absent).
std::string CellText(const KivoGUI::ViewModel& cell, std::string_view property);
// Whether the part a cell's flag of that name switches shows.
bool CellFlagShown(const KivoGUI::ViewModel& cell, std::string_view flag);
// The text shown inside that flag's part while it shows (empty otherwise).
std::string CellTextShownBy(const KivoGUI::ViewModel& cell, std::string_view flag, std::string_view property);

}  // namespace Zidavo::Client
