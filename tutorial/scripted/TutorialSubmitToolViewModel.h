#pragma once
// The score tip of the tutorial on the new board: the tapped box's name, what
// it scores and a Submit that plays the turn there. One per board scene,
// registered as a service; the tutorial score cells open and close it.
//
//   tip.ShowScoreTip(RollCategory::Sixes, cellRect, ArrowLocation::Bottom);   // above the cell
//   tip.SubmitTurn();                                                          // plays, then every tip closes

#include <string>

#include "core/events/DomainEvents.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/views/ScoreCardViewModels.h"
#include "records/game/RollCategory.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TutorialNewGameboardViewModel;

class TutorialSubmitToolViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TutorialSubmitToolViewModel, KivoGUI::ViewModel)
public:
    using RollCategory = Duvevoze::Zidavo::Common::RollCategory;
    static void Describe(Engine::ClassBuilder<TutorialSubmitToolViewModel>& c);

    // Scene setting: while set the tip shows no message; opening a tip clears it.
    bool _forceHideMessage = false;

    void ShowScoreTip(RollCategory category, Engine::UI::RectTransform* target, ArrowLocation arrowLocation);
    void DisplayTip(Engine::UI::RectTransform* target, ArrowLocation arrowLocation);
    void Hide();
    void SubmitTurn();

    ArrowLocation ArrowPosition = ArrowLocation::Top;
    std::string Category, Description, Score;
    bool EnableSubmit = false;
    bool ShowDetails = false;
    bool ShowScore = false;
    bool ShowTip = false;
    bool ShowSubmit = false;
    RollCategory TippedCategory = RollCategory::Ones;
    bool ShowTopArrow() const { return ArrowPosition == ArrowLocation::Top; }
    bool ShowBottomArrow() const { return ArrowPosition == ArrowLocation::Bottom; }
    std::string MessageText() const;
    bool ShowMessage() const { return !MessageText().empty(); }

protected:
    void OnCreated() override;
    void OnTeardown() override;

private:
    TutorialNewGameboardViewModel* Board() const;

    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onToggle;
};

}  // namespace Zidavo::Client
