/*
 * Shows the gifting screens and passes the player's choices on to the managers that act on them.
 * The gifter's panel follows GiftDuplicateManager for the player's own pictures and
 * SelectBuddiesChallengeManager for the chosen buddy; a picker row writes its candidate into the
 * latter, and the panel's listener copies the id into the former before a game is started. The
 * recipient's popup either hands a game id to its caller or opens the game it downloaded itself.
 * Screens find each other through the service registry and must cope with null. Picture and game
 * downloads answer late, so their callbacks check that the screen still exists and, for rows and
 * the popup, still shows the same subject.
 */
#include "events/gifting/GiftingScreens.h"

#include <algorithm>
#include <cctype>

#include "content/images/StaticImages.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/ui/controls/Assets.h"
#include "events/gifting/GiftDiceFaces.h"
#include "events/gifting/GiftDuplicateManager.h"
#include "events/weekly/WeeklyChallengePictures.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "games/lobby/GameCellViewModel.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/alerts/CustomAlertPayload.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/alerts/AlertManager.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;

namespace {

// Works byte by byte, so "José" becomes "JOSé": both bytes of the accented letter are above 0x7F.
// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char may hold.
std::string GiftingUpperCase(std::string text) {
    // Letters of other scripts stay as written: the bytes above ASCII are left alone.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// UpdateList applies this to both the typed term and the buddy's name, which makes the search
// ignore case for ASCII letters only: "DAN" finds "Daniel", but "É" does not find "é".
std::string GiftingLowerCase(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Returns void, so a caller can log and leave in one statement, as Show and CallSelectFriend do.
void GiftLog(LogLevel level, const std::string& line) {
    Duvevoze::Common::LogManager::GetLogger("Gifting")->Log(level, line);
}

// Shared by the gifter's panel and the recipient's popup, so both carry the same title.
std::string GiftPanelTitleText() {
    return GetLocalizedString("RChallengeGiftDuplicateTitle", "GIFTING GAME",
                              "When player reach the weekly goal and gift is a duplicate");
}

void GiftingRaiseOpenGameErrorAlert() {
    KivoGUI::RaiseAlert(GetLocalizedString("OpenGameErrorTitle", "OpenGameErrorTitle", ""),
                        GetLocalizedString("OpenGameErrorMessage", "OpenGameErrorMessage", ""));
}

// The result may be null, and callers test it before pushing or popping.
KivoGUI::RootViewStack* GiftingStack() { return FindService<KivoGUI::RootViewStack>(); }

}  // namespace

// ---- RecurringChallengeGiftDuplicateViewModel ----

void RecurringChallengeGiftDuplicateViewModel::Describe(Engine::ClassBuilder<RecurringChallengeGiftDuplicateViewModel>& c) {
    using Self = RecurringChallengeGiftDuplicateViewModel;
    // The strings are the names that RaisePropertyChanged announces, so a rename has to be made on
    // both sides. The dice and rarity properties go through lambdas because their getters take a
    // position counted from 1; SetDiceFaces and SetRarity build the same names by appending that
    // number.
    c.Namespace("Zidavo.Client")
        .Property("GiftPanelTitle", &Self::GiftPanelTitle)
        .Property("GiftPanelSubTitle", &Self::GiftPanelSubTitle)
        .Property("GiftDuplicateCommodityKey", &Self::GiftDuplicateCommodityKey)
        .Property("PlayerDisplayName", &Self::PlayerDisplayName)
        .Property("IsFriendSelected", &Self::IsFriendSelected)
        .Property("IsFeelLucky", &Self::IsFeelLucky)
        .Property("IsFriendSelectedOrFeelingLucky", &Self::IsFriendSelectedOrFeelingLucky)
        .Property("SelectedFriendDisplayName", &Self::SelectedFriendDisplayName)
        .Property("IsGiftGameStarted", &Self::IsGiftGameStarted)
        .Property("PlayerProfilePicture", &Self::PlayerProfilePicture)
        .Property("PlayerVanityFramePicture", &Self::PlayerVanityFramePicture)
        .Property("SelectedFriendProfilePicture", &Self::SelectedFriendProfilePicture)
        .Property("SelectedFriendFramePicture", &Self::SelectedFriendFramePicture)
        .Property("DiceTexture1", [](const Self& v) { return v.DiceTexture(1); })
        .Property("DiceTexture2", [](const Self& v) { return v.DiceTexture(2); })
        .Property("DiceTexture3", [](const Self& v) { return v.DiceTexture(3); })
        .Property("DiceTexture4", [](const Self& v) { return v.DiceTexture(4); })
        .Property("DiceTexture5", [](const Self& v) { return v.DiceTexture(5); })
        .Property("DiceTexture6", [](const Self& v) { return v.DiceTexture(6); })
        .Property("RarityIcon1", [](const Self& v) { return v.RarityIcon(1); })
        .Property("RarityIcon2", [](const Self& v) { return v.RarityIcon(2); })
        .Property("RarityIcon3", [](const Self& v) { return v.RarityIcon(3); })
        .Property("RarityIcon4", [](const Self& v) { return v.RarityIcon(4); })
        .Method("CallSelectFriend", &Self::CallSelectFriend)
        .Method("CallChangeFriend", &Self::CallChangeFriend)
        .Method("StartGiftGame", &Self::StartGiftGame)
        .Method("Close", &Self::Close)
        .Method("CloseDialog", &Self::CloseDialog)
        .Method("OnComingBack", &Self::OnComingBack)
        .Method("LoadSelectedFriendProfilePicture", &Self::LoadSelectedFriendProfilePicture)
        .Method("LoadSelectedFriendFramePicture", &Self::LoadSelectedFriendFramePicture)
        .Method("OnLoaded", &Self::OnLoaded);
}

RecurringChallengeGiftDuplicateViewModel* RecurringChallengeGiftDuplicateViewModel::Find() {
    return FindService<RecurringChallengeGiftDuplicateViewModel>();
}

// The panel can be found only between its OnCreated and its OnTeardown. Outside that time, or
// without a view stack, the call leaves a log line and changes nothing.
void RecurringChallengeGiftDuplicateViewModel::Show(bool isolated) {
    auto* panel = Find();
    auto* stack = GiftingStack();
    if (!panel || !stack) return GiftLog(LogLevel::Info, "No gift duplicate panel to show");
    stack->Push(panel, isolated, /*allowBack=*/true);
}

void RecurringChallengeGiftDuplicateViewModel::OnCreated() {
    // Not a command handler: the panel has no developer commands of its own. [dc:gift-panel-no-commands]
    ViewModel::OnCreated();
    // From here on Find returns this panel, which is how Show, the picker and the picker's rows
    // reach it.
    CommonServiceFactory::Register<RecurringChallengeGiftDuplicateViewModel>(*this);
}

void RecurringChallengeGiftDuplicateViewModel::OnTeardown() {
    // Both subscriptions are dropped first, so no change announced during the teardown reaches a
    // half-dismantled panel. Unregistering comes next, before the base class takes the view down.
    _onBuddies = {};
    _onGift = {};
    CommonServiceFactory::Unregister<RecurringChallengeGiftDuplicateViewModel>(*this);
    ViewModel::OnTeardown();
}

void RecurringChallengeGiftDuplicateViewModel::OnLoaded() { Follow(); }

// Runs on load and again on each activation. Each subscription is made once, guarded by its own
// handle, and a manager that was absent on one call is picked up by a later one. The two halves
// are independent: a missing buddies manager does not stop the panel from following the gift
// manager.
void RecurringChallengeGiftDuplicateViewModel::Follow() {
    if (auto* gift = FindService<GiftDuplicateManager>(); gift && !_onGift) {
        // The current pictures are copied before listening, because the listener hears only of
        // later changes and a picture loaded earlier would otherwise stay unseen.
        _playerProfilePicture = gift->PlayerProfilePicture();
        _playerVanityFramePicture = gift->PlayerVanityFramePicture();
        RaisePropertyChanged("PlayerProfilePicture", _playerProfilePicture);
        RaisePropertyChanged("PlayerVanityFramePicture", _playerVanityFramePicture);
        _onGift = gift->ListenOnPropertyChanged([self = Engine::Ref<RecurringChallengeGiftDuplicateViewModel>(this)](
                                                    const std::string& name) {
            // The manager is looked up again and self is tested on each announcement, as either
            // may have gone since the subscription was made. Holding the raw pointer from Follow
            // would risk using a destroyed manager.
            auto* manager = FindService<GiftDuplicateManager>();
            if (!self || !manager) return;
            if (name == "PlayerProfilePicture") {
                self->_playerProfilePicture = manager->PlayerProfilePicture();
                self->RaisePropertyChanged("PlayerProfilePicture", self->_playerProfilePicture);
            } else if (name == "PlayerVanityFramePicture") {
                self->_playerVanityFramePicture = manager->PlayerVanityFramePicture();
                self->RaisePropertyChanged("PlayerVanityFramePicture", self->_playerVanityFramePicture);
            }
        });
    }
    if (_onBuddies) return;
    auto* buddies = FindService<SelectBuddiesChallengeManager>();
    if (!buddies) return;
    // Takes the flag as it stands now; the listener below keeps it in step. StartGiftGame and
    // SelectedFriendDisplayName read this copy rather than asking the manager.
    _isFeelLucky = buddies->IsFeelLucky();
    _onBuddies = buddies->ListenOnPropertyChanged([self = Engine::Ref<RecurringChallengeGiftDuplicateViewModel>(this)](
                                                      const std::string& name) {
        auto* manager = FindService<SelectBuddiesChallengeManager>();
        if (!self || !manager) return;
        if (name == "IsFeelLucky") {
            self->_isFeelLucky = manager->IsFeelLucky();
            self->RaisePropertyChanged("IsFeelLucky");
            return;
        }
        if (name != "GiftDuplicateBuddySelectedInList") return;
        const auto& chosen = manager->GiftDuplicateBuddySelectedInList();
        // The id has to reach the gift manager before anything below runs: IsFriendSelected reads
        // it there, and both picture loaders ask IsFriendSelected to choose between the buddy's
        // picture and the default one. A selection without a user record leaves the former id in
        // place.
        if (auto* gift = FindService<GiftDuplicateManager>(); gift && chosen && chosen->User)
            gift->SetSelectedFriendId(chosen->User->UserId);
        self->RaisePropertyChanged("IsFriendSelected");
        self->RaisePropertyChanged("IsFriendSelectedOrFeelingLucky");
        self->RaisePropertyChanged("SelectedFriendDisplayName");
        self->LoadSelectedFriendFramePicture();
        self->LoadSelectedFriendProfilePicture();
    });
}

// The held dice and the buddy may have changed while the panel was hidden, so each activation
// announces the computed texts and flags again and reloads the faces, rarity and pictures. Follow
// comes before the gift manager's loads because their results come back through the listener it
// installs.
void RecurringChallengeGiftDuplicateViewModel::OnActivated() {
    ViewModel::OnActivated();
    Follow();
    LoadDiceFaces();
    RaisePropertyChanged("GiftPanelSubTitle");
    RaisePropertyChanged("PlayerProfilePicture", _playerProfilePicture);
    RaisePropertyChanged("IsFriendSelected");
    RaisePropertyChanged("IsFriendSelectedOrFeelingLucky");
    SetRarity();
    if (auto* gift = FindService<GiftDuplicateManager>()) {
        gift->LoadPlayerVanityFramePicture();
        gift->LoadPlayerProfilePicture();
    }
    LoadSelectedFriendProfilePicture();
    LoadSelectedFriendFramePicture();
}

std::string RecurringChallengeGiftDuplicateViewModel::GiftPanelTitle() const { return GiftPanelTitleText(); }

// An empty string stands for no dice held or no manager. DuplicateName, LoadDiceFaces and
// SetRarity each test for it before looking anything up.
std::string RecurringChallengeGiftDuplicateViewModel::GiftDuplicateCommodityKey() const {
    auto* gift = FindService<GiftDuplicateManager>();
    return gift ? gift->DuplicateItemCommodityKey().value_or("") : std::string();
}

std::string RecurringChallengeGiftDuplicateViewModel::DuplicateName() const {
    const std::string key = GiftDuplicateCommodityKey();
    auto* vanity = FindService<VanityItemManager>();
    if (key.empty() || !vanity) return "";
    const auto item = vanity->GetVanityItem("VanityDice", key);
    return item ? item->CommodityName() : std::string();
}

std::string RecurringChallengeGiftDuplicateViewModel::GiftPanelSubTitle() const {
    // With the English text, a dice whose catalogue name is "Rainbow" gives "RAINBOW DICE". Only
    // the name is put into capitals here; the translated pattern is left as its translators wrote
    // it.
    return FormatShownText(GetLocalizedString("RChallengeGiftDuplicateGiftPanelSubTitle", "{0} DICE", "SubTitle for the main gift"),
                           GiftingUpperCase(DuplicateName()));
}

std::string RecurringChallengeGiftDuplicateViewModel::PlayerDisplayName() const {
    auto* gift = FindService<GiftDuplicateManager>();
    return gift ? GiftingUpperCase(gift->PlayerDisplayName()) : std::string();
}

bool RecurringChallengeGiftDuplicateViewModel::IsFriendSelected() const {
    auto* gift = FindService<GiftDuplicateManager>();
    // The gift manager starts at -1, meaning nobody, so an id of 0 already counts as a chosen
    // buddy.
    return gift && gift->SelectedFriendId() >= 0;
}

std::string RecurringChallengeGiftDuplicateViewModel::SelectedFriendDisplayName() const {
    // Feeling lucky is tested before the buddy because an id chosen earlier stays in the gift
    // manager: with buddy 44 chosen and then the lucky choice made, the text must be the lucky
    // one. The remaining cases are the buddy's name, empty when the record lacks one, and the
    // invitation to select.
    if (_isFeelLucky)
        return GiftingUpperCase(GetLocalizedString("RChallengeGiftDuplicateFeelLuckyFriendDescription", "Feeling lucky",
                                            "Text below friend picture, when feeling lucky was selected"));
    if (IsFriendSelected()) {
        auto* buddies = FindService<SelectBuddiesChallengeManager>();
        const auto chosen = buddies ? buddies->GiftDuplicateBuddySelectedInList() : nullptr;
        return chosen && chosen->User ? GiftingUpperCase(chosen->User->Name.value_or("")) : std::string();
    }
    return GiftingUpperCase(GetLocalizedString("RChallengeGiftDuplicateSelectABuddy", "Select a buddy", "Text below picture"));
}

const Engine::Value& RecurringChallengeGiftDuplicateViewModel::DiceTexture(int n) const {
    // A static empty value is needed because the method returns a reference. Positions count from
    // 1, so 1 reads _faces[0] and 6 reads _faces[5], while 0 or 7 gives this empty value instead
    // of reading outside the array.
    static const Engine::Value none;
    return n >= 1 && n <= 6 ? _faces[n - 1] : none;
}

void RecurringChallengeGiftDuplicateViewModel::SetDiceFaces(const std::vector<Engine::Value>& faces) {
    // An unusable set is refused as a whole, so the panel does not mix new faces with old ones.
    // Faces that arrive while the panel is inactive are dropped too; OnActivated asks for them
    // again.
    if (!GiftDiceFacesUsable(faces) || !IsActiveAndEnabled()) return;
    for (int n = 1; n <= 6; ++n) {
        _faces[n - 1] = GiftDiceFace(faces, n);
        RaisePropertyChanged("DiceTexture" + std::to_string(n), _faces[n - 1]);
    }
}

void RecurringChallengeGiftDuplicateViewModel::LoadDiceFaces() {
    const std::string key = GiftDuplicateCommodityKey();
    if (key.empty()) return;
    // The faces come back through a callback that may run after the panel has been destroyed,
    // hence the Ref and its test.
    WeeklyChallengePictures::Get().FetchDiceFaces(
        key, [self = Engine::Ref<RecurringChallengeGiftDuplicateViewModel>(this)](GiftDiceFaces faces) {
            if (self) self->SetDiceFaces(faces);
        });
}

void RecurringChallengeGiftDuplicateViewModel::SetRarity() {
    const std::string key = GiftDuplicateCommodityKey();
    if (key.empty()) return;
    const auto manifest = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>::Instance().CommodityManifest();
    const auto commodity = manifest ? manifest->GetCommodity(key) : nullptr;
    // The manifest, the commodity and its rarity may each be missing. In those cases, and for a
    // rarity of zero or less, the icons are left as they are.
    if (!commodity || !commodity->StoreRarity || *commodity->StoreRarity <= 0) return;
    const int rarity = *commodity->StoreRarity;
    for (int i = 0; i < 4; ++i) {
        // Lights as many icons as the rarity, from the left. A rarity of 3 gives true for i = 0, 1
        // and 2, and false for i = 3, so RarityIcon1 to RarityIcon3 are lit and RarityIcon4 is
        // not. A rarity above 4 lights the same icons as 4.
        _rarity[i] = rarity > i;
        RaisePropertyChanged("RarityIcon" + std::to_string(i + 1), _rarity[i]);
    }
}

void RecurringChallengeGiftDuplicateViewModel::CallSelectFriend() {
    auto* buddies = FindService<SelectBuddiesChallengeManager>();
    if (!buddies) return;
    // Must come before LoadData and before rows are bound: the picker requests gifting
    // suggestions, and a row accepts its data, only while this flag is set.
    buddies->SetIsGiftingGame(true);
    auto* picker = SelectBuddyGiftDuplicateViewModel::Find();
    if (!picker) return GiftLog(LogLevel::Info, "No gifting buddy picker to show");
    // The list is loaded once for each showing of the panel, so reopening the picker to change the
    // buddy does not ask for it again. CloseDialog, Transition and TransitionOut reset the flag,
    // which makes the next showing load a fresh list.
    if (!_buddiesLoaded) {
        picker->LoadData();
        _buddiesLoaded = true;
    }
    picker->ShowPicker();
}

void RecurringChallengeGiftDuplicateViewModel::StartGiftGame() {
    // The panel leaves the stack before the game is requested. CloseDialog does not touch
    // _isFeelLucky or the chosen buddy, so both can still be used afterwards.
    CloseDialog();
    if (auto* gift = FindService<GiftDuplicateManager>()) gift->StartGiftGame(_isFeelLucky);
}

// Asks before leaving, and the panel stays unless the player accepts. The payload type matters
// most: EventIsForMe of the forfeit alert claims the event by it. Title and message are left empty
// because that alert ignores them and supplies its own title, and the false recipient flag selects
// the gifter's side of it.
void RecurringChallengeGiftDuplicateViewModel::Close() {
    KivoGUI::AlertEvent forfeit;
    forfeit.Title.clear();
    forfeit.Message.clear();
    forfeit.IsConfirm = true;
    forfeit.CustomData = std::make_shared<KivoGUI::CustomAlertPayload>(
        KivoGUI::CustomAlertPayload::AlertType::GiftForfeit,
        std::map<std::string, Engine::Value>{{"IsGiftGameForfeit", Engine::Value(true)},
                                             {"IsGiftGameRecipientPlayer", Engine::Value(false)}});
    forfeit.OnAccept = [self = Engine::Ref<RecurringChallengeGiftDuplicateViewModel>(this)] {
        if (self) self->CloseDialog();
    };
    DomainEvents::Raise(forfeit);
}

void RecurringChallengeGiftDuplicateViewModel::CloseDialog() {
    // Pops only when the panel is on top; otherwise the pop would remove whatever screen lies
    // above it. The load flag is reset in either case.
    if (auto* stack = GiftingStack(); stack && stack->Current() == this) stack->Pop(nullptr);
    _buddiesLoaded = false;
}

// A change of IsFeelLucky is announced by the listener under that name alone, yet the shown name
// depends on it as well. Announcing both dependent properties here refreshes them once the player
// returns from the picker.
void RecurringChallengeGiftDuplicateViewModel::OnComingBack() {
    RaisePropertyChanged("SelectedFriendDisplayName");
    RaisePropertyChanged("IsFriendSelectedOrFeelingLucky");
}

void RecurringChallengeGiftDuplicateViewModel::LoadSelectedFriendProfilePicture() {
    auto* buddies = FindService<SelectBuddiesChallengeManager>();
    // The buddy's picture is the one the picker row stored when it was tapped, so nothing is
    // downloaded here. Without a buddy or a buddies manager the default picture for id -1 is
    // shown.
    _selectedFriendProfilePicture = IsFriendSelected() && buddies ? buddies->LastSelectedFriendProfilePicture()
                                                                  : WeeklyChallengePictures::Get().DefaultProfilePicture(-1);
    RaisePropertyChanged("SelectedFriendProfilePicture", _selectedFriendProfilePicture);
}

void RecurringChallengeGiftDuplicateViewModel::LoadSelectedFriendFramePicture() {
    auto* buddies = FindService<SelectBuddiesChallengeManager>();
    _selectedFriendFramePicture = IsFriendSelected() && buddies ? buddies->LastSelectedFriendFramePicture()
                                                                : WeeklyChallengePictures::Get().DefaultVanityFrame();
    RaisePropertyChanged("SelectedFriendFramePicture", _selectedFriendFramePicture);
}

// Both transitions reset the load flag, because the panel can also come and go without
// CloseDialog, for example when something else on the stack moves it.
void RecurringChallengeGiftDuplicateViewModel::Transition(KivoGUI::Segue* segue, bool reverseEdge) {
    ViewModel::Transition(segue, reverseEdge);
    _buddiesLoaded = false;
}

void RecurringChallengeGiftDuplicateViewModel::TransitionOut(bool reverseEdge) {
    ViewModel::TransitionOut(reverseEdge);
    _buddiesLoaded = false;
}

// ---- SelectBuddyGiftDuplicateViewModel ----

void SelectBuddyGiftDuplicateViewModel::Describe(Engine::ClassBuilder<SelectBuddyGiftDuplicateViewModel>& c) {
    using Self = SelectBuddyGiftDuplicateViewModel;
    // SearchBuddies has two overloads, and the cast picks the one without arguments for the
    // binding. The rows are boxed one by one because the view receives them as engine values.
    c.Namespace("Zidavo.Client")
        .Property("SelectBuddyCellChallengeData",
                  [](const Self& v) {
                      return Engine::BoxEach(v.SelectBuddyCellChallengeData());
                  })
        .Method("SearchBuddies", static_cast<void (Self::*)()>(&Self::SearchBuddies))
        .Method("SelectRandomBuddy", &Self::SelectRandomBuddy)
        .Method("OnLoaded", &Self::OnLoaded);
}

SelectBuddyGiftDuplicateViewModel* SelectBuddyGiftDuplicateViewModel::Find() {
    return FindService<SelectBuddyGiftDuplicateViewModel>();
}

void SelectBuddyGiftDuplicateViewModel::OnCreated() {
    SelectBuddyViewModel::OnCreated();
    CommonServiceFactory::Register<SelectBuddyGiftDuplicateViewModel>(*this);
}

void SelectBuddyGiftDuplicateViewModel::OnTeardown() {
    _onSearchFlag = {};
    CommonServiceFactory::Unregister<SelectBuddyGiftDuplicateViewModel>(*this);
    SelectBuddyViewModel::OnTeardown();
}

// Called by the view and again by LoadData, whichever comes first. The handle check keeps it to a
// single subscription, and a call made before the manager exists leaves the work to the next one.
void SelectBuddyGiftDuplicateViewModel::OnLoaded() {
    if (_onSearchFlag) return;
    auto* manager = Manager();
    if (!manager) return;
    // A search cleared anywhere brings the whole list back.
    _onSearchFlag = manager->ListenOnPropertyChanged([self = Engine::Ref<SelectBuddyGiftDuplicateViewModel>(this)](
                                                         const std::string& name) {
        if (!self || name != "HasEnteredSearchTerm") return;
        auto* current = self->Manager();
        // The full list returns only when the manager's flag and this picker's own term are both
        // clear. While a term is still held here, its filtered rows stay.
        if (!current || current->HasEnteredSearchTerm() || !self->_searchTerm.empty()) return;
        self->UpdateList(std::nullopt);
    });
}

void SelectBuddyGiftDuplicateViewModel::LoadData() {
    // Subscribes first, in case the picker is opened before its view has reported that it is
    // loaded.
    OnLoaded();
    auto* manager = Manager();
    // The suggestions arrive later, so the rows are rebuilt in the callback, unfiltered. Outside
    // gifting mode none are requested and only the base class loads.
    if (manager && manager->IsGiftingGame())
        manager->UpdateSuggestedGiftDuplicateUsers([self = Engine::Ref<SelectBuddyGiftDuplicateViewModel>(this)] {
            if (self) self->UpdateList(std::nullopt);
        });
    SelectBuddyViewModel::LoadData();
}

// Rebuilds the rows from the manager's suggestions. A missing or empty filter keeps all
// candidates; otherwise the name must contain the term, so "an" keeps "Joanna" and "Dan" and drops
// "Bob". A candidate without a user record has an empty name: it is listed without a filter and
// matches no term. With no manager or no suggestions the list becomes empty, and that is announced
// too.
void SelectBuddyGiftDuplicateViewModel::UpdateList(const std::optional<std::string>& filter) {
    std::vector<SelectGiftDuplicateBuddyCellChallengeModel> rows;
    auto* manager = Manager();
    const std::string wanted = filter ? GiftingLowerCase(*filter) : std::string();
    if (manager && manager->SuggestedGiftingGameUserDtoList())
        for (const auto& candidate : *manager->SuggestedGiftingGameUserDtoList()) {
            // Null candidates must be left out here, because the sort below reads GamesPlayed
            // through the pointer without a test.
            if (!candidate) continue;
            if (!wanted.empty()) {
                const std::string name = candidate->User ? GiftingLowerCase(candidate->User->Name.value_or("")) : std::string();
                if (name.find(wanted) == std::string::npos) continue;
            }
            rows.push_back({candidate});
        }
    // Most games played first; equal counts keep the server's order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.buddy->GamesPlayed > b.buddy->GamesPlayed;
    });
    _rows = std::move(rows);
    RaisePropertyChanged("SelectBuddyCellChallengeData");
}

// Filters on every change of the term, without waiting for a search to be submitted. An empty term
// goes through the same UpdateList and brings all rows back.
void SelectBuddyGiftDuplicateViewModel::SetSearchTerm(const std::string& term) {
    _searchTerm = term;
    RaisePropertyChanged("HasEnteredSearchTerm", HasEnteredSearchTerm());
    RaisePropertyChanged("ActivateCheckButton", ActivateCheckButton());
    RaisePropertyChanged("SearchTerm");
    RaisePropertyChanged("SelectBuddyCellChallengeData");
    UpdateList(_searchTerm);
}

void SelectBuddyGiftDuplicateViewModel::SearchBuddies(const std::optional<std::string>& searchTerm) {
    if (!searchTerm) return;
    auto* manager = Manager();
    const auto& candidates = manager ? manager->SuggestedGiftingGameUserDtoList() : std::nullopt;
    // With suggestions at hand the rows are filtered by the stored term and the search ends here.
    // The alert below is reached only when the suggestion list is missing or empty; for "Zed" its
    // English text reads "Zed" could not be found, with the quotes.
    if (candidates && !candidates->empty()) return UpdateList(_searchTerm);
    KivoGUI::RaiseAlert(
        GetLocalizedString("NoRematchBuddiesFoundError", "No Buddies Found",
                           "Shown when the user searches for a user that does not exist"),
        "\"" + *searchTerm + "\" " +
            GetLocalizedString("AccessBonusRollErrorMessage", "could not be found",
                               "This message is preceded by the players search term and is when no buddies are found."));
    SetSearchTerm("");
}

void SelectBuddyGiftDuplicateViewModel::SelectRandomBuddy() {
    auto* manager = Manager();
    if (!manager) return;
    // Set before the game is started, since the call at the end reads the flag back from the
    // manager. The player does not return to the panel: the lucky choice starts the game at once.
    manager->SetIsFeelLucky(true);
    HidePicker();
    // The panel leaves the stack as its own start does, so that the board comes onto a clean stack.
    if (auto* panel = RecurringChallengeGiftDuplicateViewModel::Find()) panel->CloseDialog();
    if (auto* gift = FindService<GiftDuplicateManager>()) gift->StartGiftGame(manager->IsFeelLucky());
}

void SelectBuddyGiftDuplicateViewModel::NavigateBack() {
    SelectBuddyViewModel::NavigateBack();  // tells the panel the player came back
    HidePicker();
}

void SelectBuddyGiftDuplicateViewModel::ShowPicker() {
    // The picker is shown by its own transition and is not pushed here, so the panel can still be
    // the stack's current screen, which CloseDialog requires before it pops.
    _shown = true;
    Transition(nullptr, false);
}

void SelectBuddyGiftDuplicateViewModel::HidePicker() {
    // A row choice, the random choice and going back all end here. Clearing the flag before the
    // transition makes a repeated or nested call do nothing.
    if (!_shown) return;
    _shown = false;
    TransitionOut(false);
}

// ---- SelectBuddyGitfDuplicateCellViewModel ----

void SelectBuddyGitfDuplicateCellViewModel::Describe(Engine::ClassBuilder<SelectBuddyGitfDuplicateCellViewModel>& c) {
    using Self = SelectBuddyGitfDuplicateCellViewModel;
    c.Namespace("Zidavo.Client").Property("GamesPlayed", &Self::GamesPlayed).Property("BuddyName", &Self::BuddyName);
}

std::string SelectBuddyGitfDuplicateCellViewModel::BuddyName() const {
    return _row && _row->buddy && _row->buddy->User ? _row->buddy->User->Name.value_or("") : std::string();
}

void SelectBuddyGitfDuplicateCellViewModel::SetData(const Engine::Value& data) {
    SelectBuddyCellViewModel::SetData(data);
    const auto row = data.TryAs<SelectGiftDuplicateBuddyCellChallengeModel>();
    auto* manager = Manager();
    // A row bound outside gifting mode keeps its content.
    if (!row || !manager || !manager->IsGiftingGame()) return;
    // Stored before the update methods run, as they read the candidate from it and their callbacks
    // later compare against it to recognise a late answer.
    _row = *row;
    // Reset because rows are reused: a candidate without a user record must show "0", not the
    // count of the buddy shown before.
    _gamesPlayed = "0";
    UpdateBuddyPicture();
    UpdateBuddyVanityFrame();
    if (_row->buddy && _row->buddy->User) _gamesPlayed = std::to_string(_row->buddy->GamesPlayed);
    RaisePropertyChanged("GamesPlayed");
    RaisePropertyChanged("BuddyName");
    UpdateBuddyVanityDice();
}

// The texture cache keeps a downloaded picture for each holder: a reused row
// gives its last candidate's back before taking the next, and a row that goes
// gives its own back. [dc:gift-row-picture-released]
void SelectBuddyGitfDuplicateCellViewModel::ReleaseDownloadedPicture() {
    if (!_pictureDownloaded) return;
    // Cleared before the release, so a teardown after a rebind does not give the same picture back
    // twice. Default pictures leave the flag false and are not released.
    _pictureDownloaded = false;
    WeeklyChallengePictures::Get().ReleasePicture(_buddyPicture);
}

void SelectBuddyGitfDuplicateCellViewModel::OnTeardown() {
    ReleaseDownloadedPicture();
    SelectBuddyCellViewModel::OnTeardown();
}

void SelectBuddyGitfDuplicateCellViewModel::UpdateBuddyPicture() {
    // Has to run before the default overwrites _buddyPicture; after that the downloaded sprite
    // could no longer be reached to give it back.
    ReleaseDownloadedPicture();
    if (!_row) return;
    const WeeklyChallengePictures pictures = WeeklyChallengePictures::Get();
    _buddyPicture = pictures.DefaultProfilePicture(-1);
    RaisePropertyChanged("BuddyPicture", _buddyPicture);
    const auto& user = _row->buddy ? _row->buddy->User : nullptr;
    if (!user || !user->UserPicture || !user->UserPicture->Small || user->UserPicture->Small->empty() ||
        !GetGameObject().ActiveInHierarchy())
        return;
    // A reused row may be bound to another candidate before the picture comes: that one's is not this one's. [dc:gift-row-picture-follows-candidate]
    pictures.FetchPicture(*user->UserPicture->Small,
                          [self = Engine::Ref<SelectBuddyGitfDuplicateCellViewModel>(this), candidate = _row->buddy](Engine::Value sprite) {
                              if (sprite.IsNull()) return;
                              // A late sprite is already held on behalf of this request, so it is
                              // released even though it is not shown. The null test above comes
                              // first because a failed load leaves nothing to release.
                              if (!self || !self->_row || self->_row->buddy != candidate)
                                  return WeeklyChallengePictures::Get().ReleasePicture(sprite);
                              // Two answers can both pass the candidate test: if the row is bound
                              // twice to the same buddy before the first picture arrives, both
                              // requests match. The second answer gives back the first one's
                              // sprite here before replacing it.
                              self->ReleaseDownloadedPicture();
                              self->_buddyPicture = std::move(sprite);
                              self->_pictureDownloaded = true;
                              self->RaisePropertyChanged("BuddyPicture", self->_buddyPicture);
                          });
}

void SelectBuddyGitfDuplicateCellViewModel::UpdateBuddyVanityFrame() {
    if (!_row || !_row->buddy || !_row->buddy->User) return;
    const std::string key =
        EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(_row->buddy->User->EquippedVanityItems.get());
    const WeeklyChallengePictures pictures = WeeklyChallengePictures::Get();
    // The default frame until the candidate's comes (a frame that cannot be loaded leaves it); a late
    // frame of an earlier candidate of this row is dropped. [dc:gift-row-picture-follows-candidate]
    _buddyVanityFrame = pictures.DefaultVanityFrame();
    RaisePropertyChanged("BuddyVanityFrame", _buddyVanityFrame);
    // The callback carries the candidate it was asked for, and comparing it with the row's current
    // one is what detects a rebind. Unlike pictures, frames are stored without a release flag.
    pictures.FetchFrame(
        key, [self = Engine::Ref<SelectBuddyGitfDuplicateCellViewModel>(this), candidate = _row->buddy](Engine::Value sprite) {
            if (!self || sprite.IsNull() || !self->_row || self->_row->buddy != candidate) return;
            self->_buddyVanityFrame = std::move(sprite);
            self->RaisePropertyChanged("BuddyVanityFrame", self->_buddyVanityFrame);
        });
}

// The candidate's equipped dice, by the key the vanity catalogue serves
// thumbnails of (the default dice without one).
void SelectBuddyGitfDuplicateCellViewModel::UpdateBuddyVanityDice() {
    if (!_row || !_row->buddy || !_row->buddy->User) return;
    const std::string key =
        EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(_row->buddy->User->EquippedVanityItems.get());
    // Dice thumbnails go through the same FetchFrame as the frames, since both are asked for by
    // commodity key. The same tests apply: a failed load, a destroyed row or a row now bound to
    // someone else drops the answer.
    WeeklyChallengePictures::Get().FetchFrame(
        key, [self = Engine::Ref<SelectBuddyGitfDuplicateCellViewModel>(this), candidate = _row->buddy](Engine::Value sprite) {
            if (!self || sprite.IsNull() || !self->_row || self->_row->buddy != candidate) return;
            self->_vanityDicePicture = std::move(sprite);
            self->RaisePropertyChanged("VanityDicePicture", self->_vanityDicePicture);
        });
}

void SelectBuddyGitfDuplicateCellViewModel::SelectBuddy() {
    auto* manager = Manager();
    if (!manager) return;
    // Choosing a buddy must undo an earlier lucky choice, since that flag outranks the buddy both
    // in the panel's text and when the game is started.
    manager->SetIsFeelLucky(false);
    manager->SetBuddySelected(true);
    if (!_row) return;
    // Both pictures are stored before the buddy is set, because the change of buddy makes the
    // panel's listener read them. They are whatever the row shows at the tap, so a buddy picked
    // before the download ends is remembered with the default picture.
    manager->SetLastSelectedFriendProfilePicture(_buddyPicture);
    manager->SetLastSelectedFriendFramePicture(_buddyVanityFrame);
    manager->SetGiftDuplicateBuddySelectedInList(_row->buddy);
    if (auto* panel = RecurringChallengeGiftDuplicateViewModel::Find()) panel->OnComingBack();
    if (auto* picker = SelectBuddyGiftDuplicateViewModel::Find()) picker->HidePicker();
}

// ---- RecurringChallengeGiftingGameChallengeRequestViewModel ----

void RecurringChallengeGiftingGameChallengeRequestViewModel::Describe(
    Engine::ClassBuilder<RecurringChallengeGiftingGameChallengeRequestViewModel>& c) {
    using Self = RecurringChallengeGiftingGameChallengeRequestViewModel;
    c.Namespace("Zidavo.Client")
        .Property("GiftPanelTitle", &Self::GiftPanelTitle)
        .Property("SubTitle", &Self::SubTitle)
        .Property("GifterPicture", &Self::GifterPicture)
        .Property("GifterVanityFramePicture", &Self::GifterVanityFramePicture)
        .Method("Accept", &Self::Accept)
        .Method("Dismiss", &Self::Dismiss);
}

RecurringChallengeGiftingGameChallengeRequestViewModel* RecurringChallengeGiftingGameChallengeRequestViewModel::Find() {
    return FindService<RecurringChallengeGiftingGameChallengeRequestViewModel>();
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<RecurringChallengeGiftingGameChallengeRequestViewModel>(*this);
    // Registered a second time under the interface, so that code knowing only
    // ICellGiftRequestPopup can open the popup. OnTeardown must remove both entries, or one would
    // still point to a destroyed object.
    CommonServiceFactory::Register<ICellGiftRequestPopup>(*this);
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<ICellGiftRequestPopup>(*this);
    CommonServiceFactory::Unregister<RecurringChallengeGiftingGameChallengeRequestViewModel>(*this);
    ViewModel::OnTeardown();
}

std::string RecurringChallengeGiftingGameChallengeRequestViewModel::GiftPanelTitle() const { return GiftPanelTitleText(); }

std::string RecurringChallengeGiftingGameChallengeRequestViewModel::SubTitle() const {
    return FormatShownText(GetLocalizedString("RChallengeGiftingGameChallengeRequestSubtitle", "{0} sent you Mistery Varo!",
                                              "SubTitle when recipient player receives gift game invitation"),
                           _summary ? _summary->OpponentDisplayName.value_or("") : std::string());
}

// Fills the popup for one of two roads. From a push there is no caller to start the game, so the
// download begins at once and Accept opens its result. Otherwise the caller's start function is
// kept for Accept and the gifter's pictures are loaded. The subtitle is announced last on both
// roads, after the summary has been stored.
void RecurringChallengeGiftingGameChallengeRequestViewModel::SetDataVM(Summary gameInfo,
                                                                        std::function<void(const std::string&)> startGame,
                                                                        bool isOpenedFromPushNotification) {
    _fromPush = isOpenedFromPushNotification;
    _summary = std::move(gameInfo);
    // Dropped so that Accept cannot open the game of an earlier showing while the new download is
    // still under way.
    _downloaded = nullptr;
    // Gives each showing its own number, which the callbacks carry along. If game A gets 1 and
    // game B then gets 2, A's answer still carries 1, differs from _download and is ignored.
    // Accept from a push and Dismiss raise the number as well, which cancels what is pending.
    const int download = ++_download;
    if (_fromPush) {
        auto* games = FindGamesManager();
        if (games && _summary)
            games->DownloadGame(_summary->GameId.value_or(""),
                                [self = Engine::Ref<RecurringChallengeGiftingGameChallengeRequestViewModel>(this), download](
                                    IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
                                    // Answered after the popup moved on (closed, or another game): nothing to do.
                                    if (!self || self->_download != download) return;
                                    // An answer without a game counts as a failure just like an
                                    // error. The popup goes away with the alert, as Accept would
                                    // have nothing to open.
                                    if (error || !response || !response->Game) {
                                        GiftingRaiseOpenGameErrorAlert();
                                        self->HidePopup();
                                        return;
                                    }
                                    // Only kept: the board opens when the player accepts, not when
                                    // the download ends.
                                    self->_downloaded = response;
                                });
    } else {
        _start = std::move(startGame);
        LoadGifterPictures(download);
    }
    RaisePropertyChanged("SubTitle", SubTitle());
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::LoadGifterPictures(int download) {
    if (!_summary) return;
    // A summary without its players' records names no gifter to load.
    std::shared_ptr<PlayerDto> gifter;
    // The conversion may throw for a summary that lacks the records it needs. The exception is
    // swallowed and gifter stays null, so the defaults below are still shown and the method stops
    // before reading any address.
    try {
        gifter = DataTransferObjectShims::GameInfoOpponentToPlayerDto(_summary.get());
    } catch (const std::exception&) {
    }
    const WeeklyChallengePictures pictures = WeeklyChallengePictures::Get();
    // This gifter's defaults until their own arrive: never the gifter of the
    // game before. [dc:gift-request-gifter-defaults]
    _gifterPicture = pictures.DefaultProfilePicture(_summary->OpponentUserId);
    _gifterFrame = pictures.DefaultVanityFrame();
    RaisePropertyChanged("GifterPicture", _gifterPicture);
    RaisePropertyChanged("GifterVanityFramePicture", _gifterFrame);
    if (!gifter) return;
    const Engine::Ref<RecurringChallengeGiftingGameChallengeRequestViewModel> self(this);
    std::string address;
    // Takes the largest picture available. An address counts only if it is present and not empty:
    // with an empty large one and a medium one set, the medium is used and the small one is not
    // looked at.
    for (const auto* url : {&gifter->PictureUrlLarge, &gifter->PictureUrlMedium, &gifter->PictureUrlSmall})
        if (url->has_value() && !(*url)->empty()) {
            address = **url;
            break;
        }
    // A picture or frame that cannot be loaded leaves the one shown.
    if (!address.empty())
        pictures.FetchPicture(address, [self, download](Engine::Value sprite) {
            if (!self || self->_download != download || sprite.IsNull()) return;
            self->_gifterPicture = std::move(sprite);
            self->RaisePropertyChanged("GifterPicture", self->_gifterPicture);
        });
    const std::string frameKey = EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(gifter->EquippedVanityItems.get());
    // The default frame is already on display, so neither a missing key nor the default key needs
    // a download.
    if (frameKey.empty() || frameKey == EquippedVanityItemsExtensions::DefaultVanityFrameKey) return;
    pictures.FetchFrame(frameKey, [self, download](Engine::Value sprite) {
        if (!self || self->_download != download || sprite.IsNull()) return;
        self->_gifterFrame = std::move(sprite);
        self->RaisePropertyChanged("GifterVanityFramePicture", self->_gifterFrame);
    });
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::Show(const Summary& summary,
                                                                   std::function<void(const std::string&)> start) {
    // The data goes in before the popup is pushed, so it does not appear with the sender of an
    // earlier game.
    SetDataVM(summary, std::move(start), false);
    ShowPopup();
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::ShowFromPush(const Summary& summary) {
    SetDataVM(summary, nullptr, true);
    ShowPopup();
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::ShowPopup() {
    if (auto* stack = GiftingStack()) stack->Push(this, /*isIsolated=*/true, /*allowBack=*/true);
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::HidePopup() {
    // Pops only while the popup is the current screen. The failed download, Accept and Dismiss can
    // all call it without first checking what is on top.
    if (auto* stack = GiftingStack(); stack && stack->Current() == this) stack->Pop(nullptr);
}

// Closes the popup first, so the game does not open underneath it. From a push the downloaded game
// is opened directly; otherwise the id is handed to the start function, provided there are both a
// function and an id.
void RecurringChallengeGiftingGameChallengeRequestViewModel::Accept() {
    HidePopup();
    const std::string gameId = _summary ? _summary->GameId.value_or("") : std::string();
    if (_fromPush) {
        // Before the download has arrived there is nothing to open.
        if (_downloaded) GiftDuplicateManager::OpenDownloadedGame(_downloaded);
        _fromPush = false;
        // Makes a download still under way count as outdated. After an early tap its answer
        // neither fills _downloaded nor raises an alert for a popup the player has already left.
        ++_download;
        return;
    }
    if (_start && !gameId.empty()) _start(gameId);
}

void RecurringChallengeGiftingGameChallengeRequestViewModel::Dismiss() {
    HidePopup();
    // Outdates a pending download or picture before the forfeit begins, so a late failure cannot
    // raise the open-game alert over the forfeit dialog.
    ++_download;
    _fromPush = false;
    // Refusing the gift goes through the forfeit road of the games list, with the flag that marks
    // the recipient's first dialog. Without a summary there is no game to forfeit and the popup
    // simply closes.
    if (_summary) GameCellViewModel::DownloadAndForfeitGame(_summary, nullptr, /*isGiftRecipientPlayer1stForfeitDialog=*/true);
}

// ---- RecurringChallengeGiftForfeitAlertViewModel ----

void RecurringChallengeGiftForfeitAlertViewModel::Describe(Engine::ClassBuilder<RecurringChallengeGiftForfeitAlertViewModel>& c) {
    using Self = RecurringChallengeGiftForfeitAlertViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsRecipientPlayer", &Self::IsRecipientPlayer)
        .Property("ChallengeForfeitTitle", &Self::ChallengeForfeitTitle);
}

void RecurringChallengeGiftForfeitAlertViewModel::OnCreated() {
    AlertViewModel::OnCreated();
    CommonServiceFactory::Register<RecurringChallengeGiftForfeitAlertViewModel>(*this);
}

void RecurringChallengeGiftForfeitAlertViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<RecurringChallengeGiftForfeitAlertViewModel>(*this);
    AlertViewModel::OnTeardown();
}

std::string RecurringChallengeGiftForfeitAlertViewModel::ChallengeForfeitTitle() const {
    return GetLocalizedString("RChallengeGiftForfeitTitle", "FORFEIT PRIZE?", "When player forfeits gift game");
}

// Claims an alert by its payload type alone. An event without custom data belongs to some other
// alert; the one raised by the gift panel's Close carries GiftForfeit and lands here.
bool RecurringChallengeGiftForfeitAlertViewModel::EventIsForMe(const AlertForVMEvent& e) const {
    return e.CustomData && e.CustomData->Type == KivoGUI::CustomAlertPayload::AlertType::GiftForfeit;
}

// The title, message and button texts are unnamed because this alert does not use them; from the
// event it takes the two callbacks and the payload.
void RecurringChallengeGiftForfeitAlertViewModel::Show(const std::string&, const std::string&, const std::string&,
                                                       std::function<void()> onDismiss, bool, const std::string&,
                                                       std::function<void()> onAccept, bool, bool, bool, bool,
                                                       std::shared_ptr<const KivoGUI::CustomAlertPayload> customData) {
    Transition(nullptr, false);
    AlertManager* manager = Manager();
    if (manager) manager->AlertVisible = true;
    // Reset on each showing because the same alert object serves both sides. A payload that is
    // missing, lacks the key or holds something other than a bool therefore means the gifter's
    // side; Close passes false explicitly.
    _isRecipientPlayer = false;
    if (customData)
        if (const auto found = customData->Data.find("IsGiftGameRecipientPlayer"); found != customData->Data.end())
            _isRecipientPlayer = found->second.TryAs<bool>().value_or(false);
    RaisePropertyChanged("IsRecipientPlayer", _isRecipientPlayer);
    if (manager) manager->HasAlert = true;
    // Kept for the player's answer. For the gift panel the accept function closes the panel, so
    // replacing these on each showing keeps an answer from reaching an earlier requester.
    _onAccept = std::move(onAccept);
    _onDismiss = std::move(onDismiss);
    ++_shownCount;
}

// Enters the screens in the type registry under one group. A new view model added above needs its
// own line here to be known to the registry.
void RegisterGiftingScreenTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<RecurringChallengeGiftDuplicateViewModel>("Gifting");
    types.Register<SelectBuddyGiftDuplicateViewModel>("Gifting");
    types.Register<SelectBuddyGitfDuplicateCellViewModel>("Gifting");
    types.Register<RecurringChallengeGiftingGameChallengeRequestViewModel>("Gifting");
    types.Register<RecurringChallengeGiftForfeitAlertViewModel>("Gifting");
}

}  // namespace Zidavo::Client
