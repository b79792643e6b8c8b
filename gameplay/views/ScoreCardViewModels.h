/*
 * Declares the bindable state of the score card. Each cell combines the local player's pending or
 * locked score with the opponent's score for one category, while the header and the bonus gauge
 * show totals for both sides. All three derive from CommonGameboardViewModel and override OnLoaded
 * and OnGameboardRefreshed. A cell also keeps the transforms of its two score texts, which arrive
 * from child objects on their first frame and give the score tip a place to open.
 */
#pragma once
// The score area of the new board: one cell per category, the score header
// with both totals, and the upper-section bonus gauge.

#include <string>

#include "engine/ui/RectTransform.h"
#include "gameplay/board/AvatarData.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/views/CommonGameboardViewModel.h"

namespace Zidavo::Client {

class GameboardSubmitToolViewModel;

// Names the side of the balloon that carries the arrow, not the side of the cell it opens on.
// Bottom therefore means that the balloon stands above its target:
// GameboardSubmitToolViewModel::DisplayTip sets DisplayAboveTarget exactly when this is Bottom.
enum class ArrowLocation : int32_t { Top = 0, Bottom = 1 };

class GameboardCellViewModel_New : public CommonGameboardViewModel {
    ENGINE_CLASS(GameboardCellViewModel_New, CommonGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameboardCellViewModel_New>& c);

    // Scene settings.
    RollCategory _rollCategory = RollCategory::Ones;
    bool _showScoreTipAtTop = false;

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;

    SpritePtr CellIcon() const { return _cellIcon; }
    std::string CellTitle() const;
    RollCategory GetRollCategory() const { return _rollCategory; }
    // True for the enum values 0 to 5 and false from 6 on, so the answer depends on the order of
    // RollCategory. Inserting or moving an entry there changes which cells count.
    bool IsLowerCategory() const { return static_cast<int>(_rollCategory) < 6; }
    int PendingScore() const;
    bool HasPendingScore() const;
    bool IsScoreLocked() const;
    // A cell is empty only when it has neither a pending nor a locked score, so a score still
    // waiting to be submitted already makes it non-empty.
    bool IsScoreEmpty() const { return !HasPendingScore() && !IsScoreLocked(); }
    int DevicePlayerScore() const;
    bool HasVuzezuvBonus() const;
    bool HasOpponent() const;
    bool HasOpponentScore() const;
    int OpponentPlayerScore() const;
    bool OpponentHasVuzezuvBonus() const;
    bool IsPlayerTurn() const;
    AvatarData AvatarInfo() const;
    bool ShowOpponentAvatar() const;
    bool ShowDMSAvatar() const;
    bool ShowVuzezuvLogo() const;

    void OnScoreCellClick();
    // Reached by its name in a message sent up from ScoreTipTargetLocationSetter on the score
    // text, so renaming it means changing the string there too. The opponent's counterpart below
    // works the same way.
    void SetDevicePlayerScoreLocation(Engine::UI::RectTransform* rectangle);
    void SetOpponentScoreLocation(Engine::UI::RectTransform* rectangle);
    // Null until a score text has reported its transform. DisplayTip accepts null and then opens
    // the tip without placing it.
    Engine::UI::RectTransform* DevicePlayerScoreTarget() const { return _devicePlayerScoreTargetTransform.Get(); }
    ArrowLocation ScoreTipArrowLocation() const { return _scoreTipArrowLocation; }
    void ClearPendingScores();
    void LoadIcons();

protected:
    void OnFirstFrame() override;

private:
    void NotifyPendingScores();
    void NotifyOpponentAvatar();
    bool OpponentLastRollIsHere() const;

    ArrowLocation _scoreTipArrowLocation = ArrowLocation::Bottom;
    SpritePtr _cellIcon;
    Engine::Ref<Engine::UI::RectTransform> _devicePlayerScoreTargetTransform;
    Engine::Ref<Engine::UI::RectTransform> _opponentScoreTargetTransform;
};

class GameboardScoresViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(GameboardScoresViewModel, CommonGameboardViewModel)
public:
    static constexpr const char* PvpWageringScoreboardColour = "BVThemeNewGameboardPvpWageringScore";
    static void Describe(Engine::ClassBuilder<GameboardScoresViewModel>& c);

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;

    int PlayerScore() const;
    std::string OpponentScore() const;
    int OpponentScoreValue() const;
    bool IsSoloGameMode() const;
    bool IsPVP() const;
    bool IsDMS() const;
    std::string DevicePlayerName() const;
    std::string OpponentName() const;
    // The picture of a solo game's opponent; none in other games.
    SpritePtr SoloGameOpponentImage() const;
    std::string PlayerScoreColor() const;
    std::string OpponentScoreColor() const;
    AvatarData PlayerData() const;
    AvatarData OpponentData() const;
    int UnreadMessages() const;
    bool ShowChat() const;
    // The statistics page from the header: the players' page (not in local
    // games), and the rivals' section of a two-player game.
    void OpenPlayerStats();
    void OpenRivalStats();
};

class BonusSectionViewModel : public CommonGameboardViewModel {
    ENGINE_CLASS(BonusSectionViewModel, CommonGameboardViewModel)
public:
    static constexpr const char* OverSymbol = "/";
    static void Describe(Engine::ClassBuilder<BonusSectionViewModel>& c);

    void OnLoaded() override;
    void OnGameboardRefreshed(GameDataUpdateContext updateContext) override;

    int UpperSectionMaxValue() const;
    int DevicePlayerUpperSectionScore() const;
    int OpponentPlayerUpperSectionScore() const;
    // Reaching the maximum exactly is enough: if UpperSectionMaxValue() gives 63, a total of 63
    // counts and 62 does not. ScoringValues::UpperCellBonusThreshold must be exceeded instead, so
    // the two numbers are not interchangeable.
    bool DevicePlayerHasAttainedBonus() const { return DevicePlayerUpperSectionScore() >= UpperSectionMaxValue(); }
    bool OpponentHasAttainedBonus() const { return OpponentPlayerUpperSectionScore() >= UpperSectionMaxValue(); }
    float DevicePlayerRadialFillRatio() const;
    float OpponentRadialFillRatio() const;
    std::string DevicePlayerBonus() const;
    std::string OpponentBonus() const;
    bool HasOpponent() const;
    void ShowTips();

    // Raises BonusAttainedEvent for a side that has just reached the bonus.
    void CheckBonus();

private:
    int UpperSectionScore(const PlayerDto* player) const;
    void ResetFlags();
    bool _devicePlayerBonusAnimationPlayed = false;
    bool _opponentBonusAnimationPlayed = false;
};

}  // namespace Zidavo::Client
