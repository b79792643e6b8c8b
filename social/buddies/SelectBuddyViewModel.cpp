/*
 * Gives the buddy pickers and their rows their common behaviour around the selection manager. On
 * its first frame a picker copies the manager's flags and subscribes, and later notifications
 * refresh the copies and are passed on to the picker's own views. Writing a flag on the picker
 * changes only its copy; what flows back to the manager is whether a search is typed, and the
 * cleared selection when a row appears.
 */
#include "social/buddies/SelectBuddyViewModel.h"

#include "content/images/StaticImages.h"
#include "engine/Reflection.h"
#include "gameplay/ports/Registry.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/PlayerPortrait.h"

namespace Zidavo::Client {

// ---- SelectBuddyViewModel ----

void SelectBuddyViewModel::Describe(Engine::ClassBuilder<SelectBuddyViewModel>& c) {
    // LoadData and NavigateBack are virtual, so calling them by name runs the derived picker's
    // override.
    c.Namespace("Zidavo.Client")
        // The search field writes it: a picker's override rebuilds its rows as the text changes.
        .Property("SearchTerm", &SelectBuddyViewModel::SearchTerm, &SelectBuddyViewModel::SetSearchTerm)
        .Property("HasEnteredSearchTerm", &SelectBuddyViewModel::HasEnteredSearchTerm)
        .Property("ActivateCheckButton", &SelectBuddyViewModel::ActivateCheckButton)
        .Property("IsGiftingGame", &SelectBuddyViewModel::IsGiftingGame, &SelectBuddyViewModel::SetIsGiftingGame)
        .Property("BuddySelected", &SelectBuddyViewModel::BuddySelected, &SelectBuddyViewModel::SetBuddySelected)
        .Property("IsFeelLucky", &SelectBuddyViewModel::IsFeelLucky, &SelectBuddyViewModel::SetIsFeelLucky)
        .Property("PlayerPicture", &SelectBuddyViewModel::PlayerPicture)
        .Property("PlayerVanityFrame", &SelectBuddyViewModel::PlayerVanityFrame)
        .Method("LoadData", &SelectBuddyViewModel::LoadData)
        .Method("NavigateBack", &SelectBuddyViewModel::NavigateBack);
}

SelectBuddiesChallengeManager* SelectBuddyViewModel::Manager() const { return FindService<SelectBuddiesChallengeManager>(); }

void SelectBuddyViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    SelectBuddiesChallengeManager* manager = Manager();
    // Without a manager at this point the flags keep their initial false and no subscription is
    // made.
    if (!manager) return;
    CopyFlags();
    _onManager = manager->ListenOnPropertyChanged([self = Engine::Ref<SelectBuddyViewModel>(this)](const std::string& name) {
        if (!self) return;
        // HasEnteredSearchTerm must stay out of this list. Reading that property makes the manager
        // announce it, so passing it on to a view that reads it again would go round without end.
        if (name != "BuddySelected" && name != "IsFeelLucky" && name != "IsGiftingGame") return;
        // All three flags are copied whichever one was named. If the picker's IsFeelLucky was set
        // to true while the manager holds false, a BuddySelected notification puts it back to
        // false.
        self->CopyFlags();
        self->RaisePropertyChanged(name);
        // The check button's state is computed from the selection and has no notification of its
        // own from the manager.
        if (name == "BuddySelected") self->RaisePropertyChanged("ActivateCheckButton");
    });
}

// Copies silently; announcing is left to the caller, which knows the name that changed.
void SelectBuddyViewModel::CopyFlags() {
    SelectBuddiesChallengeManager* manager = Manager();
    if (!manager) return;
    _buddySelected = manager->BuddySelected();
    _isFeelLucky = manager->IsFeelLucky();
    _isGiftingGame = manager->IsGiftingGame();
}

// A written flag is announced: a view bound to it would otherwise keep the old
// value until the manager next notified. [dc:picker-flags-announce-writes]
void SelectBuddyViewModel::SetIsGiftingGame(bool value) {
    _isGiftingGame = value;
    RaisePropertyChanged("IsGiftingGame", value);
}

void SelectBuddyViewModel::SetBuddySelected(bool value) {
    _buddySelected = value;
    RaisePropertyChanged("BuddySelected", value);
    RaisePropertyChanged("ActivateCheckButton", ActivateCheckButton());
}

void SelectBuddyViewModel::SetIsFeelLucky(bool value) {
    _isFeelLucky = value;
    RaisePropertyChanged("IsFeelLucky", value);
}

void SelectBuddyViewModel::SetSearchTerm(const std::string& term) {
    _searchTerm = term;
    RaisePropertyChanged("SearchTerm");
}

bool SelectBuddyViewModel::HasEnteredSearchTerm() const {
    const bool entered = !_searchTerm.empty();
    // The manager is updated by this read, not by SetSearchTerm: until something reads the
    // property, the manager keeps its earlier answer.
    if (SelectBuddiesChallengeManager* manager = Manager()) manager->SetHasEnteredSearchTerm(entered);
    return entered;
}

// Either condition is enough: "an" typed with no buddy selected gives true, an empty field with a
// selected buddy gives true, and an empty field with none gives false.
bool SelectBuddyViewModel::ActivateCheckButton() const { return !_searchTerm.empty() || _buddySelected; }

void SelectBuddyViewModel::LoadData() {
    if (auto* images = FindService<StaticImages>()) _playerVanityFrame = Engine::Value(images->DefaultVanityFrameSprite());
    RaisePropertyChanged("PlayerVanityFrame");
    // The player's own picture: the default avatar until the real one comes.
    _playerPicture = PlayerPortrait::DefaultPicture();
    RaisePropertyChanged("PlayerPicture", _playerPicture);
    // Started only after the default is in place, so a picture that arrives at once is not
    // overwritten by it. A null sprite keeps the default.
    PlayerPortrait::LoadPicture([self = Engine::Ref<SelectBuddyViewModel>(this)](Engine::Value sprite) {
        if (!self || sprite.IsNull()) return;
        self->_playerPicture = std::move(sprite);
        self->RaisePropertyChanged("PlayerPicture", self->_playerPicture);
    });
}

// Only a picker that is itself on top of the root view stack pops it: the
// pickers shown over their panel are no entry of the stack, and popping one
// entry for them would close the panel under them. [dc:picker-back-pops-itself]
void SelectBuddyViewModel::NavigateBack() {
    RaiseTrigger("NavigateBack");
    // Told before the stack is looked at, so the panel also hears of a picker that is not on the
    // stack.
    SelectBuddiesChallengeManager::TellPanelComingBack();
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (stack && stack->Current() == this) stack->Pop(nullptr);
}

// ---- SelectBuddyCellViewModel ----

void SelectBuddyCellViewModel::Describe(Engine::ClassBuilder<SelectBuddyCellViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("BuddyPicture", &SelectBuddyCellViewModel::BuddyPicture)
        .Property("BuddyVanityFrame", &SelectBuddyCellViewModel::BuddyVanityFrame)
        .Property("VanityDicePicture", &SelectBuddyCellViewModel::VanityDicePicture)
        .Method("SelectBuddy", &SelectBuddyCellViewModel::SelectBuddy);
}

SelectBuddiesChallengeManager* SelectBuddyCellViewModel::Manager() const {
    return FindService<SelectBuddiesChallengeManager>();
}

void SelectBuddyCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    // Each row clears the shared selection on its first frame, so rows created later clear it too:
    // three new rows mean three BuddySelected notifications. An override must call this base
    // method to keep that.
    if (SelectBuddiesChallengeManager* manager = Manager()) manager->SetBuddySelected(false);
}

void RegisterSelectBuddyTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<SelectBuddyViewModel>("Social");
    types.Register<SelectBuddyCellViewModel>("Social");
}

}  // namespace Zidavo::Client
