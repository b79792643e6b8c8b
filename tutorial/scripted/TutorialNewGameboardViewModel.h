#pragma once
// The scripted tutorial when the new board is in use: the legacy tutorial
// board's game, flow, locks, arrows, messages and delays, presented to the new
// board's views (roll state, subheader, upper-bonus progress, last moves),
// dimming the score card through the shared highlighter, asking before it
// skips and announcing the upper bonus once per player. Its flow runs the new
// board's script.
//
//   board.RollState();          // "RollFull" before the first roll, "RollPlay", "BonusRoll", "PlayFull"
//   board.TrySkip();            // the skip alert; its Yes skips

#include <string>

#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/rules/IRulesService.h"
#include "tutorial/scripted/TutorialGameboardViewModel.h"

namespace Zidavo::Client {

enum class SubheaderStateType { Default = 0, BonusRollInventory = 1, OpponentTurn = 2 };

class TutorialNewGameboardViewModel : public TutorialGameboardViewModel {
    ENGINE_CLASS(TutorialNewGameboardViewModel, TutorialGameboardViewModel)
public:
    static void Describe(Engine::ClassBuilder<TutorialNewGameboardViewModel>& c);

    TutorialNewGameboardViewModel();

    // The upper section's target of the board's rules (63).
    int UpperScoreNeededForBonus() const { return _rulesService->UpperScoreNeededForBonus(); }

    void Show(bool ignoreOngoingTransition) override;
    std::unique_ptr<TutorialFlow> CreateTutorialFlow() override;

    const std::string& RollState() const { return _rollState; }
    void UpdateRollPlayAnimationState(bool useTransitions) override;
    SubheaderStateType SubheaderState() const;
    // The palette's colour of the subheader; white without a palette.
    Engine::Color SubheaderBackgroundColor() const;
    bool DevicePlayerHasAttainedBonus() const { return PlayerUpperBonus() > 0; }
    bool OpponentHasAttainedBonus() const { return OpponentUpperBonus() > 0; }
    double UpperBonusProgress() const;
    std::optional<std::string> UpperBonusProgressText() const;
    double OpponentUpperBonusProgress() const override;
    std::string OpponentUpperBonusProgressText() const override;
    std::string BonusRollCost() const;
    // The player's bonus rolls with their inline picture ("3" and the sprite).
    std::string BonusRollInventory() const;
    std::string GetMoreLabel() const;
    // The "IsPlayerTurn" of the nearest parent that has one; false without.
    bool GameboardIsPlayerTurn();
    std::optional<std::string> LastTurnPlayed() const override;
    std::optional<std::string> LastOpponentTurnPlayed() const;
    bool IsCellPlayed(RollCategory category) const;
    bool IsScoreTipDisplayed() const { return _isScoreTipDisplayed; }
    void SetIsScoreTipDisplayed(bool displayed);
    void SetCurrentRollSequenceNumber(int n) override;
    void UpdateRollState();
    void LogRollState() const;

    void Roll() override;
    void SubmitTurn() override;
    void TrySkip() override;
    void Skip() override;
    void SetOpponentLastRoll(Ptr<LastRollDto> lastRoll) override;
    void Dismiss();
    void OpenUpperBonusTip();
    void OnInventoryTapped();
    // Closes the score tip of every cell (their pending scores go with it).
    void CloseAllTooltips();

    Engine::UI::RectTransform* GetLayoutRectOfScoreCell(RollCategory category) override;
    void HighlightRollCategory(RollCategory category) override;
    void SetUpperShadeRollCategory(RollCategory category) override;
    void SetLowerShadeRollCategory(RollCategory category) override;
    void ShadeEntireBoard() override;
    void ClearShades() override;

protected:
    void OnFirstFrame() override;

private:
    void CheckLeftSectionBonus();
    void CheckOpponentLeftSectionBonus();
    void SetRollState(std::string state, bool useTransitions);
    void SetShadeAreaActive(bool active);

    // The rules behind the upper-bonus numbers. The views read the progress
    // as the board is shown, before its start step: the rules are there from
    // the start, and the start step takes a fresh set.
    // [dc:tutorial-new-board-rules-before-start]
    std::shared_ptr<const IRulesService> _rulesService;
    std::string _rollState;
    bool _isScoreTipDisplayed = false;
    bool _isUpperShadeSet = false;
    bool _isLowerShadeSet = false;
    bool _devicePlayerBonusAnimationPlayed = false;
    bool _opponentBonusAnimationPlayed = false;
    std::vector<Duvevoze::Client::Services::DomainEventSubscription> _subscriptions;
};

}  // namespace Zidavo::Client
