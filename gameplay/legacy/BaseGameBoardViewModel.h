#pragma once
// The legacy board screen: unlike the new board, it carries the turn itself.
// It holds the shown game, the device player's five dice, the roll sequence,
// the chosen category with its pending score and a table of scorers, and it
// drives its score cells, its roll-and-play panel and the start of a
// submission. Derived boards (PvP, no-alternate-turns, tower, tournament,
// tutorial) replace the virtual operations; they write and send the turn and
// call EndSubmission with its outcome.
//
//   class MyBoard : public BaseGameBoardViewModel { void SubmitTurn() override; };
//   board.SetGame(game);     // turn reset, cached rolls looked up
//   board.Roll();            // dice from the player's dealt sequence

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/envelope/Error.h"
#include "records/game/RollCategory.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Duvevoze::Common {
struct InvitableFriendDto;
}

namespace Zidavo::Client::LocalDtos {
struct GameRollData;
}

namespace Zidavo::Client {

class GameBoardCellViewModel;
struct DieSkinHolder;
class RollPlayAnimationViewModel;

using RollCategory = Duvevoze::Zidavo::Common::RollCategory;

class BaseGameBoardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(BaseGameBoardViewModel, KivoGUI::ViewModel)
public:
    static constexpr int MaxTurns = 13;
    static constexpr int NumDice = 5;
    static constexpr const char* BonusRollCommodity = "BonusRoll";
    static void Describe(Engine::ClassBuilder<BaseGameBoardViewModel>& c);

    BaseGameBoardViewModel();

    // Scene settings.
    std::shared_ptr<const DieSkinHolder> _dieSkin;
    float _dieRollAnimationDuration = 0.2f;
    Engine::Ref<RollPlayAnimationViewModel> _rollPlayAnimationVM;
    Engine::Ref<RollPlayAnimationViewModel> _rollPlayAnimationVMTabletPortrait;

    // Structure and life cycle.
    virtual void OnLoaded();
    virtual void Show(bool ignoreOngoingTransition);
    virtual const std::shared_ptr<Game>& GetGame() const { return _game; }
    virtual void SetGame(std::shared_ptr<Game> game);
    virtual void OnGameSet() {}
    virtual bool DevicePlayerHasRolled() const;
    virtual bool IsGameOver() const { return _game && _game->IsGameOver(); }
    virtual void RaiseGameOverEvent();
    virtual void RefreshGameBoard(bool cellsOnly);
    // Pictures, frames and die skins of both players.
    virtual void LoadImages(bool isTutorial);
    // The back button and key: to the main menu unless a turn is being submitted.
    virtual void NavigateBack();

    // Rolling and holding.
    virtual void ToggleDieHeld(int index);
    virtual void HoldDie(int index, bool isHeld);
    virtual void RaiseHeldDiceChanged();
    virtual void SetValue(int index, int roll) { _currentValues.at(static_cast<size_t>(index)) = roll; }
    virtual bool IsSubmittingTurn() const { return _isSubmittingTurn; }
    virtual void SetIsSubmittingTurn(bool value);
    virtual bool IsBonusRoll() const { return _isBonusRoll; }
    virtual bool UsedTripleReplay() const;
    virtual bool IsTripleReplayTurn() const;
    virtual bool CanRoll() const;
    virtual bool OfferBuyBonusRolls() const { return IsBonusRoll() && _currentRollSequenceNumber < 3; }
    virtual bool CanSubmit() const;
    virtual bool IsFirstFiveOfKind() const;
    virtual bool IsPlayerTurn() const;
    virtual bool IsGamePlayable() const;

    // Header and players.
    virtual std::optional<std::string> PlayerName() const;
    virtual SpritePtr PlayerProfilePicture() const { return _playerProfilePicture; }
    virtual SpritePtr PlayerVanityFrame() const { return _playerVanityFrame; }
    virtual std::vector<std::string> YourTurnGames() const;
    virtual std::optional<std::string> LastTurnPlayed() const;

    // Scores.
    virtual int TotalPlayerScore() const;
    virtual int OpponentUpperSubtotal() const;
    virtual int OpponentUpperBonus() const;
    virtual int OpponentUpperTotal() const;
    virtual int OpponentLowerTotal() const;
    virtual int TotalOpponentScore() const;
    virtual int TurnsRemaining() const;
    virtual std::string TurnsRemainingText() const;
    virtual int PlayerUpperSubtotal() const;
    virtual int PlayerUpperBonus() const;
    virtual int PlayerUpperTotal() const;
    virtual int PlayerLowerTotal() const;

    // Panel.
    virtual std::string TripleReplayCost() const;
    virtual bool HasFreeTripleReplay() const;
    virtual std::string TripleReplayRollsRemaining() const;
    virtual std::string RollsRemaining() const;
    virtual bool ShowPlayButton() const;
    virtual bool UsedBonusRoll() const { return _usedTurnBonus; }
    virtual bool HaveBonusRolls() const;
    virtual void BuyMoreRolls();
    virtual void WatchVideo();
    virtual void OnSuccessfulTripleReplay(Ptr<Duvevoze::Zidavo::Common::GameGetResponse> gameResponse,
                                          std::shared_ptr<const Duvevoze::Common::Error> error);
    virtual void RaiseBonusRollUsedEvent(bool isFree);
    virtual void Roll();
    virtual void UpdateRollPlayAnimationState(bool useTransitions);
    virtual void RefreshAllProperties(bool cellsOnly);
    virtual void ClearAllScores();
    virtual void ClearAllOppScores();
    virtual int PlayDice(RollCategory category);
    virtual int ScoreTop(int number);
    virtual int ScoreThreeOfAKind();
    virtual int ScoreFourOfAKind();
    virtual int ScoreFiveOfAKind();
    virtual int ScoreFullHouse();
    virtual int ScoreSmallStraight();
    virtual int ScoreLargeStraight();
    virtual int ScoreChance();
    virtual std::string WatchVideoLabel() const;
    virtual void SubmitTurn() { ScoreTurn(false); }
    virtual void ScrollToScore(RollCategory scoreCategory);
    // A tap on a cell whose pending score is locked: only a guided board hears it.
    virtual void LockedCellClicked(RollCategory category) { (void)category; }

    // Non-virtual members of the header.
    std::optional<std::string> OpponentName() const;
    std::optional<std::string> OpponentNameWithPresence() const;
    SpritePtr OpponentProfilePicture() const { return _opponentProfilePicture; }
    void SetOpponentProfilePicture(SpritePtr sprite);
    SpritePtr OpponentVanityFrame() const { return _opponentVanityFrame; }
    SpritePtr PlayerLevelBadge() const;
    int UnreadMessageCount() const { return _unreadMessageCount; }
    void SetUnreadMessageCount(int count);
    bool HasOpponent() const;
    bool ShowForfeitButton() const { return _game && HasOpponent() && !IsGameOver(); }
    bool HasOtherGames() const;
    bool DoesGameBoardDisplayDoubleColumns() const;
    std::string GameBoardFontSizeState() const { return DoesGameBoardDisplayDoubleColumns() ? "Small" : "Medium"; }
    void ForfeitButton();
    void InfoButton();
    void ChatButton();
    // The games manager opens a game towards its chat: the chat comes 1 s later, over this board only.
    void OpenChat();
    void ShowChat() {}
    // The picture address of a player: the signed-in account's own, else the player's small one.
    static std::string PictureUrlFor(const PlayerDto& player);
    // A die skin's twelve sprites, when none is missing or a failed download's 8 x 8 placeholder.
    static std::shared_ptr<const DieSkinHolder> SkinFromSprites(const std::vector<SpritePtr>& sprites);
    // The opponent's equipped dice: a commodity id, never a path; the classic die otherwise.
    static std::string OpponentDiceKey(const PlayerDto& opponent);
    // Shows the opponent's last roll and the device player's dice without animation.
    Engine::Routine RollOpponentDiceDefferred();
    void LogGameInfo() const;
    void ForceDownloadGame();
    bool HasShownOpponentRolls() const { return _hasShownOpponentRolls; }
    const std::shared_ptr<const DieSkinHolder>& DieSkin() const { return _dieSkin; }
    const std::shared_ptr<const DieSkinHolder>& OpponentDieSkin() const { return _opponentDieSkin; }

    // Non-virtual members.
    void RollLogic(bool isTutorial);
    void ScoreTurn(bool isTutorial);
    void LoadGameRollData(Ptr<LocalDtos::GameRollData> data);
    // The derived board's answer to its submission: the flag drops and an
    // accepted turn (sent and confirmed online, or finished locally) drops the
    // cached turn in progress and raises PlayedTurnEvent; a refusal, failure,
    // decline or forfeit keeps the cached turn and raises none.
    void EndSubmission(bool accepted);
    // The panel state the board would choose now ("RollFull" ... "BuyPlay").
    std::string PanelState() const;
    bool HasScored() const { return _scoreType.has_value(); }
    std::optional<RollCategory> ScoreType() const { return _scoreType; }
    int Score() const { return _score; }
    bool HasGame() const { return _game != nullptr; }
    const Ptr<Duvevoze::Common::InvitableFriendDto>& InvitableFriend() const { return _invitableFriend; }
    void SetInvitableFriend(Ptr<Duvevoze::Common::InvitableFriendDto> invited) { _invitableFriend = std::move(invited); }
    // Active and the current view of the root view stack (no stack: active is enough).
    bool IsActiveAndOnTopOfViewStack() const;
    // An empty name is the game's change of all its properties; a single property is ignored.
    void HandleGamePropertyChanged(const std::string& propertyName);
    // Shows the device player's dice; the panel follows 0.2 s later.
    void UpdatePlayerDice();
    int PlayerLevel() const { return _playerLevel; }
    bool IsTournament() const { return _game && (_game->IsTournament() || _game->SitAndGoTierId.has_value()); }
    bool HasRaisedGameOver() const { return _hasRaisedGameOver; }
    void SetHasRaisedGameOver(bool value) { _hasRaisedGameOver = value; }
    bool IsIncentivizedVideoAvailable() const;
    bool ShowTripleReplayButton() const;
    bool ShowBonusRollButtons() const { return HaveBonusRolls() && !ShowTripleReplayButton(); }
    bool ShowNoRollsButtons() const { return !HaveBonusRolls() && !ShowTripleReplayButton(); }
    const std::vector<GameBoardCellViewModel*>& Cells();
    RollPlayAnimationViewModel* ActiveRollPlayAnimationViewModel() const;
    int RollSequence() const { return _currentRollSequenceNumber; }
    int NumDieUsed() const { return _numDieUsed; }
    const std::array<int, NumDice>& CurrentValues() const { return _currentValues; }
    const std::array<int, NumDice>& HeldDice() const { return _heldDice; }
    bool HasVuzezuvBonus() const { return _hasVuzezuvBonus; }
    bool DisableRollValidation() const { return _disableRollValidation; }
    void ClearDisableRollValidation() { _disableRollValidation = false; }
    bool IsWaitingForRollAnimation() const { return _waitingForPlayerRollAnim; }

    // Developer roll injections; they switch off the server's dice check, so
    // release builds refuse them (a warning, nothing changes).
    void MakeNextRollVuzezuv(int value = 4);
    void CustomizeNextRoll(const std::string& diceForNextTurn);

    void HandleSegueComplete() override;
    void OnWillTransitionIn() override;
    void OnWillTransitionOut() override;

protected:
    void OnFirstFrame() override;
    void OnDeactivated() override;
    void OnTeardown() override;

    Ptr<Duvevoze::Zidavo::Common::PlayerDto> DevicePlayer() const;
    Ptr<Duvevoze::Zidavo::Common::PlayerDto> Opponent() const;
    bool IsLocalGame() const { return _game && _game->IsLocalGame(); }
    bool InventoryLoaded() const;
    int OwnedQuantity(const std::string& commodityKey) const;
    void ResetTurn();
    void CacheTurnInProgress();
    void AnnounceRoll(bool skipAnimation);
    // Writes the chosen cell's turn into the device player's state and the
    // game: the flags, turn count and timestamp, the cell, the accepted flag,
    // the last move's date, the total, the rolls and the current dice.
    void WriteDevicePlayerTurn(PlayerDto& me);

    std::shared_ptr<Game> _game;
    std::string _universalGameID;
    std::string _previousGameID;
    int _currentRollSequenceNumber = -1;
    std::array<int, NumDice> _heldDice{};
    std::array<int, NumDice> _currentValues{};
    std::array<bool, NumDice> _heldCountedDice{};
    std::optional<RollCategory> _scoreType;
    int _score = 0;
    bool _usedBonusRoll = false;
    std::map<RollCategory, std::function<int()>> _categoryJudges;
    int _numDieUsed = 0;
    bool _isSubmittingTurn = false;
    bool _isBonusRoll = false;
    bool _usedTurnBonus = false;
    bool _hasVuzezuvBonus = false;
    bool _isUsingTripleReplay = false;
    bool _loadedCachedRolls = false;
    bool _transitionSegueComplete = false;
    bool _waitingForPlayerRollAnim = false;
    bool _hasRefreshedFromTripleReplay = false;
    bool _hasRaisedGameOver = false;
    bool _disableRollValidation = false;
    bool _isTransitioningOut = false;
    bool _showPlayerDice = true;
    int _playerLevel = 1;
    std::shared_ptr<const DieSkinHolder> _opponentDieSkin;
    SpritePtr _playerProfilePicture;
    SpritePtr _playerVanityFrame;
    SpritePtr _opponentProfilePicture;
    SpritePtr _opponentVanityFrame;
    bool _hasLoadedOpponentDieSkin = false;
    bool _hasLoadedPlayerDieSkin = false;
    bool _waitingForOpponentRollAnim = false;
    bool _hasShownOpponentRolls = false;
    int _unreadMessageCount = 0;
    Ptr<Duvevoze::Common::InvitableFriendDto> _invitableFriend;
    Engine::Ref<GameBoardCellViewModel> _scoredCell;
    std::optional<RollCategory> _submittedCategory;
    // The submission in flight drops the cached turn in progress once it is
    // accepted (a tutorial turn has none of its own).
    bool _dropCachedTurnWhenAccepted = false;

private:
    // A player's picture through the pictures port; the delivered ones are given back when let go.
    void LoadPicture(const PlayerDto& player, bool opponent);
    void ReleaseDeliveredPictures();
    SpritePtr _playerDeliveredPicture;
    SpritePtr _opponentDeliveredPicture;
    Engine::Routine WaitForPlayerRollAnim();
    Engine::Routine DelayForSubmitTurnEffect(float delay, Engine::Ref<GameBoardCellViewModel> cell);
    Engine::Routine AnnounceGameOverLater();
    Engine::Routine UpdatePanelLater();
    void FollowBusEvents();
    Engine::Subscription _onGameProperty;
    std::vector<GameBoardCellViewModel*> _cells;
    uint64_t _assignment = 0;
};

// The legacy scorers over five dice, without the board (the table the board
// builds calls them); a five of a kind gets no joker score.
int LegacyScore(RollCategory category, const std::array<int, 5>& dice);

}  // namespace Zidavo::Client
