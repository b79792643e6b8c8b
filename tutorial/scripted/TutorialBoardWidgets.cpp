/*
 * Holds a player's dice popup on screen while a force flag is set, and hides it at once or after a
 * delay. That flag links the paths: TransitionPopupOut clears it before hiding, and the deferred
 * hide reads it when its wait ends. The setters store a value first and announce it afterwards.
 * The other two classes serve bindings: one announces its fixed flags on activation, the other
 * answers bonus numbers from a rules service of its own.
 */
#include "tutorial/scripted/TutorialBoardWidgets.h"

#include "gameplay/rules/DefaultRulesService.h"

namespace Zidavo::Client {

void TutorialPlayerRollsViewModel::Describe(Engine::ClassBuilder<TutorialPlayerRollsViewModel>& c)
{
    using V = TutorialPlayerRollsViewModel;
    // The property names must match the strings the setters pass to RaisePropertyChanged, or a
    // bound view would miss the change.
    c.Property("ForcePopupEnabled", &V::ForcePopupEnabled, &V::SetForcePopupEnabled)
        .Property("DisplayTutorialMessage", &V::DisplayTutorialMessage, &V::SetDisplayTutorialMessage)
        .Property("DisplayRollPopup", &V::DisplayRollPopup, &V::SetDisplayRollPopup)
        .Method("SetForceDisplayPopupEnabled", &V::SetForceDisplayPopupEnabled)
        .Method("SetForceDisplayPopupDisabled", &V::SetForceDisplayPopupDisabled)
        .Method("SetForceDisplayPopup", &V::SetForceDisplayPopup)
        .Method("SetDisplayTutorialMessageEnabled", &V::SetDisplayTutorialMessageEnabled)
        .Method("SetDisplayTutorialMessageDisabled", &V::SetDisplayTutorialMessageDisabled)
        .Method("SetDisplayRollPopupEnabled", &V::SetDisplayRollPopupEnabled)
        .Method("SetDisplayRollPopupDisabled", &V::SetDisplayRollPopupDisabled)
        .Method("TransitionPopupOut", &V::TransitionPopupOut)
        .Method("TransitionOutDeferredIfNotForced", &V::TransitionOutDeferredIfNotForced);
}

void TutorialPlayerRollsViewModel::SetForcePopupEnabled(bool value)
{
    _forceEnabled = value;
    RaisePropertyChanged("ForcePopupEnabled", value);
    // Forcing a popup that is already active changes only the flag, so its entry is not played
    // again. Clearing the flag hides nothing by itself; that is left to TransitionPopupOut or a
    // deferred hide.
    if (value && !GetGameObject().ActiveSelf()) {
        GetGameObject().SetActive(true);
        Transition(nullptr, false);
    }
}

void TutorialPlayerRollsViewModel::SetDisplayTutorialMessage(bool enabled)
{
    _displayTutorialMessage = enabled;
    RaisePropertyChanged("DisplayTutorialMessage", enabled);
}

void TutorialPlayerRollsViewModel::SetDisplayRollPopup(bool enabled)
{
    _displayRollPopup = enabled;
    RaisePropertyChanged("DisplayRollPopup", enabled);
}

void TutorialPlayerRollsViewModel::TransitionPopupOut()
{
    if (!_forceEnabled) return;
    SetForcePopupEnabled(false);
    TransitionOut(false);
}

void TutorialPlayerRollsViewModel::TransitionOutDeferredIfNotForced()
{
    // A popup already off screen has nothing to hide (and runs no routines).
    if (!GetGameObject().ActiveInHierarchy()) return;
    // The latest request sets the time: an earlier wait still running would
    // take the popup away before the delay the latest one asked for.
    // [dc:tutorial-popup-latest-deferred-hide]
    StopRoutine(_deferredHide);
    // The handle is kept so the next request can stop this wait. With a delay of 4 s, requests at
    // 0 s and 3 s hide the popup at 7 s, not at 4 s.
    _deferredHide = StartRoutine(HideDeferred());
}

Engine::Routine TutorialPlayerRollsViewModel::HideDeferred()
{
    co_await Engine::WaitSeconds(_delayToHideSeconds);
    // The flag is read after the wait: a popup forced meanwhile stays, and one that was forced at
    // the request but released since is hidden.
    if (!_forceEnabled) TransitionOut(false);
}

void TutorialThemingViewModel::Describe(Engine::ClassBuilder<TutorialThemingViewModel>& c)
{
    using V = TutorialThemingViewModel;
    c.Property("ShowScoreCellBackground", &V::ShowScoreCellBackground)
        .Property("ShowPlayerScoreCellBackground", &V::ShowPlayerScoreCellBackground)
        .Property("ShowOpponentScoreCellBackground", &V::ShowOpponentScoreCellBackground)
        .Property("ShowBonusCellBackground", &V::ShowBonusCellBackground)
        .Property("ShowPlayerBonusCellBackground", &V::ShowPlayerBonusCellBackground)
        .Property("ShowOpponentBonusCellBackground", &V::ShowOpponentBonusCellBackground);
}

void TutorialThemingViewModel::OnActivated()
{
    KivoGUI::ViewModel::OnActivated();
    // The flags have no setters that could announce them, so bound views are told to read them all
    // on each activation.
    RaiseAllPropertiesChanged();
}

// Set from construction on, because the getters dereference the pointer without a check.
TutorialUpperBonusTipViewModel::TutorialUpperBonusTipViewModel() : _rulesService(std::make_shared<DefaultRulesService>()) {}

void TutorialUpperBonusTipViewModel::OnLoaded()
{
    UpperBonusTipViewModel::OnLoaded();
    _rulesService = std::make_shared<DefaultRulesService>();
}

}  // namespace Zidavo::Client
