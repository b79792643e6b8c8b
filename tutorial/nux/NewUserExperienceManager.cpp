/*
 * Decides whether a one-time prompt may appear, shows or hides it, and remembers that it is done.
 * A Start call tests the tutorial switch and the prompt's stored flag, finds the overlay through
 * the service registry, brings it up and picks the popup; the matching Complete call usually
 * writes the flag and then hides the overlay's content. The tower and fresh-start prompts go
 * through their own services instead of the overlay. The static calls reach the overlay through
 * the instance pointer, which is set in OnCreated and cleared in OnTeardown. Logging in rewrites
 * two of the flags.
 */
#include "tutorial/nux/NewUserExperienceManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/PlayerPrefs.h"
#include "engine/Reflection.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "gameplay/views/ContextualPrompts.h"
#include "platform/ScreenManager.h"
#include "services/accounts/UserEvents.h"
#include "tutorial/lessons/FtueManager.h"
#include "tutorial/nux/NewUserExperienceOverlayViewModel.h"
#include "tutorial/ports/TutorialFeaturePorts.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Client::Services::DomainEvents;

namespace {
NewUserExperienceManager* g_instance = nullptr;
// Belongs to the process and not to the manager: OnTeardown leaves it alone, so a new manager
// starts with the value last set.
bool g_isTutorial = false;

template <class T>
T* NuxFind() {
    return CommonServiceFactory::FindService<T>();
}

Engine::PlayerPrefs* Prefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

// A missing key reads as 0 and a missing world as false, so in both cases the prompt counts as
// unfinished.
bool Flag(const char* key) {
    auto* prefs = Prefs();
    return prefs && prefs->GetInt(key, 0) == 1;
}

// Without a current world the write is dropped, and a later Flag call won't see it.
void SetFlag(const char* key, bool value) {
    if (auto* prefs = Prefs()) prefs->SetInt(key, value ? 1 : 0);
}

KivoGUI::ViewModel* TopView() {
    auto* stack = NuxFind<KivoGUI::RootViewStack>();
    return stack ? stack->Current() : nullptr;
}

// True also means that the prompts service is registered. The fresh-start methods rely on this
// when they use the service without a null test.
bool DmsBoardOnTop() {
    auto* board = NuxFind<IDmsGameboardPrompts>();
    return board && board->IsTopView();
}

bool ScreenIsLandscape() {
    auto* screen = NuxFind<ScreenManager>();
    return screen && screen->IsLandscape();
}

}  // namespace

void NewUserExperienceManager::Describe(Engine::ClassBuilder<NewUserExperienceManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

NewUserExperienceManager* NewUserExperienceManager::Instance() { return g_instance; }

bool NewUserExperienceManager::IsTutorial() { return g_isTutorial; }

void NewUserExperienceManager::SetIsTutorial(bool value) { g_isTutorial = value; }

// ---- flags ----

bool NewUserExperienceManager::HasFinishedNewGameNUX() { return Flag(NewGameNUXCompleteKey); }
void NewUserExperienceManager::SetHasFinishedNewGameNUX(bool value) { SetFlag(NewGameNUXCompleteKey, value); }
bool NewUserExperienceManager::HasFinishedFindaBuddyNUX() { return Flag(FindABuddyNUXCompleteKey); }
void NewUserExperienceManager::SetHasFinishedFindaBuddyNUX(bool value) { SetFlag(FindABuddyNUXCompleteKey, value); }
bool NewUserExperienceManager::HasFinishedBonusRollNUX() { return Flag(BonusRollNUXCompleteKey); }
void NewUserExperienceManager::SetHasFinishedBonusRollNUX(bool value) { SetFlag(BonusRollNUXCompleteKey, value); }
bool NewUserExperienceManager::HasFinishedPostBonusRollNUX() { return Flag(PostBonusRollNUXCompleteKey); }
void NewUserExperienceManager::SetHasFinishedPostBonusRollNUX(bool value) { SetFlag(PostBonusRollNUXCompleteKey, value); }
bool NewUserExperienceManager::HasFinishedDMSTowerNUX() {
    // Tower progress outweighs the stored flag: storing false does not bring the prompt back for a
    // player who already has progress.
    auto* towers = NuxFind<ITowersProgress>();
    return (towers && towers->HasAnyProgress()) || Flag(DMSTowerNUXCompleteKey);
}
void NewUserExperienceManager::SetHasFinishedDMSTowerNUX(bool value) { SetFlag(DMSTowerNUXCompleteKey, value); }
bool NewUserExperienceManager::HasFinishedDMSGameboardNUX() { return Flag(DMSGameboardNUXCompleteKey); }
void NewUserExperienceManager::SetHasFinishedDMSGameboardNUX(bool value) { SetFlag(DMSGameboardNUXCompleteKey, value); }
bool NewUserExperienceManager::HasFinishedDMSGameboardFreshStart() { return Flag(DMSGameboardFreshStartCompleteKey); }
void NewUserExperienceManager::SetHasFinishedDMSGameboardFreshStart(bool value) {
    SetFlag(DMSGameboardFreshStartCompleteKey, value);
}

// ---- life ----

void NewUserExperienceManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<NewUserExperienceManager>(*this);
    g_instance = this;
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>(
        [](const Duvevoze::Client::Services::UserLoggedInEvent& e) {
            // Each login overwrites both stored values. A new user gets false for both, so the
            // new-game and buddy prompts can show; a returning user gets true, which keeps them
            // away even on a device with no stored flags. The other five flags are not touched.
            SetHasFinishedFindaBuddyNUX(!e.IsNewUser);
            SetHasFinishedNewGameNUX(!e.IsNewUser);
        });
    _onLayout = DomainEvents::Subscribe<ScreenLayoutChangedEvent>([this](const ScreenLayoutChangedEvent& e) {
        if (e.IsLandscape != _isLandscape) _isLandscape = e.IsLandscape;
        // Shades are cleared on a layout event even if the orientation is the same as before, but
        // an inactive overlay is left alone.
        if (_NUXVM && _NUXVM->GetGameObject().ActiveInHierarchy()) _NUXVM->ClearShades();
    });
}

void NewUserExperienceManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(ReadOrientation());
    // Both bonus-roll prompts are marked finished on the first frame, so their later Start calls
    // stop at the flag test. If the tutorial switch is on at this point, both calls return without
    // writing anything.
    CompleteBonusRollNUX(true);
    CompletePostBonusRollNUX(true);
}

void NewUserExperienceManager::OnTeardown() {
    // The comparison keeps the teardown of an older manager from clearing the pointer to a newer
    // one.
    if (g_instance == this) g_instance = nullptr;
    CommonServiceFactory::Unregister<NewUserExperienceManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

Engine::Routine NewUserExperienceManager::ReadOrientation() {
    co_await Engine::WaitUntil([] { return NuxFind<ScreenManager>() != nullptr; });
    // The service is looked up afresh on each check because it may go away during the wait. If it
    // does, the wait ends and _isLandscape keeps its value. Later changes come from the layout
    // event.
    co_await Engine::WaitUntil([] {
        auto* screen = NuxFind<ScreenManager>();
        return !screen || screen->IsReady();
    });
    if (auto* screen = NuxFind<ScreenManager>()) _isLandscape = screen->IsLandscape();
}

// ---- the overlay ----

NewUserExperienceOverlayViewModel* NewUserExperienceManager::LookUpOverlay() {
    // The reference is empty before the first lookup and again once the overlay is gone, so a
    // replacement overlay is picked up by the next call. ShowOverlay and HidePrompt don't look it
    // up themselves and do nothing until this has found one.
    if (!_NUXVM) _NUXVM = Engine::Ref<NewUserExperienceOverlayViewModel>(NuxFind<NewUserExperienceOverlayViewModel>());
    return _NUXVM.Get();
}

void NewUserExperienceManager::ShowOverlay() {
    if (!_NUXVM) return;
    _NUXVM->Transition(nullptr, false);
}

void NewUserExperienceManager::HidePrompt(bool popView) {
    // With popView false the overlay's game object stays active and just its shades and popups are
    // hidden.
    if (!_NUXVM) return;
    _NUXVM->HideShadesAndPopups();
    if (popView) _NUXVM->GetGameObject().SetActive(false);
}

void NewUserExperienceManager::EnableScroll(const char* name, bool enabled) {
    if (auto* scroll = GetHighlightTargetScrollRect(name)) scroll->SetEnabled(enabled);
}

// An overlay whose prompt was hidden (its screen left the top) lies there empty:
// it holds the back key only while a prompt is on show. [dc:back-free-without-prompt]
bool NewUserExperienceManager::IsVisible() const {
    return _NUXVM && _NUXVM->GetGameObject().ActiveInHierarchy() &&
           _NUXVM->CurrentState() != NewUserExperienceOverlayViewModel::NUXState::None;
}

bool NewUserExperienceManager::AllowHardwareBack() { return g_instance == nullptr; }

bool NewUserExperienceManager::IsStartNewGameNUXReady() {
    if (!g_instance) return false;
    // Needs both the overlay and a live "NewGame" highlight target. The tutorial switch and the
    // finished flag are not tested, so StartNewGameNUX may still show nothing after this returns
    // true.
    return g_instance->LookUpOverlay() && g_instance->GetHighlightTargetTransform("NewGame");
}

// ---- the prompts ----

void NewUserExperienceManager::StartNewGameNUX() {
    if (IsTutorial() || HasFinishedNewGameNUX() || !g_instance) return;
    auto* overlay = g_instance->LookUpOverlay();
    if (!overlay) return;
    g_instance->ShowOverlay();
    overlay->DisplayNewGamePopup();
}

void NewUserExperienceManager::CompleteNewGameNUX(bool popView) {
    if (IsTutorial() || HasFinishedNewGameNUX() || !g_instance) return;
    // Called for its effect on _NUXVM, which HidePrompt tests; the result isn't needed.
    g_instance->LookUpOverlay();
    g_instance->HidePrompt(popView);
}

void NewUserExperienceManager::StartFindaBuddyNUX() {
    if (IsTutorial() || HasFinishedFindaBuddyNUX() || !g_instance) return;
    auto* overlay = g_instance->LookUpOverlay();
    if (!overlay) return;
    g_instance->ShowOverlay();
    overlay->DisplayPlayBuddyPopup();
}

void NewUserExperienceManager::CompleteFindaBuddyNUX(bool popView) {
    if (IsTutorial() || HasFinishedFindaBuddyNUX()) return;
    // Finishing the buddy prompt finishes the new-game prompt as well, since CompleteNewGameNUX
    // never writes that flag. Both are stored before the overlay is looked for, so they count even
    // without a manager.
    SetHasFinishedNewGameNUX(true);
    SetHasFinishedFindaBuddyNUX(true);
    if (!g_instance || !g_instance->LookUpOverlay()) return;
    g_instance->HidePrompt(popView);
}

void NewUserExperienceManager::StartBonusRollNUX() {
    if (IsTutorial() || HasFinishedBonusRollNUX() || !g_instance) return;
    auto* overlay = g_instance->LookUpOverlay();
    if (!overlay) return;
    g_instance->ShowOverlay();
    overlay->DisplayFreeBonusRollPopup();
}

void NewUserExperienceManager::CompleteBonusRollNUX(bool popView) {
    if (IsTutorial() || HasFinishedBonusRollNUX()) return;
    SetHasFinishedBonusRollNUX(true);
    if (!g_instance || !g_instance->LookUpOverlay()) return;
    g_instance->HidePrompt(popView);
}

void NewUserExperienceManager::StartPostBonusRollNUX() {
    auto* inventory = NuxFind<IGameplayInventory>();
    // Without an inventory service the count is 0, which lets the prompt go ahead. An owned
    // quantity of 1 or more ends the method before the overlay is touched.
    const int owned = inventory ? inventory->OwnedQuantity("BonusRoll") : 0;
    if (IsTutorial() || HasFinishedPostBonusRollNUX()) return;
    if (owned > 0) {
        SetHasFinishedBonusRollNUX(true);
        return;
    }
    if (!g_instance) return;
    auto* overlay = g_instance->LookUpOverlay();
    if (!overlay) return;
    g_instance->ShowOverlay();
    overlay->DisplayPostBonusRollPopup();
}

void NewUserExperienceManager::CompletePostBonusRollNUX(bool popView) {
    if (IsTutorial() || HasFinishedPostBonusRollNUX()) return;
    SetHasFinishedPostBonusRollNUX(true);
    if (!g_instance || !g_instance->LookUpOverlay()) return;
    g_instance->HidePrompt(popView);
}

void NewUserExperienceManager::StartDMSTowerNUX() {
    if (IsTutorial() || HasFinishedDMSTowerNUX()) return;
    if (auto* tower = NuxFind<IDmsTowerPrompt>()) tower->SetShowDMSTowerNUX(true);
}

// Writes the flag alone. HideDMSTowerNUX and CompleteDMSTowerNUX return early once it is set, so a
// prompt on show or a disabled scroll has to be put right before this call.
void NewUserExperienceManager::SetDMSTowerNUXComplete() { SetHasFinishedDMSTowerNUX(true); }

void NewUserExperienceManager::DisableDMSTowerScrollRect() {
    if (g_instance) g_instance->EnableScroll("DMSChallengeButton", false);
}

void NewUserExperienceManager::HideDMSTowerNUX(bool) {
    // Leaves the flag unwritten, so StartDMSTowerNUX can show the prompt again, whereas
    // CompleteDMSTowerNUX ends it for good. The bool argument has no effect in either.
    if (IsTutorial() || HasFinishedDMSTowerNUX()) return;
    if (g_instance) g_instance->EnableScroll("DMSChallengeButton", true);
    if (auto* tower = NuxFind<IDmsTowerPrompt>()) tower->SetShowDMSTowerNUX(false);
}

void NewUserExperienceManager::CompleteDMSTowerNUX(bool) {
    if (IsTutorial() || HasFinishedDMSTowerNUX()) return;
    SetHasFinishedDMSTowerNUX(true);
    if (g_instance) g_instance->EnableScroll("DMSChallengeButton", true);
    if (auto* tower = NuxFind<IDmsTowerPrompt>()) tower->SetShowDMSTowerNUX(false);
}

void NewUserExperienceManager::LoadDMSTowerInfo(const std::shared_ptr<Duvevoze::Zidavo::Common::TowerInfoModel>& tower) {
    if (IsTutorial() || HasFinishedDMSGameboardNUX()) return;
    // The tower is not kept here: if no overlay is found, it is dropped and has to be handed over
    // again.
    if (auto* overlay = g_instance ? g_instance->LookUpOverlay() : nullptr) overlay->LoadDMSTower(tower);
}

void NewUserExperienceManager::StartDMSGameboardNUX() {
    if (IsTutorial() || HasFinishedDMSGameboardNUX()) return;
    // Either condition is enough: a board on top in portrait goes on, and so does landscape with
    // another view on top.
    if (!DmsBoardOnTop() && !ScreenIsLandscape()) return;
    auto* overlay = g_instance ? g_instance->LookUpOverlay() : nullptr;
    // The landscape prompt stands in when there is no overlay. Past this block a found overlay
    // implies a manager, so g_instance needs no second test.
    if (!overlay) {
        if (auto* landscape = NuxFind<IDmsLandscapePrompt>()) landscape->Show();
        return;
    }
    g_instance->ShowOverlay();
    overlay->DisplayDMSGameboardPopup();
}

void NewUserExperienceManager::CompleteDMSGameboardNUX(bool popView) {
    if (IsTutorial() || HasFinishedDMSGameboardNUX()) return;
    SetHasFinishedDMSGameboardNUX(true);
    // Hidden before the overlay test, because the landscape prompt is the one shown when there was
    // no overlay.
    if (auto* landscape = NuxFind<IDmsLandscapePrompt>()) landscape->Hide();
    if (!g_instance || !g_instance->LookUpOverlay()) return;
    g_instance->HidePrompt(popView);
}

void NewUserExperienceManager::StartDMSGameboardFreshStartNUX() {
    if (IsTutorial() || HasFinishedDMSGameboardFreshStart()) return;
    if (!DmsBoardOnTop()) return;
    NuxFind<IDmsGameboardPrompts>()->TransitionFreshStartNux(true);
}

void NewUserExperienceManager::CompleteDMSGameboardFreshStartNUX() {
    if (IsTutorial() || HasFinishedDMSGameboardFreshStart()) return;
    // The flag is written just when the board is on top; otherwise the prompt stays unfinished and
    // can still be started.
    if (!DmsBoardOnTop()) return;
    SetHasFinishedDMSGameboardFreshStart(true);
    NuxFind<IDmsGameboardPrompts>()->TransitionFreshStartNux(false);
}

void NewUserExperienceManager::HideIfViewNotActive(const KivoGUI::ViewModel& vm) {
    if (!g_instance) return;
    // One watch per manager: a later call moves the running watch to its view
    // instead of adding a routine per call. [dc:one-hide-watch]
    auto* manager = g_instance;
    // Set before the routine starts, because WatchTopView reads it in its first check. If a watch
    // on A is running and B is passed, the same routine goes on waiting while B is on top. The
    // cast is there because the reference holds a non-const pointer; the watch just compares it.
    manager->_watchedView = Engine::Ref<KivoGUI::ViewModel>(const_cast<KivoGUI::ViewModel*>(&vm));
    if (!manager->_hideIfNotActive.IsRunning()) manager->_hideIfNotActive = manager->StartRoutine(manager->WatchTopView());
}

Engine::Routine NewUserExperienceManager::WatchTopView() {
    // A null top view counts as not yet known and keeps the wait going. If the watched view has
    // been destroyed, its reference is empty and the next non-null top view ends the wait.
    co_await Engine::WaitWhile([this] {
        KivoGUI::ViewModel* top = TopView();
        return top == nullptr || (_watchedView && top == _watchedView.Get());
    });
    _watchedView = {};
    if (LookUpOverlay()) _NUXVM->HideShadesAndPopups();
}

// Ignores the tutorial switch, unlike the Complete methods. A new prompt's flag has to be added
// here, or CompleteAndDismissAllNux will leave that prompt open.
void NewUserExperienceManager::SetAllNuxComplete() {
    SetHasFinishedNewGameNUX(true);
    SetHasFinishedFindaBuddyNUX(true);
    SetHasFinishedBonusRollNUX(true);
    SetHasFinishedPostBonusRollNUX(true);
    SetHasFinishedDMSTowerNUX(true);
    SetHasFinishedDMSGameboardNUX(true);
    SetHasFinishedDMSGameboardFreshStart(true);
}

void NewUserExperienceManager::CompleteAndDismissAllNux() {
    SetAllNuxComplete();
    // HidePrompt is called directly because the overlay prompts' Complete methods return early now
    // that their flags are set. No lookup is made, so just an overlay already known is closed.
    if (_NUXVM) HidePrompt(true);
    if (auto* lessons = NuxFind<FtueManager>()) lessons->SetAllComplete();
    if (auto* prompts = NuxFind<ContextualPromptsManager>()) prompts->NoNewUserExperience();
}

// ---- highlight targets ----

void NewUserExperienceManager::AddHighlightTargetTransform(const std::string& name, Engine::UI::RectTransform* targetRect) {
    // A name already in use is overwritten, so the latest element registered under it is the
    // target.
    _highlightTargetTransforms[name] = Engine::Ref<Engine::UI::RectTransform>(targetRect);
}

void NewUserExperienceManager::AddHighlightTargetScrollRect(const std::string& name, Engine::UI::ScrollRect* targetRect) {
    _highlightTargetScrollRects[name] = Engine::Ref<Engine::UI::ScrollRect>(targetRect);
}

// Removal goes by name and not by element: take the old element out before adding its replacement
// under the same name, or the replacement is erased.
void NewUserExperienceManager::RemoveHighlightTargetTransform(const std::string& name) { _highlightTargetTransforms.erase(name); }

void NewUserExperienceManager::RemoveHighlightTargetScrollRect(const std::string& name) { _highlightTargetScrollRects.erase(name); }

Engine::UI::RectTransform* NewUserExperienceManager::GetHighlightTargetTransform(const std::string& name) const {
    auto it = _highlightTargetTransforms.find(name);
    // Null stands both for a name never added and for an entry whose element is gone; such an
    // entry stays in the map until it is removed or overwritten.
    return it == _highlightTargetTransforms.end() ? nullptr : it->second.Get();
}

Engine::UI::ScrollRect* NewUserExperienceManager::GetHighlightTargetScrollRect(const std::string& name) const {
    auto it = _highlightTargetScrollRects.find(name);
    return it == _highlightTargetScrollRects.end() ? nullptr : it->second.Get();
}

}  // namespace Zidavo::Client
