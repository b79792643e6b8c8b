#pragma once
// Widgets of the normal boards as the tutorial boards use them:
// - TutorialPlayerRollsViewModel, the popup with a player's dice, which the
//   tutorial holds on screen while its header shows ("SetForceDisplayPopupEnabled"
//   from the board) and lets go with TransitionPopupOut or a deferred hide;
// - TutorialThemingViewModel, the score card's fixed backgrounds;
// - TutorialUpperBonusTipViewModel, the upper-bonus tip with the numbers of
//   its own rules, since no game board model exists in the tutorial.
#include <memory>

#include "engine/Routine.h"
#include "gameplay/legacy/PlayerRollsViewModel.h"
#include "gameplay/rules/IRulesService.h"
#include "gameplay/views/UpperBonusTips.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class TutorialPlayerRollsViewModel : public PlayerRollsViewModel {
    ENGINE_CLASS(TutorialPlayerRollsViewModel, PlayerRollsViewModel)
public:
    static void Describe(Engine::ClassBuilder<TutorialPlayerRollsViewModel>& c);

    float _delayToHideSeconds = 4.0f;  // scene setting

    bool ForcePopupEnabled() const { return _forceEnabled; }
    // True brings an inactive popup in; either value is announced.
    void SetForcePopupEnabled(bool value);
    void SetForceDisplayPopupEnabled() { SetForcePopupEnabled(true); }
    void SetForceDisplayPopupDisabled() { SetForcePopupEnabled(false); }
    void SetForceDisplayPopup(bool enabled) { SetForcePopupEnabled(enabled); }

    bool DisplayTutorialMessage() const { return _displayTutorialMessage; }
    void SetDisplayTutorialMessage(bool enabled);
    void SetDisplayTutorialMessageEnabled() { SetDisplayTutorialMessage(true); }
    void SetDisplayTutorialMessageDisabled() { SetDisplayTutorialMessage(false); }

    bool DisplayRollPopup() const { return _displayRollPopup; }
    void SetDisplayRollPopup(bool enabled);
    void SetDisplayRollPopupEnabled() { SetDisplayRollPopup(true); }
    void SetDisplayRollPopupDisabled() { SetDisplayRollPopup(false); }

    // Releases a forced popup and takes it off screen; nothing when not forced.
    void TransitionPopupOut();
    // After _delayToHideSeconds the popup goes unless it is forced by then.
    void TransitionOutDeferredIfNotForced();

private:
    Engine::Routine HideDeferred();
    bool _forceEnabled = false;
    bool _displayTutorialMessage = false;
    bool _displayRollPopup = false;
    Engine::RoutineHandle _deferredHide;
};

class TutorialThemingViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TutorialThemingViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TutorialThemingViewModel>& c);
    virtual bool ShowScoreCellBackground() const { return true; }
    virtual bool ShowPlayerScoreCellBackground() const { return false; }
    virtual bool ShowOpponentScoreCellBackground() const { return true; }
    virtual bool ShowBonusCellBackground() const { return true; }
    virtual bool ShowPlayerBonusCellBackground() const { return true; }
    virtual bool ShowOpponentBonusCellBackground() const { return true; }

protected:
    void OnActivated() override;
};

class TutorialUpperBonusTipViewModel : public UpperBonusTipViewModel {
    ENGINE_CLASS(TutorialUpperBonusTipViewModel, UpperBonusTipViewModel)
public:
    TutorialUpperBonusTipViewModel();
    void OnLoaded() override;
    int UpperScoreNeededForBonus() const override { return _rulesService->UpperScoreNeededForBonus(); }
    int UpperScoreBonus() const override { return _rulesService->UpperScoreBonus(); }

private:
    // The numbers are asked for before the scene's load too (a view binding
    // them as the tip wakes): the rules are there from the start, and the load
    // step takes a fresh set. [dc:tutorial-bonus-tip-rules-before-load]
    std::shared_ptr<const IRulesService> _rulesService;
};

}  // namespace Zidavo::Client
