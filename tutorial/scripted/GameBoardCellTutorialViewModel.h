#pragma once
// A score cell of the tutorial on the new board: the legacy cell with the
// category's icon, and a score tip that the first tap opens (with the pending
// score) and the next tap closes; the tip's Submit plays the turn. Only one
// tip is open at a time.
//
//   cell.PlayDice();    // first tap: tip and pending score; second: both go
//   cell.Submit();      // the tip's Submit

#include "core/events/DomainEvents.h"
#include "engine/Value.h"
#include "gameplay/legacy/GameBoardCellViewModel.h"
#include "gameplay/views/ScoreCardViewModels.h"

namespace Zidavo::Client {

class TutorialNewGameboardViewModel;
class TutorialSubmitToolViewModel;

class GameBoardCellTutorialViewModel : public GameBoardCellViewModel {
    ENGINE_CLASS(GameBoardCellTutorialViewModel, GameBoardCellViewModel)
public:
    static void Describe(Engine::ClassBuilder<GameBoardCellTutorialViewModel>& c);

    // Scene setting: the tip opens above the cell (its arrow at the bottom) unless set.
    bool _showScoreTipAtTop = false;

    const Engine::Value& NewCellIcon() const { return _tutorialCellIcon; }
    bool IsOrvikStyle() const;
    bool IsTooltipVisible() const { return _isTooltipVisible; }
    void SetIsTooltipVisible(bool visible);
    bool ShowEmptyCell() const;
    ArrowLocation ScoreTipArrowLocation() const { return _scoreTipArrowLocation; }
    Engine::UI::RectTransform* ScoreTipTarget() const { return _scoreTipTargetTransform.Get(); }

    void PlayDice() override;
    void Submit();
    void CloseTooltip();
    void SetDevicePlayerScoreLocation(Engine::UI::RectTransform* targetTransform);
    void LoadIcons();

protected:
    void OnFirstFrame() override;

private:
    TutorialNewGameboardViewModel* Board() const;
    TutorialSubmitToolViewModel* Tip() const;

    Engine::Value _tutorialCellIcon;
    bool _isTooltipVisible = false;
    ArrowLocation _scoreTipArrowLocation = ArrowLocation::Bottom;
    Engine::Ref<Engine::UI::RectTransform> _scoreTipTargetTransform;
    Duvevoze::Client::Services::DomainEventSubscription _onToggle;
    Duvevoze::Client::Services::DomainEventSubscription _onUpperBonusTip;
};

}  // namespace Zidavo::Client
