/*
 * Fills a tip for one score box, opens it, and closes it through a shared toggle event. Opening
 * runs from ShowScoreTip, which reads the parent board and the localized texts, into DisplayTip,
 * which announces the place and then refreshes the view. SubmitTurn does not call Hide itself: it
 * raises the toggle, and the subscription made in OnCreated answers with Hide, so that
 * subscription must be alive for the tip to close. The message is worked out on each read from
 * ShowSubmit and the board's current state.
 */
#include "tutorial/scripted/TutorialSubmitToolViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "gameplay/board/GameboardEvents.h"
#include "gameplay/rules/RollCategoryLocalizedNames.h"
#include "gameplay/support/LocalizedText.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "tutorial/scripted/TutorialNewGameboardViewModel.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

void RaiseToggle(bool shouldDisplay)
{
    GameboardEvents::ToggleSubmitToolEvent toggle;
    toggle.shouldDisplay = shouldDisplay;
    DomainEvents::Raise(toggle);
}

}  // namespace

void TutorialSubmitToolViewModel::Describe(Engine::ClassBuilder<TutorialSubmitToolViewModel>& c)
{
    using V = TutorialSubmitToolViewModel;
    c.Property("ArrowPosition", [](const V& v) { return static_cast<int>(v.ArrowPosition); })
        .Property("Category", [](const V& v) { return v.Category; })
        .Property("Description", [](const V& v) { return v.Description; })
        .Property("Score", [](const V& v) { return v.Score; })
        .Property("EnableSubmit", [](const V& v) { return v.EnableSubmit; })
        .Property("ShowDetails", [](const V& v) { return v.ShowDetails; })
        .Property("ShowScore", [](const V& v) { return v.ShowScore; })
        .Property("ShowTip", [](const V& v) { return v.ShowTip; })
        .Property("ShowSubmit", [](const V& v) { return v.ShowSubmit; })
        .Property("ShowTopArrow", &V::ShowTopArrow)
        .Property("ShowBottomArrow", &V::ShowBottomArrow)
        .Property("MessageText", &V::MessageText)
        .Property("ShowMessage", &V::ShowMessage)
        .Method("SubmitTurn", [](V& v) { v.SubmitTurn(); })
        .Method("Hide", [](V& v) { v.Hide(); });
}

void TutorialSubmitToolViewModel::OnCreated()
{
    KivoGUI::ViewModel::OnCreated();
    // The first instance takes the service slot, and _registered records that, so the teardown of
    // a second instance leaves the slot alone.
    if (!CommonServiceFactory::ServiceExists<TutorialSubmitToolViewModel>()) {
        CommonServiceFactory::Register<TutorialSubmitToolViewModel>(*this);
        _registered = true;
    }
    const Engine::Ref<TutorialSubmitToolViewModel> self(this);
    // Opening events are passed over, because DisplayTip raises one itself while it opens this
    // very tip.
    _onToggle = DomainEvents::Subscribe<GameboardEvents::ToggleSubmitToolEvent>([self](const auto& e) {
        if (self && !e.shouldDisplay) self->Hide();
    });
}

void TutorialSubmitToolViewModel::OnTeardown()
{
    if (_registered) CommonServiceFactory::Unregister<TutorialSubmitToolViewModel>(*this);
    _registered = false;
    KivoGUI::ViewModel::OnTeardown();
}

TutorialNewGameboardViewModel* TutorialSubmitToolViewModel::Board() const
{
    return GetComponentInParent<TutorialNewGameboardViewModel>();
}

// The fields are filled before DisplayTip, because its last step is the one notification that
// carries them all to the view.
void TutorialSubmitToolViewModel::ShowScoreTip(RollCategory category, Engine::UI::RectTransform* target, ArrowLocation arrowLocation)
{
    const TutorialNewGameboardViewModel* board = Board();
    _forceHideMessage = false;
    TippedCategory = category;
    // Without a parent board the two flags part: Submit is shown but stays disabled. With one, a
    // played box hides Submit, and a turn without a roll disables it.
    ShowSubmit = !board || !board->IsCellPlayed(category);
    EnableSubmit = board && board->DevicePlayerHasRolled();
    ShowDetails = true;
    Category = RollCategoryLocalizedNames::GetLocalizedName(category);
    Description = RollCategoryLocalizedNames::GetLocalizedTooltipDescription(category);
    Score = RollCategoryLocalizedNames::GetLocalizedTooltipScore(category);
    ShowScore = true;
    DisplayTip(target, arrowLocation);
}

void TutorialSubmitToolViewModel::DisplayTip(Engine::UI::RectTransform* target, ArrowLocation arrowLocation)
{
    ArrowPosition = arrowLocation;
    // A cell without a target still opens its tip, only without a place.
    if (target) {
        // The point lies half the target's height from its position: for y 100 and height 40 it is
        // 120 with a bottom arrow, where the tip sits above, and 80 otherwise.
        const Engine::Vec2 position = target->GetGameObject().GetTransform().Position();
        const float half = 0.5f * target->Size().y;
        GameboardEvents::ScoreTipsDisplayedEvent displayed;
        displayed.DisplayAboveTarget = arrowLocation == ArrowLocation::Bottom;
        displayed.TargetPosition = {position.x, arrowLocation == ArrowLocation::Bottom ? position.y + half : position.y - half, 0.0f};
        displayed.IsSoloGameMode = false;
        DomainEvents::Raise(displayed);
    }
    RaiseToggle(true);
    ShowTip = true;
    // The arrow and message values are computed by functions and get no notification of their own,
    // so everything is refreshed at once.
    RaiseAllPropertiesChanged();
}

void TutorialSubmitToolViewModel::Hide()
{
    ShowTip = false;
    RaisePropertyChanged("ShowTip", false);
}

void TutorialSubmitToolViewModel::SubmitTurn()
{
    if (TutorialNewGameboardViewModel* board = Board()) board->SubmitTurn();
    RaiseToggle(false);
}

// The first match wins: forced hiding, a played box, the opponent's turn, then a roll already
// made. With no board the last two checks are passed over and the text asks for a roll. An empty
// result also turns ShowMessage off.
std::string TutorialSubmitToolViewModel::MessageText() const
{
    if (_forceHideMessage) return {};
    if (!ShowSubmit)
        return GetLocalizedString("ScoreTipsCombinationCommitted", "*Combination committed!",
                                  "Text displayed on the score tips when the combination has already been chosen");
    const TutorialNewGameboardViewModel* board = Board();
    if (board && !board->IsPlayerTurn())
        return GetLocalizedString("ScoreTipsOpponentTurn", "*Opponent's turn",
                                  "Text displayed on the score tips when it's the opponent's turn");
    if (board && board->DevicePlayerHasRolled()) return {};
    return GetLocalizedString("ScoreTipsRollFirst", "*Roll your dice first",
                              "Text displayed on the score tips when dice haven't been rolled yet");
}

}  // namespace Zidavo::Client
