/*
 * Drives the awards screen: a menu of four states, the list of award sections, counters for awards
 * and gifts, and the tournament and tower lists. OnCreated subscribes to the managers, OnLoaded
 * registers the menu as a service and listens for deep links, and HandleSegueComplete refreshes
 * everything once the screen is shown. List changes go through UpdateAwards, which starts at most
 * one RebuildSections at a time; that routine waits for the awards and hands the built sections to
 * ApplySections, which reuses matching views. Other managers are looked up at each use and may be
 * absent.
 */
#include "progress/menu/AwardsMenuViewModel.h"

#include "engine/BoxedLists.h"
#include "progress/menu/AwardsAid.h"
#include "progress/menu/AwardPictures.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "vanity/themes/ActiveColorDatabase.h"

#include <algorithm>
#include <cctype>

#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "games/ports/AwardsEventPorts.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "progress/TournamentPorts.h"
#include "progress/awards/AwardsManager.h"
#include "progress/menu/AwardsSectionViewModel.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/paging/TransitionButtons.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::DomainEvents;

namespace {

AwardsManager* MenuAwards() {
    return CommonServiceFactory::FindService<AwardsManager>();
}

// Returns null while the service is not registered. Callers therefore test the pointer, and a
// feature whose service is missing reads as empty or does nothing.
template <class T>
T* Port() {
    return CommonServiceFactory::FindService<T>();
}

void CheckFtue(ScreenTrigger trigger) {
    if (auto* lessons = Port<IMenuLessons>()) lessons->CheckFtue(trigger, false);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The names are the contract with the views and must match the strings passed to
// RaisePropertyChanged. MenuState crosses this border as an int, and writing it goes through
// SetMenuState, so a value from a view is clamped like any other.
void AwardsMenuViewModel::Describe(Engine::ClassBuilder<AwardsMenuViewModel>& c) {
    using V = AwardsMenuViewModel;
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("AwardsListReady", &V::AwardsListReady)
        .Property("MenuState", [](const V& v) { return static_cast<int>(v.MenuState()); }, &V::SetMenuState)
        .Property("SortedAchievementGroups",
                  [](const V& v) {
                      return Engine::BoxEach(v.SortedAchievementGroups());
                  })
        .Property("SortedAchievementGroupsComparer", [](const V&) { return AwardSections::SectionComparer(); })
        .Property("HasAwards", &V::HasAwards)
        .Property("AwardsCount", &V::AwardsCount)
        .Property("HasGifts", &V::HasGifts)
        .Property("GiftCount", &V::GiftCount)
        .Property("HasSeasonsTournamentRewards", &V::HasSeasonsTournamentRewards)
        .Property("ShowTournamentView", &V::ShowTournamentView)
        .Property("SeasonsTournamentRewards", &V::SeasonsTournamentRewards)
        .Property("Tournaments", &V::Tournaments)
        .Property("SeasonsDMSTowers", &V::SeasonsDMSTowers)
        .Property("Level", &V::Level)
        .Property("LevelImage", &V::LevelImage)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("XpTextColor", &V::XpTextColor)
        .Property("ShouldShowScratchers", &V::ShouldShowScratchers)
        .Method("OpenAwardsMenu", &V::OpenAwardsMenu)
        .Method("NavigateToVanityDice", &V::NavigateToVanityDice)
        .Method("OpenFramesMenu", &V::OpenFramesMenu)
        .Method("OpenRewardsMenu", &V::OpenRewardsMenu)
        .Method("OpenSeasonsTournamentLobby", &V::OpenSeasonsTournamentLobby)
        .Method("OpenSeasonsDMSLobby", &V::OpenSeasonsDMSLobby)
        .Method("NextMenu", &V::NextMenu)
        .Method("PrevMenu", &V::PrevMenu)
        .Method("ForceUpdate", &V::ForceUpdate)
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); });
}

// Most listeners here raise changes only while the screen is in front. What is missed meanwhile is
// made up by HandleSegueComplete, which forces an update and announces all properties.
void AwardsMenuViewModel::OnCreated() {
    KivoGUI::ViewModel::OnCreated();
    const Engine::Ref<AwardsMenuViewModel> self(this);
    if (auto* awards = MenuAwards())
        _awardsChanges = awards->ListenOnPropertyChanged([self](const std::string& name) {
            // IsCurrent also accepts the main lobby on top, so the award count and sections stay
            // fresh there; the other listeners demand that the menu itself is on top.
            if (!self || !self->IsCurrent()) return;
            if (name == "AwardCompleted") {
                // A completed award marks the list as not ready until ApplySections has run. The
                // plain "Awards" change below leaves the mark alone, so the present list counts as
                // ready while it is being rebuilt.
                self->_awardsListReady = false;
                self->UpdateAwards();
            } else if (name == "Awards") {
                self->RaisePropertyChanged("AwardsCount", self->AwardsCount());
                self->RaisePropertyChanged("HasAwards", self->HasAwards());
                self->UpdateAwards();
            }
        });
    if (auto* rewards = Port<IAwardsEventRewards>()) {
        const auto unclaimed = rewards->UnclaimedRewards();
        // Read once by hand, because the listener reports only changes from here on.
        _hasSeasonsTournamentRewards = unclaimed && !unclaimed->empty();
        _rewardChanges = rewards->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
            if (!self || name != "Rewards") return;
            auto* port = Port<IAwardsEventRewards>();
            const auto list = port ? port->UnclaimedRewards() : nullptr;
            // The flag is updated before the test for the top of the stack, so a covered menu
            // still holds the right answer when it is read later; only the announcement is
            // skipped.
            self->_hasSeasonsTournamentRewards = list && !list->empty();
            if (!KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(self.Get())) return;
            self->RaisePropertyChanged("HasSeasonsTournamentRewards", self->_hasSeasonsTournamentRewards);
            self->RaisePropertyChanged("ShowTournamentView", self->ShowTournamentView());
            self->RaisePropertyChanged("SeasonsTournamentRewards");
        });
    }
    // Called again from ForceUpdate, in case the aid service is not registered yet.
    ListenToAid();
    if (auto* tournaments = Port<IProgressTournaments>())
        _tournamentChanges = tournaments->ListenOnChanges([self](const std::string& name) {
            if (!self || name != "Tournaments") return;
            if (!KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(self.Get())) return;
            self->RaisePropertyChanged("Tournaments");
            self->RaisePropertyChanged("ShowTournamentView", self->ShowTournamentView());
        });
    if (auto* towers = Port<IProgressTowers>())
        _towerChanges = towers->ListenOnChanges([self](const std::string& name) {
            if (!self || name != "Towers") return;
            if (!KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(self.Get())) return;
            self->RaisePropertyChanged("SeasonsDMSTowers");
        });
}

// The aid manager may wake after the menu: it is looked up again on use.
void AwardsMenuViewModel::ListenToAid() {
    // An existing subscription makes this a no-op, so it can be called on each update without the
    // gift count being announced twice.
    if (_aidChanges) return;
    auto* aid = Port<IAwardsAid>();
    if (!aid) return;
    const Engine::Ref<AwardsMenuViewModel> self(this);
    _aidChanges = aid->Notifier().ListenOnPropertyChanged([self](const std::string& name) {
        if (!self || name != "GiftCount") return;
        self->RaisePropertyChanged("HasGifts", self->HasGifts());
        self->RaisePropertyChanged("GiftCount", self->GiftCount());
    });
}

bool AwardsMenuViewModel::HasGifts() const {
    const auto* aid = Port<IAwardsAid>();
    return aid && aid->GiftCount() > 0;
}

// Inserts commas from the right, three digits at a time: "1234567" has 7 characters, so a comma
// goes in at 4 and then at 1, giving "1,234,567". The lower bound is 1 for a negative number, so
// "-123456" becomes "-123,456" and no comma follows the sign.
std::string AwardsMenuViewModel::GiftCount() const {
    const auto* aid = Port<IAwardsAid>();
    std::string digits = std::to_string(aid ? aid->GiftCount() : 0);
    for (int at = static_cast<int>(digits.size()) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3) digits.insert(at, ",");
    return digits;
}

bool AwardsMenuViewModel::ShowTournamentView() const { return _hasSeasonsTournamentRewards || !Tournaments().empty(); }

// Builds a new list on each read. Only the item types named in the switch are shown; any other
// type, and null entries, are left out, so a newly added type has to be listed here to appear.
std::vector<Engine::Value> AwardsMenuViewModel::SeasonsTournamentRewards() const {
    using Duvevoze::Common::RewardInboxItemType;
    std::vector<Engine::Value> rewards;
    auto* port = Port<IAwardsEventRewards>();
    const auto list = port ? port->UnclaimedRewards() : nullptr;
    if (!list) return rewards;
    for (const auto& entry : *list) {
        if (!entry) continue;
        switch (entry->ItemType) {
            case RewardInboxItemType::RegularTournament:
            case RewardInboxItemType::PremiumTournament:
            case RewardInboxItemType::CustomerService:
            case RewardInboxItemType::SpecialEvent:
            case RewardInboxItemType::SitAndGo: rewards.push_back(Engine::Value::BoxShared(entry)); break;
            default: break;
        }
    }
    return rewards;
}

// A tower is left out only when its status says it was never played. One without a status is kept,
// since nothing says it is unplayed.
std::vector<Engine::Value> AwardsMenuViewModel::SeasonsDMSTowers() const {
    std::vector<Engine::Value> played;
    if (const auto* towers = Port<IProgressTowers>())
        for (const auto& tower : towers->Towers())
            if (tower && !(tower->Status && tower->Status->NeverPlayed)) played.push_back(Engine::Value::BoxShared(tower));
    return played;
}

// Also read by ShowTournamentView, which needs only to know whether it is empty. Null entries are
// dropped here, so a list of nothing but nulls hides the view.
std::vector<Engine::Value> AwardsMenuViewModel::Tournaments() const {
    std::vector<Engine::Value> tournaments;
    if (const auto* port = Port<IProgressTournaments>())
        for (const auto& dto : port->EnterableDailies())
            if (dto) tournaments.push_back(Engine::Value::BoxShared(dto));
    return tournaments;
}

void AwardsMenuViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    // Read once from the palette; award cells ask this menu for the colour when they show a
    // "Stars" reward. Black is used when the palette has no entry.
    _xpTextColor = ActiveColorDatabase::ColorOr(GetWorld(), "BVThemeColorXpQuantity", Engine::Color::Black());
}

Engine::Value AwardsMenuViewModel::LevelImage() const { return AwardPictures::LevelBadge(Level()); }

Engine::Color AwardsMenuViewModel::BadgeTitleColor() const { return AwardPictures::BadgeTitleColor(Level()); }

void AwardsMenuViewModel::OnTeardown() {
    KivoGUI::ViewModel::OnTeardown();
    // Another instance may hold the registration, as OnLoaded leaves an existing one in place.
    // Comparing the address keeps this menu from removing a service it did not provide.
    if (CommonServiceFactory::ServiceExists<AwardsMenuViewModel>() && &CommonServiceFactory::GetService<AwardsMenuViewModel>() == this)
        CommonServiceFactory::Unregister<AwardsMenuViewModel>(*this);
}

void AwardsMenuViewModel::OnLoaded() {
    // The first menu loaded stays the registered one; registering here makes its XP colour
    // available to the cells.
    if (!CommonServiceFactory::ServiceExists<AwardsMenuViewModel>()) CommonServiceFactory::Register<AwardsMenuViewModel>(*this);
    SetMenuState(static_cast<int>(AwardMenuState::Awards));
    // The subscription is held in a member so that it lasts as long as the menu, and the lambda
    // still tests its Ref before using it.
    _deepLinks = DomainEvents::Subscribe<DeepLinkRequestedEvent>(
        [self = Engine::Ref<AwardsMenuViewModel>(this)](const DeepLinkRequestedEvent& link) {
            if (self) self->HandleDeepLink(link.Host, link.AbsolutePath);
        });
    // Once per load; the second version's switch reads false while it is off,
    // so the part stays hidden. On the application's host: the screen is
    // hidden right after its load.  [dc:awards-menu-scratchers-host]
    KivoGUI::KivoApplication::StartApplicationRoutine(CheckToShowScratchers(Engine::Ref<AwardsMenuViewModel>(this)));
}

// Waits until the switch is known at all: an empty optional means "not yet answered", which
// differs from false. The wait ends as well when the menu is gone.
Engine::Routine AwardsMenuViewModel::CheckToShowScratchers(Engine::Ref<AwardsMenuViewModel> self) {
    auto known = Engine::WaitUntil([self] {
        const auto* scratchers = FindService<IMenuScratchersActivation>();
        return !self || (scratchers && scratchers->IsFeatureEnabled().has_value());
    });
    co_await known;
    if (!self) co_return;
    // Both dereferences rely on the wait above: with the menu still alive, it can only have ended
    // because the service was there and its answer had a value.
    const bool show = *FindService<IMenuScratchersActivation>()->IsFeatureEnabled();
    if (show == self->_shouldShowScratchers) co_return;
    self->_shouldShowScratchers = show;
    self->RaisePropertyChanged("ShouldShowScratchers");
}

std::string AwardsMenuViewModel::HeaderTitle() const { return AwardsText("AwardsHeader", "Awards", "Header for the Awards page"); }

// Out-of-range values are clamped to 0..3, so 5 becomes 3 and -1 becomes 0. The change is
// announced even if the state stays the same.
void AwardsMenuViewModel::SetMenuState(int state) {
    _menuState = static_cast<AwardMenuState>(std::clamp(state, 0, 3));
    // The position in _stateViews is the state's number, so the order of the views must follow the
    // enum. Exactly the matching view is activated; empty slots are skipped.
    for (std::size_t i = 0; i < _stateViews.size(); ++i)
        if (_stateViews[i]) _stateViews[i]->SetActive(static_cast<int>(i) == static_cast<int>(_menuState));
    RaisePropertyChanged("MenuState", static_cast<int>(_menuState));
}

// Leaves out views destroyed since the last rebuild. The pointers are borrowed: the next
// ApplySections may destroy the objects behind them, so they should not be kept.
std::vector<AwardsSectionViewModel*> AwardsMenuViewModel::Sections() const {
    std::vector<AwardsSectionViewModel*> sections;
    for (const auto& section : _sections)
        if (section) sections.push_back(section.Get());
    return sections;
}

bool AwardsMenuViewModel::HasAwards() const {
    auto* awards = MenuAwards();
    return awards && awards->CountReadyForCompletion() > 0;
}

std::string AwardsMenuViewModel::AwardsCount() const {
    auto* awards = MenuAwards();
    return IntExtensions::GroupedString(awards ? awards->CountReadyForCompletion() : 0);
}

// Level 1 stands in while there is no manager, so badge and title colour can be computed at once.
int AwardsMenuViewModel::Level() const {
    auto* awards = MenuAwards();
    return awards ? awards->Level() : 1;
}

void AwardsMenuViewModel::OpenAwardsMenu() {
    // The test must come before SetMenuState, which overwrites the state it looks at. Opening the
    // awards page while already on it therefore causes no refresh, and neither does opening it on
    // an inactive object.
    if (_menuState != AwardMenuState::Awards && GetGameObject().ActiveInHierarchy()) ForceUpdate();
    SetMenuState(static_cast<int>(AwardMenuState::Awards));
    CheckFtue(ScreenTrigger::Achievements);
}

// Lets the caller leave out the lesson check, which NavigateToVanityDice always makes.
void AwardsMenuViewModel::OpenDiceMenu(bool checkFtue) {
    SetMenuState(static_cast<int>(AwardMenuState::Varo));
    if (checkFtue) CheckDiceFTUE();
}

void AwardsMenuViewModel::NavigateToVanityDice() {
    SetMenuState(static_cast<int>(AwardMenuState::Varo));
    CheckDiceFTUE();
}

void AwardsMenuViewModel::CheckDiceFTUE() { CheckFtue(ScreenTrigger::VanityDice); }

void AwardsMenuViewModel::OpenFramesMenu() {
    SetMenuState(static_cast<int>(AwardMenuState::Frames));
    CheckFtue(ScreenTrigger::VanityFrames);
}

// The page is opened in any case; the connect prompt comes on top of it for players who are not
// connected. A missing social service counts as not connected.
void AwardsMenuViewModel::OpenRewardsMenu() {
    SetMenuState(static_cast<int>(AwardMenuState::Rewards));
    auto* social = Port<IMenuSocialNetwork>();
    if (social && social->IsConnected()) return;
    KivoGUI::AlertEvent alert;
    alert.Title = AwardsText("AidConnectToFacebookPromptTitle", "Connect to Facebook",
                             "Shown as popup question when non Facebook connected users navigate to Varo Aid");
    alert.Message = AwardsText("AidConnectToFacebookPromptBody", "Gifting is only available to Facebook connected users",
                               "Shown as popup question when non Facebook connected users navigate to Varo Aid");
    alert.ActionLabel = AwardsText("AidConnectToFacebookActionLabel", "Connect", "Label on button to allow user to connect to Facebook to use aid");
    alert.DeclineLabel = AwardsText("AidConnectToFacebookDeclineLabel", "Later", "Label on button to allow user to not connect to Facebook to use aid");
    alert.IsConfirm = true;
    alert.IsConfirmOnRight = true;
    // The alert can be answered long after it was raised, so the service is looked up again at
    // that moment and the menu is held only by a Ref.
    alert.OnAccept = [self = Engine::Ref<AwardsMenuViewModel>(this)] {
        auto* network = Port<IMenuSocialNetwork>();
        if (!network) return KivoGUI::RaiseAlert("Connect to Facebook", "Connecting to Facebook is not available.");
        // The gift refresh does not need the menu and is done even if it is gone by then; only the
        // announcement depends on it.
        network->ConnectCurrentAccount([self] {
            // The gifts of the newly connected account are fetched at once,
            // so the page does not stay on the empty list of before.
            if (auto* aid = Port<IAwardsAid>()) aid->RefreshGiftList();
            if (self) self->RaiseAllPropertiesChanged();
        });
    };
    DomainEvents::Raise(alert);
}

// The trigger is raised for the views whether or not a lobby service exists; the lobby itself
// opens only with one.
void AwardsMenuViewModel::OpenSeasonsTournamentLobby() {
    RaiseTrigger("ShowTournamentLobby");
    if (auto* lobbies = Port<IProgressSeasonsLobbies>()) lobbies->OpenTournamentLobby(IProgressSeasonsLobbies::From::Award);
}

void AwardsMenuViewModel::OpenSeasonsDMSLobby() {
    RaiseTrigger("OpenSeasonsDMSLobby");
    if (auto* lobbies = Port<IProgressSeasonsLobbies>()) lobbies->OpenTowersLobby();
}

// Relies on the clamp in SetMenuState: at the last state, 3 + 1 is brought back to 3, so the menu
// stops at the end and does not wrap round. PrevMenu stops at 0 in the same way.
void AwardsMenuViewModel::NextMenu() { SetMenuState(static_cast<int>(_menuState) + 1); }

void AwardsMenuViewModel::PrevMenu() { SetMenuState(static_cast<int>(_menuState) - 1); }

// Asks the services for new data and also rebuilds from what is held, so the sections do not
// depend on a change notice coming back.
void AwardsMenuViewModel::ForceUpdate() {
    ListenToAid();
    if (auto* aid = Port<IAwardsAid>()) aid->RefreshGiftList();
    if (auto* awards = MenuAwards()) awards->UpdateAwards(true);
    // Stays false until ApplySections sets it again. If a rebuild is already running, the call
    // below returns at once and that rebuild sets it.
    _awardsListReady = false;
    UpdateAwards();
    RaisePropertyChanged("SeasonsTournamentRewards");
    RaisePropertyChanged("Tournaments");
}

// Requests made during a running rebuild are merged into it: the routine reads the awards only
// after its wait, so it picks up what has changed until then. The flag is cleared only in
// ApplySections, so the routine runs on the application's host rather than on this view, whose
// hiding could otherwise leave the flag set.
void AwardsMenuViewModel::UpdateAwards() {
    if (_isUpdatingAwards) return;
    _isUpdatingAwards = true;
    KivoGUI::KivoApplication::StartApplicationRoutine(RebuildSections(Engine::Ref<AwardsMenuViewModel>(this)));
}

Engine::Routine AwardsMenuViewModel::RebuildSections(Engine::Ref<AwardsMenuViewModel> self) {
    // Waits until a manager exists and has its awards. The test on self ends the wait when the
    // menu is destroyed, so the routine does not outlive its purpose.
    auto populated = Engine::WaitWhile([self] { return self && !(MenuAwards() && MenuAwards()->AwardsPopulated()); });
    co_await populated;
    if (!self) co_return;
    auto* awards = MenuAwards();
    // The manager can be used without a null test here, because with the menu alive the wait ends
    // only once it is present and populated.
    self->ApplySections(AwardSections::Build(awards->ShowableAwardsList(), awards->DailyAwards()));
}

// Matches new lists to existing section views, creates views for those without a match, and
// destroys the views left over. The result in _sections follows the order of the lists, not the
// order in which views were created.
void AwardsMenuViewModel::ApplySections(std::vector<AwardSections::Records> sections) {
    _sortedAchievementGroups = std::move(sections);
    // The list's binding: a section comparing equal keeps its view (and its rows' claim marks).
    std::vector<Engine::Ref<AwardsSectionViewModel>> old = std::move(_sections);
    // The move above left _sections empty, so the loop fills it from the start. With old views A,
    // B, C and new lists matching C, A and a new D, it becomes C, A, D, and B remains in old to be
    // destroyed.
    for (const auto& list : _sortedAchievementGroups) {
        Engine::Ref<AwardsSectionViewModel> view;
        for (auto& candidate : old)
            if (candidate && AwardSections::SameSection(candidate->Achievements(), list)) {
                view = candidate;
                // Taking the view out of old has two effects: a second list that compares equal
                // cannot claim it again, and the clean-up loop below does not destroy it.
                candidate = {};
                break;
            }
        if (!view) {
            Engine::GameObject& object = GetGameObject().GetWorld().CreateObject("AwardsSection", &GetGameObject());
            view = &object.AddComponent<AwardsSectionViewModel>();
        }
        // Reused views get the new list too, since the records behind an equal section may have
        // been replaced by fresh ones.
        view->SetAchievements(list);
        _sections.push_back(view);
    }
    for (auto& gone : old)
        if (gone) gone->GetGameObject().Destroy();
    RaisePropertyChanged("SortedAchievementGroups");
    // The two flags are set together at the end, so a rebuild asked for while the views are being
    // changed is still turned away.
    _awardsListReady = true;
    _isUpdatingAwards = false;
}

// The main lobby counts as well, since changes to the awards are followed while it is on top. The
// dynamic_cast picks it out among the views the stack can hold.
bool AwardsMenuViewModel::IsCurrent() const {
    if (KivoGUI::ViewModelExtensions::IsActiveAndOnTopOfViewStack(this)) return true;
    auto* stack = Port<KivoGUI::RootViewStack>();
    auto* top = stack ? stack->Current() : nullptr;
    return top && dynamic_cast<MainLobbyViewModel*>(top) != nullptr;
}

void AwardsMenuViewModel::PushSelf() {
    auto* stack = Port<KivoGUI::RootViewStack>();
    // Already on top: the link only changes the state.
    if (stack && stack->Current() != this) stack->Push(this, false, true);
}

// Returns true only for links this menu handles. The path is compared in lower case, so
// "/Aid/Open" matches, while the host must match exactly. PushSelf comes before the state change,
// so the menu is on the stack when its page opens and a prompt or lesson may appear.
bool AwardsMenuViewModel::HandleDeepLink(const std::string& host, const std::string& path) {
    const std::string lower = Lower(path);
    if (host == "store" && lower == "/aid/open") {
        PushSelf();
        OpenRewardsMenu();
        return true;
    }
    // A "store" link with another path also ends here, as only "/aid/open" was taken above.
    if (host != "game") return false;
    if (lower == "/vanitydice" || lower == "/vanitydice/open") {
        PushSelf();
        SetMenuState(static_cast<int>(AwardMenuState::Varo));
        CheckDiceFTUE();
        return true;
    }
    if (lower == "/vanityframes" || lower == "/vanityframe/open") {
        PushSelf();
        OpenFramesMenu();
        return true;
    }
    return false;
}

// The base class only tells this view model; the message passes the transition on to the children.
// OnWillTransitionOut does the same for leaving.
void AwardsMenuViewModel::OnWillTransitionIn() {
    KivoGUI::ViewModel::OnWillTransitionIn();
    RaiseMessageToChildViewModels("OnRootViewWillTransitionIn");
}

void AwardsMenuViewModel::OnWillTransitionOut() {
    KivoGUI::ViewModel::OnWillTransitionOut();
    RaiseMessageToChildViewModels("OnRootViewWillTransitionOut");
}

void AwardsMenuViewModel::HandleSegueComplete() {
    KivoGUI::ViewModel::HandleSegueComplete();
    // A segue also completes when the screen has just been left, and then neither the scroll reset
    // nor the refresh is wanted.
    if (!IsVisible()) return;
    // Sent down to the child objects, and DontRequireReceiver allows for a page that has nothing
    // to scroll.
    GetGameObject().BroadcastMessage("ResetScroll", {}, Engine::SendMessageOptions::DontRequireReceiver);
    ForceUpdate();
    // Catches up on changes whose announcement was skipped while another view was on top.
    RaiseAllPropertiesChanged();
}

}  // namespace Zidavo::Client
