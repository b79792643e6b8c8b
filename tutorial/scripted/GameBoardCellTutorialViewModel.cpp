/*
 * Keeps three things in step for a score cell: the tap, the shared score tip and the board's
 * pending scores. Taps, submitting and closing go through SetIsTooltipVisible, which records the
 * flag and then shows or hides the tip. The way back is an event subscribed in OnFirstFrame, so a
 * tip hidden from elsewhere also clears the flag. Board and tip are looked up at each use, and a
 * missing one is skipped.
 */
#include "tutorial/scripted/GameBoardCellTutorialViewModel.h"

#include "content/images/StaticImages.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"
#include "tutorial/scripted/TutorialSubmitToolViewModel.h"
#include "vanity/themes/ThemesDatabase.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;

}  // namespace

// IsTooltipVisible is the one property given a setter, so a view that writes it opens or closes
// the tip as well.
void GameBoardCellTutorialViewModel::Describe(Engine::ClassBuilder<GameBoardCellTutorialViewModel>& c)
{
    using V = GameBoardCellTutorialViewModel;
    c.Property("NewCellIcon", [](const V& v) { return v.NewCellIcon(); })
        .Property("IsOrvikStyle", &V::IsOrvikStyle)
        .Property("IsTooltipVisible", &V::IsTooltipVisible, &V::SetIsTooltipVisible)
        .Property("ShowEmptyCell", &V::ShowEmptyCell)
        .Method("Submit", [](V& v) { v.Submit(); })
        .Method("CloseTooltip", [](V& v) { v.CloseTooltip(); });
}

void GameBoardCellTutorialViewModel::OnFirstFrame()
{
    GameBoardCellViewModel::OnFirstFrame();
    LoadIcons();
    // The scene setting is read once here; changing _showScoreTipAtTop later does not move the
    // arrow.
    _scoreTipArrowLocation = _showScoreTipAtTop ? ArrowLocation::Top : ArrowLocation::Bottom;
    const Engine::Ref<GameBoardCellTutorialViewModel> self(this);
    _onToggle = DomainEvents::Subscribe<GameboardEvents::ToggleSubmitToolEvent>([self](const auto& e) {
        if (!self || e.shouldDisplay) return;
        // The tool has hidden itself: the cell's flag follows, or the next tap
        // on this cell would only "close" a tip nobody sees. [dc:tutorial-cell-tip-follows-tool]
        self->_isTooltipVisible = false;
        // The event names no cell, so each subscribed cell handles each hide. The flag is cleared
        // before this test so that an inactive cell forgets its tip too, while the board's scores
        // are left to active cells.
        if (!self->IsActiveAndEnabled()) return;
        if (TutorialNewGameboardViewModel* board = self->Board()) board->ClearAllScores();
    });
    // The tutorial's upper bonus tip replaces an open score tip, and the pending scores go with
    // it.
    _onUpperBonusTip = DomainEvents::Subscribe<GameboardEvents::OpenUpperBonusTipEvent>([self](const auto& e) {
        if (self && e.IsTutorial) self->CloseTooltip();
    });
}

TutorialNewGameboardViewModel* GameBoardCellTutorialViewModel::Board() const
{
    return GetComponentInParent<TutorialNewGameboardViewModel>();
}

TutorialSubmitToolViewModel* GameBoardCellTutorialViewModel::Tip() const { return FindService<TutorialSubmitToolViewModel>(); }

bool GameBoardCellTutorialViewModel::IsOrvikStyle() const
{
    return ThemesDatabase::CurrentTheme() == ThemesDatabase::Themes::Orvik;
}

void GameBoardCellTutorialViewModel::SetIsTooltipVisible(bool visible)
{
    // The flag changes even when no tip is found, so the open and close taps in PlayDice still
    // alternate.
    _isTooltipVisible = visible;
    TutorialSubmitToolViewModel* tip = Tip();
    if (!tip) return;
    // The target is the one last stored by SetDevicePlayerScoreLocation, so that call has to come
    // before the tip opens.
    if (visible) tip->ShowScoreTip(GetRollCategory(), _scoreTipTargetTransform.Get(), _scoreTipArrowLocation);
    else tip->Hide();
}

bool GameBoardCellTutorialViewModel::ShowEmptyCell() const { return !HasPendingScore() && !IsScoreLocked(); }

void GameBoardCellTutorialViewModel::PlayDice()
{
    // A locked pending score skips the tip handling and goes straight to the base class.
    // Otherwise, with the flag false, the first tap clears scores, closes other tips, opens this
    // one and calls the base; the second finds the flag true, clears, closes and returns without
    // the base call, so no score is set again.
    if (!IsPendingScoreLocked()) {
        TutorialNewGameboardViewModel* board = Board();
        if (board) board->ClearAllScores();
        if (_isTooltipVisible) {
            // The second tap on an open tip only closes it.
            SetIsTooltipVisible(false);
            return;
        }
        // Closing comes before opening because the cells share one tip; the other order would
        // close the one just opened.
        if (board) board->CloseAllTooltips();
        SetIsTooltipVisible(true);
    }
    // The base call comes last, since ClearAllScores would wipe a pending score set before it.
    GameBoardCellViewModel::PlayDice();
}

void GameBoardCellTutorialViewModel::Submit()
{
    SetIsTooltipVisible(false);
    TutorialNewGameboardViewModel* board = Board();
    // A turn goes out only after a roll and while none is being submitted, so a repeated tap just
    // hides the tip.
    if (board && board->DevicePlayerHasRolled() && !board->IsSubmittingTurn()) board->SubmitTurn();
}

void GameBoardCellTutorialViewModel::CloseTooltip()
{
    SetIsTooltipVisible(false);
    if (TutorialNewGameboardViewModel* board = Board()) board->ClearAllScores();
}

void GameBoardCellTutorialViewModel::SetDevicePlayerScoreLocation(Engine::UI::RectTransform* targetTransform)
{
    _scoreTipTargetTransform = Engine::Ref<Engine::UI::RectTransform>(targetTransform);
}

void GameBoardCellTutorialViewModel::LoadIcons()
{
    const StaticImages* images = FindService<StaticImages>();
    // Emptied first, so a category without an icon, or missing images, gives an empty value and
    // not the previous icon.
    _tutorialCellIcon = {};
    if (images) {
        using C = RollCategory;
        switch (GetRollCategory()) {
        case C::Ones: _tutorialCellIcon = images->OnesCellIcon(); break;
        case C::Twos: _tutorialCellIcon = images->TwosCellIcon(); break;
        case C::Threes: _tutorialCellIcon = images->ThreesCellIcon(); break;
        case C::Fours: _tutorialCellIcon = images->FoursCellIcon(); break;
        case C::Fives: _tutorialCellIcon = images->FivesCellIcon(); break;
        case C::Sixes: _tutorialCellIcon = images->SixesCellIcon(); break;
        case C::ThreeOfAKind: _tutorialCellIcon = images->ThreeOfAKindCellIcon(); break;
        case C::FourOfAKind: _tutorialCellIcon = images->FourOfAKindCellIcon(); break;
        case C::FullHouse: _tutorialCellIcon = images->FullHouseCellIcon(); break;
        case C::SmallStraight: _tutorialCellIcon = images->SmallStraightCellIcon(); break;
        case C::LargeStraight: _tutorialCellIcon = images->LargeStraightCellIcon(); break;
        case C::Vuzezuv: _tutorialCellIcon = images->VuzezuvCellIcon(); break;
        case C::Chance: _tutorialCellIcon = images->ChanceCellIcon(); break;
        default: break;
        }
    }
    RaisePropertyChanged("NewCellIcon", _tutorialCellIcon);
}

}  // namespace Zidavo::Client
