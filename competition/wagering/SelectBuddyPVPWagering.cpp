/*
 * Lists the buddies a player can challenge in the selected wagering tier and passes the choice to
 * the wagering manager. Opening the picker pushes it on the stack and asks the buddies manager for
 * users of that tier; the reply, checked against the tier still selected, is filtered, sorted and
 * boxed into rows that the cell type unpacks. _canUpdateList says whether this opening's list has
 * arrived, and search, retry, the spinner and failure handling all depend on it. Cells are reused
 * for different buddies, so pictures that arrive late are checked before they are shown.
 */
#include "competition/wagering/SelectBuddyPVPWagering.h"

#include <algorithm>
#include <cctype>

#include "competition/CompetitionSupport.h"
#include "competition/wagering/PVPWageringManager.h"
#include "competition/wagering/PvpWageringAssetsManager.h"
#include "competition/wagering/PvpWageringGameRewards.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/controls/ScrollRect.h"
#include "games/GameInfoExtensions.h"
#include "games/store/GamesManager.h"
#include "gameplay/ports/Registry.h"
#include "social/SocialSupport.h"
#include "social/buddies/SelectBuddiesChallengeManager.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameInfoExtensions;
using Duvevoze::Zidavo::Common::PvPWageringBuddy;

namespace {

std::string WageringPickerLower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes above 127. The text is lowered byte by byte,
    // so letters of more than one byte are not folded as letters.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Which of the two comes first on one key: 1 for a, -1 for b, 0 for a tie.
template <class T>
int WageringPickerFirst(const T& a, const T& b) {
    // Uses operator> alone, so it serves flags, counts and dates alike. For flags true counts as
    // greater than false, which puts the buddies that have the property first.
    return a > b ? 1 : (b > a ? -1 : 0);
}

// The seven keys, each descending: true when `a` goes before `b`.
bool WageringPickerBefore(const PvPWageringBuddy& a, const PvPWageringBuddy& b, int32_t cost) {
    if (int k = WageringPickerFirst(a.PvPWageringInvitesEnabled, b.PvPWageringInvitesEnabled)) return k > 0;
    // Compares whether each can pay, not how much each has. At a cost of 10, buddies with 25 and
    // 12 rolls tie here and later keys decide, while 12 goes before 4.
    if (int k = WageringPickerFirst(a.BonusRollCount >= cost, b.BonusRollCount >= cost)) return k > 0;
    // Again a yes or no: having played 1 wagering game ties with having played 50.
    if (int k = WageringPickerFirst(a.PvPWageringGamesPlayed > 0, b.PvPWageringGamesPlayed > 0)) return k > 0;
    // A dated last wagering game before none; the later date first.
    if (int k = WageringPickerFirst(a.LastPvPWageringPlayed.has_value(), b.LastPvPWageringPlayed.has_value())) return k > 0;
    // Both dates must be present to be read. When neither buddy has one, the key before ties and
    // this one is skipped.
    if (a.LastPvPWageringPlayed && b.LastPvPWageringPlayed)
        if (int k = WageringPickerFirst(*a.LastPvPWageringPlayed, *b.LastPvPWageringPlayed)) return k > 0;
    if (int k = WageringPickerFirst(a.LastPlayedTogether, b.LastPlayedTogether)) return k > 0;
    if (int k = WageringPickerFirst(a.IsFacebookFriend, b.IsFacebookFriend)) return k > 0;
    // The last key must be strictly greater. Returning true for equal buddies would break the
    // strict ordering that the sort requires.
    return WageringPickerFirst(a.LastPlayed, b.LastPlayed) > 0;
}

SelectBuddyPVPWageringCellViewModel::Summaries& WageringPickerSummariesPort() {
    // A function static, so it is created on first use and does not depend on the order in which
    // files are initialised. SetSummariesSource replaces its contents.
    static SelectBuddyPVPWageringCellViewModel::Summaries source;
    return source;
}

std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>> WageringPickerSummaries() {
    // A source that was set takes precedence over the games manager. With neither there are no
    // summaries, and so no pending challenges.
    if (WageringPickerSummariesPort()) return WageringPickerSummariesPort()();
    auto* games = FindService<GamesManager>();
    return games ? games->GameSummaries() : std::vector<std::shared_ptr<Duvevoze::Zidavo::Common::GameInfoDto>>();
}

PVPWageringManager* WageringPickerManager() { return FindService<PVPWageringManager>(); }

std::string WageringPickerSelectedTierKey() {
    const auto* wagering = WageringPickerManager();
    // An empty key stands for no manager, no selected tier, or a tier without a key. Callers treat
    // it as "no tier chosen".
    return wagering && wagering->SelectedTier() ? wagering->SelectedTier()->TierKey.value_or("") : std::string();
}

// The picker leaves the stack when it is on top (the dialog comes over the screen below it).
void WageringPickerPopIfOnTop(KivoGUI::ViewModel* picker) {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    if (stack && picker && stack->Current() == picker) stack->Pop(nullptr);
}

// Waits for the buddies manager to be registered and then opens the picker. The picker may be gone
// by then, which is why the reference is tested after the wait.
Engine::Routine WageringPickerOpenWhenReady(Engine::Ref<SelectBuddyPVPWageringViewModel> picker) {
    auto ready = Engine::WaitUntil([] { return FindService<SelectBuddiesChallengeManager>() != nullptr; });
    co_await ready;
    if (picker) picker->ShowSelectBuddyView();
}

}  // namespace

// Builds the visible rows from the raw list. Null buddies and those without the tier unlocked are
// dropped, then the search is applied, then the rest are sorted. The input list is left as it was.
std::vector<SelectBuddyCellPVPWageringModel> WageringPickerRows(const std::vector<std::shared_ptr<PvPWageringBuddy>>& buddies,
                                                                std::string_view searchTerm, int32_t cost) {
    std::vector<SelectBuddyCellPVPWageringModel> rows;
    rows.reserve(buddies.size());
    // Lowered once here and not for every buddy.
    const std::string wanted = WageringPickerLower(searchTerm);
    for (const auto& buddy : buddies) {
        // Dropping null buddies here is what lets the comparison below dereference both rows
        // without a test.
        if (!buddy || !buddy->TierUnlocked) continue;
        // An empty term matches everyone. Otherwise the term may stand anywhere in the display
        // name: "ann" finds "Joanna". A buddy without a display name is found by no term.
        if (!wanted.empty() && WageringPickerLower(buddy->DisplayName.value_or("")).find(wanted) == std::string::npos) continue;
        rows.push_back({buddy});
    }
    // Stable, so buddies equal on all seven keys keep the order the manager gave them and do not
    // swap places between updates.
    std::stable_sort(rows.begin(), rows.end(), [cost](const auto& a, const auto& b) {
        return WageringPickerBefore(*a.buddy, *b.buddy, cost);
    });
    return rows;
}

// ---- SelectBuddyPVPWageringViewModel ----

void SelectBuddyPVPWageringViewModel::Describe(Engine::ClassBuilder<SelectBuddyPVPWageringViewModel>& c) {
    using V = SelectBuddyPVPWageringViewModel;
    c.Namespace("Zidavo.Client")
        .Property("SelectBuddyCellChallengeData",
                  [](const V& vm) {
                      std::vector<Engine::Value> rows;
                      // The row is boxed as SelectBuddyCellPVPWageringModel, the type that the
                      // cell's SetData asks for. Boxing another type would leave the cells with
                      // their old data.
                      for (const auto& row : vm.SelectBuddyCellChallengeData()) rows.push_back(Engine::Value::Box(row));
                      return rows;
                  })
        .Property("IsLoading", &V::IsLoading)
        .Property("HasNoResults", &V::HasNoResults)
        .Property("IsSearchingAndNoResults", &V::IsSearchingAndNoResults)
        .Property("LoadFailed", &V::LoadFailed)
        .Property("LoadFailedText", &V::LoadFailedText)
        .Property("TierTitle", &V::TierTitle)
        .Method("SelectRandomBuddy", &V::SelectRandomBuddy)
        .Method("RetryLoad", &V::RetryLoad)
        .Method("OnDone", &V::OnDone)
        .Method("OnLoaded", &V::OnLoaded);
}

SelectBuddyPVPWageringViewModel* SelectBuddyPVPWageringViewModel::Find() {
    return FindService<SelectBuddyPVPWageringViewModel>();
}

void SelectBuddyPVPWageringViewModel::OnCreated() {
    SelectBuddyViewModel::OnCreated();
    // The picker can be found through Find() from here on, before it has been opened for the first
    // time.
    CommonServiceFactory::Register<SelectBuddyPVPWageringViewModel>(*this);
    OnLoaded();
}

void SelectBuddyPVPWageringViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<SelectBuddyPVPWageringViewModel>(*this);
    // The name is cleared only if it still points at this picker, so a newer picker that has taken
    // the name keeps it.
    if (auto* views = FindService<KivoGUI::Views>(); views && views->GetNamed(ViewName) == this) views->SetNamed(ViewName, nullptr);
    SelectBuddyViewModel::OnTeardown();
}

void SelectBuddyPVPWageringViewModel::OnLoaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(ViewName, this);
}

std::string SelectBuddyPVPWageringViewModel::LoadFailedText() const {
    // The text depends on the failure flag, so SetLoadFailed raises this property along with its
    // own.
    if (!_loadFailed) return {};
    return Localized("PVPWageringBuddiesLoadFailed", "Your buddies could not be loaded. Try again.",
                     "Shown on the opponent picker when the list of buddies could not be loaded");
}

Engine::Value SelectBuddyPVPWageringViewModel::TierTitle() const {
    const auto* assets = FindService<PvpWageringAssetsManager>();
    const std::string key = WageringPickerSelectedTierKey();
    // No tier chosen or no asset service gives an empty value, and the title shows no banner.
    return assets && !key.empty() ? assets->GetGameTierBanner(key) : Engine::Value();
}

void SelectBuddyPVPWageringViewModel::OnSelectOpponentOpen() {
    // Opens at once when the buddies manager is there. Otherwise the wait runs on the application,
    // so it does not need this screen to be active.
    if (Manager()) return ShowSelectBuddyView();
    KivoGUI::KivoApplication::StartApplicationRoutine(WageringPickerOpenWhenReady(Engine::Ref<SelectBuddyPVPWageringViewModel>(this)));
}

void SelectBuddyPVPWageringViewModel::ShowSelectBuddyView() {
    // A new opening waits for its own list.
    _canUpdateList = false;
    SetLoadFailed(false);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, /*isIsolated=*/true, /*allowBack=*/true);
    if (auto* manager = Manager()) manager->SetIsGiftingGame(false);
    RequestBuddies();
    LoadData();
    RaiseAllPropertiesChanged();
}

// Asks for the users of the selected tier; without a manager or a tier nothing is sent and no
// callback comes. The failure callback carries the tier key of the request, so an answer for a
// tier the player has since left can be told apart.
void SelectBuddyPVPWageringViewModel::RequestBuddies() {
    auto* manager = Manager();
    const std::string tierKey = WageringPickerSelectedTierKey();
    if (!manager || tierKey.empty()) return;
    const Engine::Ref<SelectBuddyPVPWageringViewModel> self(this);
    manager->UpdateSuggestedUsers(
        tierKey,
        [self] {
            if (self) self->OnLoadUsersCompleted();
        },
        [self, tierKey] {
            if (self) self->OnLoadUsersFailed(tierKey);
        });
}

void SelectBuddyPVPWageringViewModel::OnLoadUsersCompleted() {
    auto* manager = Manager();
    // The tier is read again here because the player may have chosen another while the request was
    // out.
    const std::string selected = WageringPickerSelectedTierKey();
    // A reply for another tier leaves the picker waiting for its own.
    if (!manager || selected.empty() || manager->CurrentTierKey() != selected) return;
    // From here a search term filters at once, and a late failure or a retry is ignored because
    // the list is present.
    _canUpdateList = true;
    SetLoadFailed(false);
    UpdateList();
    // The spinner stops after the rows are in place, so the screen does not pass through a state
    // with neither.
    SetIsLoading(false);
}

// The list could not be had: the spinner stops and the screen says so; the
// player may ask again. [dc:wagering-picker-load-failure]
void SelectBuddyPVPWageringViewModel::OnLoadUsersFailed(const std::string& tierKey) {
    // A failure is ignored once a list has arrived, and also when it belongs to another tier. If
    // the request was for tier A and the player now has tier B selected, B's request is still open
    // and its spinner must keep turning.
    if (_canUpdateList || tierKey != WageringPickerSelectedTierKey()) return;
    SetIsLoading(false);
    SetLoadFailed(true);
}

void SelectBuddyPVPWageringViewModel::RetryLoad() {
    // With the list already here there is nothing to retry, and the spinner would come on without
    // need.
    if (_canUpdateList) return;
    // The failure message goes before the spinner comes on, so the two are not shown together.
    SetLoadFailed(false);
    SetIsLoading(true);
    RequestBuddies();
}

// The filter argument is not used: the rows are filtered by _searchTerm, which SetSearchTerm
// keeps.
void SelectBuddyPVPWageringViewModel::UpdateList(const std::optional<std::string>& filter) {
    (void)filter;
    UpdateList();
}

void SelectBuddyPVPWageringViewModel::UpdateList() {
    // The list is emptied and announced before it is filled, so bound views drop the old rows
    // first.
    _cells.clear();
    RaisePropertyChanged("SelectBuddyCellChallengeData");
    auto* manager = Manager();
    const auto* wagering = WageringPickerManager();
    // The cost is the tier's wager and decides which buddies count as able to pay. Without a
    // selected tier it is 0, which any count of zero or more meets, so that key then has no effect
    // on the order.
    const int32_t cost = wagering && wagering->SelectedTier()
                             ? PvpWageringGameRewards::GetWager(*wagering->SelectedTier(), PVPWageringManager::WagerCommodity)
                             : 0;
    // Without a manager the list stays empty and the screen reports no results.
    if (manager) _cells = WageringPickerRows(manager->SuggestedUsers(), _searchTerm, cost);
    RaisePropertyChanged("SelectBuddyCellChallengeData");
    SetHasNoResults(_cells.empty());
    RaisePropertyChanged("SelectBuddyCellChallengeData");
}

// Stores the term and raises the properties that depend on it, then rebuilds the list if there is
// one. An unchanged term returns early, which spares a needless rebuild.
void SelectBuddyPVPWageringViewModel::SetSearchTerm(const std::string& term) {
    if (term == _searchTerm) return;
    _searchTerm = term;
    RaisePropertyChanged("SearchTerm");
    RaisePropertyChanged("HasEnteredSearchTerm", HasEnteredSearchTerm());
    // Raised here for the change of term; SetHasNoResults raises it once more if the rebuilt list
    // changes the answer.
    RaisePropertyChanged("IsSearchingAndNoResults", IsSearchingAndNoResults());
    RaisePropertyChanged("ActivateCheckButton", ActivateCheckButton());
    // A term typed before the list came is kept and used when it comes.
    if (_canUpdateList) UpdateList();
}

void SelectBuddyPVPWageringViewModel::SelectRandomBuddy() {
    if (auto* manager = Manager()) manager->SetIsFeelLucky(true);
    auto* wagering = WageringPickerManager();
    if (!wagering) return;
    // A null opponent stands for "anyone". The earlier selection is cleared first, so it cannot be
    // mistaken for the choice when the selection is handled.
    wagering->SetSelectedOpponent(nullptr);
    wagering->OnOpponentSelection(nullptr);
}

void SelectBuddyPVPWageringViewModel::OnDone() { WageringPickerPopIfOnTop(this); }

void SelectBuddyPVPWageringViewModel::NavigateBack() { SelectBuddyViewModel::NavigateBack(); }

void SelectBuddyPVPWageringViewModel::HandleSegueComplete() {
    SelectBuddyViewModel::HandleSegueComplete();
    // The spinner starts only when the transition is over, and only while an answer is still
    // awaited. Without the last two tests, a reply that came during the transition would be
    // followed by a spinner that nothing stops.
    if (GetGameObject().ActiveSelf() && !_canUpdateList && !_loadFailed) SetIsLoading(true);
}

void SelectBuddyPVPWageringViewModel::OnWillTransitionIn() {
    SelectBuddyViewModel::OnWillTransitionIn();
    // The scroller is set to the same position on each entry, so the place reached in an earlier
    // opening is not kept.
    if (auto* list = _verticalScroller.Get()) list->SetVerticalNormalizedPosition(1.0f);
}

void SelectBuddyPVPWageringViewModel::OnWillTransitionOut() {
    SelectBuddyViewModel::OnWillTransitionOut();
    // This must come before the clearing below. If the list has arrived, emptying the term runs
    // UpdateList, which fills the rows again with all buddies; clearing the rows first would leave
    // them filled.
    SetSearchTerm("");
    _cells.clear();
    RaisePropertyChanged("SelectBuddyCellChallengeData");
    // Each setter raises its property only on a change, so the next opening starts with no
    // spinner, no empty result and no failure shown.
    SetIsLoading(false);
    SetHasNoResults(false);
    SetLoadFailed(false);
}

void SelectBuddyPVPWageringViewModel::SetIsLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    RaisePropertyChanged("IsLoading", loading);
}

void SelectBuddyPVPWageringViewModel::SetHasNoResults(bool none) {
    if (_hasNoResults == none) return;
    _hasNoResults = none;
    RaisePropertyChanged("HasNoResults", none);
    // IsSearchingAndNoResults depends on this flag as well as on the search term, so both
    // SetHasNoResults and SetSearchTerm raise it.
    RaisePropertyChanged("IsSearchingAndNoResults", IsSearchingAndNoResults());
}

void SelectBuddyPVPWageringViewModel::SetLoadFailed(bool failed) {
    if (_loadFailed == failed) return;
    _loadFailed = failed;
    RaisePropertyChanged("LoadFailed", failed);
    RaisePropertyChanged("LoadFailedText", LoadFailedText());
}

// ---- SelectBuddyPVPWageringCellViewModel ----

void SelectBuddyPVPWageringCellViewModel::Describe(Engine::ClassBuilder<SelectBuddyPVPWageringCellViewModel>& c) {
    using V = SelectBuddyPVPWageringCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("BuddyName", &V::BuddyName)
        .Property("GamesPlayed", &V::GamesPlayed)
        .Property("IsChallengePending", &V::IsChallengePending)
        .Property("IsOpponentDisabled", &V::IsOpponentDisabled)
        .Property("IsButtonHidden", &V::IsButtonHidden)
        .Property("SelectOpponentSubText", &V::SelectOpponentSubText)
        .Method("SelectRandomBuddy", &V::SelectRandomBuddy);
}

// Replaces the source of game summaries for all cells, since it is held in one shared place.
// Passing an empty source returns to the games manager.
void SelectBuddyPVPWageringCellViewModel::SetSummariesSource(Summaries source) { WageringPickerSummariesPort() = std::move(source); }

std::string SelectBuddyPVPWageringCellViewModel::BuddyName() const {
    // Names are the players' own text: shown as typed, never as style tags. [dc:buddy-names-escaped]
    return _data && _data->buddy ? Social::EscapeRichText(_data->buddy->Name.value_or("")) : std::string();
}

std::string SelectBuddyPVPWageringCellViewModel::SelectOpponentSubText() const {
    // A buddy who takes no wagers is reported first, even if a challenge is also pending. The
    // games played label is for rows where neither applies.
    if (_isOpponentDisabled)
        return Localized("NotAcceptingWagers", "Not Accepting Wagers",
                         "shown when trying to select an opponent who has disabled Ziru Zurudud invites");
    if (_isChallengePending)
        return Localized("ChallengePending", "Challenge pending...",
                         "shown when trying to select an opponent agaisnt which a challenge has already been requested");
    return Localized("PVPWageringGamesPlayed", "Games played:", "Label on buddy cell when selecting friend for pvp game");
}

void SelectBuddyPVPWageringCellViewModel::SetData(const Engine::Value& data) {
    SelectBuddyCellViewModel::SetData(data);
    auto* manager = Manager();
    // In gifting mode the row is left to the base class and no wagering data is read from it.
    if (manager && manager->IsGiftingGame()) return;
    const auto row = data.TryAs<SelectBuddyCellPVPWageringModel>();
    // Data of another type leaves the row's current buddy and pictures unchanged.
    if (!row) return;
    _data = *row;
    RefreshData();
}

// Brings the parts of a reused row in line with its new buddy. Each picture step puts up a default
// before asking for the real one, so the last buddy's pictures are not left showing while the new
// ones load.
void SelectBuddyPVPWageringCellViewModel::RefreshData() {
    UpdateBuddyPicture();
    UpdateBuddyVanityFrame();
    UpdateBuddyVanityDice();
    UpdateGamesPlayed();
    UpdateButtonState();
    RaisePropertyChanged("BuddyName", BuddyName());
}

void SelectBuddyPVPWageringCellViewModel::UpdateGamesPlayed() {
    const std::string played = _data && _data->buddy ? std::to_string(_data->buddy->PvPWageringGamesPlayed) : std::string("0");
    // Raised only when the number differs, which is common when a row is given fresh data for the
    // same buddy.
    if (played == _gamesPlayed) return;
    _gamesPlayed = played;
    RaisePropertyChanged("GamesPlayed", _gamesPlayed);
}

// Both flags are worked out anew for the row's buddy: a reused row given
// another buddy does not keep the last one's. [dc:wagering-picker-row-flags-reset]
void SelectBuddyPVPWageringCellViewModel::UpdateButtonState() {
    bool pending = false;
    bool disabled = false;
    if (_data && _data->buddy) {
        // A challenge in another tier does not block this one, so the selected tier is part of the
        // match.
        const std::string tierKey = WageringPickerSelectedTierKey();
        for (const auto& summary : WageringPickerSummaries()) {
            // Only open requests count. Games under way, finished ones and games without a
            // wagering tier are passed over.
            if (!summary || !summary->PvPWageringTier || summary->Status != Duvevoze::Common::GameStatus::Requested) continue;
            const auto opponent = GameInfoExtensions::GetOpponentPlayerInfo(*summary);
            // The opponent is taken from the summary whichever side sent the request, so a
            // challenge from the buddy counts as pending too.
            if (!opponent || opponent->UserId != _data->buddy->Id) continue;
            if (summary->PvPWageringTier->TierKey.value_or("") != tierKey) continue;
            pending = true;
            break;
        }
        disabled = !_data->buddy->PvPWageringInvitesEnabled;
    }
    // The members are stored before anything is raised because SelectOpponentSubText reads them.
    // The flags are raised without a comparison, so a reused row is brought up to date either way.
    _isChallengePending = pending;
    _isOpponentDisabled = disabled;
    RaisePropertyChanged("IsChallengePending", pending);
    RaisePropertyChanged("IsOpponentDisabled", disabled);
    RaisePropertyChanged("IsButtonHidden", IsButtonHidden());
    RaisePropertyChanged("SelectOpponentSubText", SelectOpponentSubText());
}

void SelectBuddyPVPWageringCellViewModel::ReleaseDownloadedPicture() {
    // Nothing is held when the default picture is showing, and the reset below means a second call
    // releases nothing twice.
    if (!_downloadedPicture) return;
    if (auto* textures = FindService<TextureManager>()) textures->ReleaseSprite(_downloadedPicture);
    _downloadedPicture = nullptr;
}

void SelectBuddyPVPWageringCellViewModel::OnTeardown() {
    // A row that goes holds no picture. [dc:wagering-picker-row-pictures-released]
    ReleaseDownloadedPicture();
    SelectBuddyCellViewModel::OnTeardown();
}

void SelectBuddyPVPWageringCellViewModel::UpdateBuddyPicture() {
    // The last buddy's downloaded picture goes back before the next is taken;
    // a picture still on its way is no longer the one to show.
    ReleaseDownloadedPicture();
    // Counted up before the test for a buddy, so that a picture still on its way is turned down
    // even when the row has no buddy now. If request 4 is out and the row is reused, the counter
    // becomes 5, and reply 4 is given back on arrival.
    const uint64_t request = ++_pictureRequest;
    auto* images = FindService<StaticImages>();
    if (!_data || !_data->buddy) return;
    const auto buddy = _data->buddy;
    // The default picture is chosen by the buddy's id and is not kept in _downloadedPicture,
    // because it is not one that has to be given back.
    _buddyPicture = images ? images->GetDefaultProfilePicture(buddy->Id) : Engine::Value();
    RaisePropertyChanged("BuddyPicture", _buddyPicture);
    const std::string url = buddy->PictureUrlSmall.value_or("");
    auto* textures = FindService<TextureManager>();
    // No address, no texture service or a row that is not active in the hierarchy means the
    // default stays.
    if (url.empty() || !textures || !GetGameObject().ActiveInHierarchy()) return;
    textures->GetSpriteAsync(url, [self = Engine::Ref<SelectBuddyPVPWageringCellViewModel>(this), request](TextureManager::Sprite sprite) {
        if (!sprite) return;
        // A picture that comes after the row went or was given its data again
        // (another buddy, or the same one asked anew) is not the one shown:
        // given back at once. [dc:wagering-picker-row-pictures-released]
        if (!self || self->_pictureRequest != request) {
            if (auto* manager = FindService<TextureManager>()) manager->ReleaseSprite(sprite);
            return;
        }
        // Two holders are set: _downloadedPicture is what is released later, and _buddyPicture is
        // the boxed value the view shows. The copy must be made before the move below empties
        // sprite.
        self->_downloadedPicture = sprite;
        self->_buddyPicture = Engine::Value::BoxShared(std::move(sprite));
        self->RaisePropertyChanged("BuddyPicture", self->_buddyPicture);
    });
}

void SelectBuddyPVPWageringCellViewModel::UpdateBuddyVanityFrame() {
    if (!_data || !_data->buddy) return;
    const auto buddy = _data->buddy;
    auto* images = FindService<StaticImages>();
    _buddyVanityFrame = images ? Engine::Value(images->DefaultVanityFrameSprite()) : Engine::Value();
    RaisePropertyChanged("BuddyVanityFrame", _buddyVanityFrame);
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity || !buddy->EquippedVanityItems) return;
    vanity->LoadVanityFrameSprite(buddy->EquippedVanityItems, [self = Engine::Ref<SelectBuddyPVPWageringCellViewModel>(this), buddy](Engine::Value sprite) {
        // Compares the buddy objects and not their ids. If a new list brings a new object for the
        // same user, the old reply is dropped, and the refresh for the new row has already asked
        // for its own frame.
        if (!self || sprite.IsNull() || !self->_data || self->_data->buddy != buddy) return;
        self->_buddyVanityFrame = std::move(sprite);
        self->RaisePropertyChanged("BuddyVanityFrame", self->_buddyVanityFrame);
    });
}

void SelectBuddyPVPWageringCellViewModel::UpdateBuddyVanityDice() {
    if (!_data || !_data->buddy) return;
    const auto buddy = _data->buddy;
    auto* images = FindService<StaticImages>();
    _vanityDicePicture = images ? Engine::Value(images->DefaultDieSprite()) : Engine::Value();
    RaisePropertyChanged("VanityDicePicture", _vanityDicePicture);
    auto* assets = FindService<CommodityAssetManager>();
    if (!assets || !buddy->EquippedVanityItems) return;
    const std::string key = EquippedVanityItemsExtensions::GetCommodityKeyForVanityDice(buddy->EquippedVanityItems.get());
    // Items may be equipped without any dice among them; the default die then stays.
    if (key.empty()) return;
    assets->StartGetDiceThumbnailSprite(key, [self = Engine::Ref<SelectBuddyPVPWageringCellViewModel>(this), buddy](CommodityAssetManager::Sprite sprite) {
        // The same test as for the frame: the reply counts only while the row still shows the
        // buddy it was asked for.
        if (!self || !sprite || !self->_data || self->_data->buddy != buddy) return;
        self->_vanityDicePicture = Engine::Value::BoxShared(std::move(sprite));
        self->RaisePropertyChanged("VanityDicePicture", self->_vanityDicePicture);
    });
}

// Marks a deliberate choice, hands over the pictures already on the row, and then reports the
// buddy. The two flags are set even when the row has no buddy, but no selection is reported in
// that case.
void SelectBuddyPVPWageringCellViewModel::SelectBuddy() {
    auto* manager = Manager();
    if (manager) {
        manager->SetIsFeelLucky(false);
        manager->SetBuddySelected(true);
    }
    if (!_data || !_data->buddy) return;
    if (manager) {
        // Passed on before the selection is reported, so that they are in place for whatever the
        // selection opens. These are the pictures shown now, which may still be the defaults.
        manager->SetLastSelectedFriendProfilePicture(_buddyPicture);
        manager->SetLastSelectedFriendFramePicture(_buddyVanityFrame);
    }
    auto* wagering = WageringPickerManager();
    if (!wagering) return;
    wagering->OnOpponentSelection(_data->buddy);
}

void SelectBuddyPVPWageringCellViewModel::SelectRandomBuddy() {
    // Sets the lucky flag alone; the picker's method of the same name also clears the opponent and
    // reports the selection.
    if (auto* manager = Manager()) manager->SetIsFeelLucky(true);
}

void RegisterSelectBuddyPVPWageringTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<SelectBuddyPVPWageringViewModel>("Competition");
    types.Register<SelectBuddyPVPWageringCellViewModel>("Competition");
}

}  // namespace Zidavo::Client
