/*
 * Fetches and shows the standings of the active ranked season: a screen with top, nearby and
 * buddies lists, the row cells, and a prize cell with the season's countdown and champion frame.
 * Each activation from the menu resets the lists and sends new requests; their replies carry the
 * opening's token, go through `LeaderboardPages` and end in change notices that make the view read
 * the lists again. Rows find the screen through the service registry, so it must have registered
 * in `OnLoaded` first. Images arrive later, and a row's binding number decides whether they still
 * belong to it.
 */
#include "competition/ranked/RankedLeaderboard.h"

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "competition/ranked/RankedScreens.h"
#include "competition/tournaments/TournamentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/config/FeatureGate.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/game/Game.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/GameCellServices.h"
#include "games/players/UserInfoExtensions.h"
#include "games/store/GamesManager.h"
#include "records/social/FacebookEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Networking::DiceNetworkRequestFactory;
using RankedBoard = RankedPlayLeaderboardViewModel;

namespace {

// Without a signed-in user the id is 0, so matching rows against the player compares with 0 rather
// than being left out.
int32_t RankedBoardMe() { return SignedInUserId().value_or(0); }
StaticImages* RankedBoardImages() { return FindService<StaticImages>(); }
// Null before the screen's `OnLoaded` has registered it and after its teardown, so the rows test
// it at each use.
RankedBoard* RankedBoardScreen() { return FindService<RankedBoard>(); }

std::optional<std::string> RankedBoardSeasonKey() {
    auto* manager = FindService<RankedPlayManager>();
    // The conditional yields a temporary, and the const reference keeps it alive to the end of the
    // function.
    const auto& season = manager ? manager->ActiveSeason() : nullptr;
    // No manager, no season, no season record and no key all read as none, and the callers then
    // send no request.
    return season && season->Season ? season->Season->SeasonKey : std::nullopt;
}

bool RankedBoardMenuOpened() {
    auto* tournaments = FindService<TournamentManager>();
    return tournaments && tournaments->HasOpenedRankedPlayLeaderboardMenu;
}

bool RankedBoardSocialConnected() {
    // A missing connection service counts as not connected: no buddies are requested and the
    // empty-list text is hidden.
    const auto* social = FindService<ISocialConnection>();
    return social && social->IsConnected();
}

// The rows of a usable reply (an error, no data or no list: none).
template <class Failure, class Answer>
std::optional<RankedBoard::Entries> RankedBoardRows(const Failure& error, const Answer& answer) {
    // None means failure and differs from an empty list: a good reply with no rows still reaches
    // the paging as a list of size 0.
    if (error || !answer || answer->Error || !answer->Data || !answer->Data->Leaderboard) return std::nullopt;
    RankedBoard::Entries rows;
    for (const auto& row : *answer->Data->Leaderboard)
        if (row) rows.push_back(row);
    return rows;
}

}  // namespace

bool RankedVanityItemsPending() {
    const auto* vanity = FindService<VanityItemManager>();
    // Without a vanity manager nothing counts as pending, so a wait on this condition is not held
    // up by a layer that is absent.
    return vanity && !vanity->HasFinishedLoadingItems();
}

// ---- the screen ----

void RankedBoard::Describe(Engine::ClassBuilder<RankedBoard>& c) {
    using V = RankedBoard;
    // The property names are the strings that the `RaisePropertyChanged` calls below pass, so a
    // rename has to be made in both places.
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("GlobalEntries", [](const V& vm) { return Engine::BoxEach(vm.GlobalEntries()); })
        .Property("NearbyEntries", [](const V& vm) { return Engine::BoxEach(vm.NearbyEntries()); })
        .Property("BuddiesEntries", [](const V& vm) { return Engine::BoxEach(vm.BuddiesEntries()); })
        .Property("HasGlobalUsers", &V::HasGlobalUsers)
        .Property("ShowNearbyUsers", &V::ShowNearbyUsers)
        .Property("ShowEmptyBuddyText", &V::ShowEmptyBuddyText)
        .Property("HasMoreGlobal", &V::HasMoreGlobal)
        .Property("HasMoreNearby", &V::HasMoreNearby)
        .Property("IsGlobalList", &V::IsGlobalList)
        .Property("DeviceUser", [](const V& vm) { return vm.DeviceUser() ? Engine::Value::BoxShared(vm.DeviceUser()) : Engine::Value{}; })
        .Method("LoadMoreGlobal", &V::LoadMoreGlobal)
        .Method("ToggleGlobalList", &V::ToggleGlobalList)
        .Method("ToggleBuddyList", &V::ToggleBuddyList)
        .Method("OnPressBack", &V::OnPressBack)
        .Method("OnLoaded", &V::OnLoaded);
}

void RankedBoard::OnCreated() {
    ViewModel::OnCreated();
    // The handler holds a `Ref` and tests it, since the event can come when the screen is gone.
    // The subscription lives in `_onConnected` until teardown clears it.
    _onConnected = Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Common::FacebookConnectedEvent>(
        [self = Engine::Ref<RankedBoard>(this)](const auto&) {
            if (self) self->ReloadBuddies();
        });
}

void RankedBoard::OnLoaded() {
    // The flag keeps a second load from registering twice. It also opens the way for
    // `OnActivated`, which requests nothing before it is set.
    if (!_registered) CommonServiceFactory::Register<RankedBoard>(*this);
    _registered = true;
}

void RankedBoard::OnTeardown() {
    // A screen torn down before its load never registered, so there is nothing to take out of the
    // registry.
    if (_registered) CommonServiceFactory::Unregister<RankedBoard>(*this);
    _registered = false;
    _onConnected = {};
    ViewModel::OnTeardown();
}

void RankedBoard::OnActivated() {
    ViewModel::OnActivated();
    if (!_registered || !RankedBoardMenuOpened()) return;  // its scene's load, or not opened from the menu
    ResetLeaderboardValues();
    const auto key = RankedBoardSeasonKey();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!key || !factory) return;
    const Engine::Ref<RankedBoard> self(this);
    // Read after the reset, which moves the token on. A value taken before it would make the
    // replies below look outdated, and they would all be dropped.
    const uint64_t opening = _opening;
    const int32_t me = RankedBoardMe();
    // Counts the top page and the nearby block before either is sent; `RequestBuddies` adds its
    // own, so a connected player starts with 3 replies awaited.
    _pending = 2;
    RankedPlayManager::QueueRequest(factory->GetRankedPlayLeaderboardEntries(
        *key, 1, FirstPageSize, [self, opening, me](const auto& error, const auto& answer) {
            // A reply of an earlier opening returns before `Settle`: the reset has set `_pending`
            // anew, and the count now belongs to the later requests.
            if (!self || self->_opening != opening) return;
            // Settled before the rows are looked at, so a failed reply is counted down too.
            self->Settle();
            const auto rows = RankedBoardRows(error, answer);
            if (!rows) return;
            // The two replies may come in either order. For a player at place 3 the top page of 5
            // holds their row and hides the nearby block, whether that block is already there or
            // still on its way. For a player at place 40 the block stays shown. That is why both
            // nearby properties are raised next.
            self->_pages.ApplyTop(rows, me);
            self->_hasGlobalUsers = true;
            self->RaisePropertyChanged("ShowNearbyUsers");
            self->RaisePropertyChanged("HasMoreNearby");
            self->LoadEntries();
        }));
    // The reset shows the block around the player: it is always asked for.
    RankedPlayManager::QueueRequest(factory->GetNearbyRankedPlayLeaderboardEntries(
        *key, me, FirstPageSize, [self, opening, me](const auto& error, const auto& answer) {
            if (!self || self->_opening != opening) return;
            self->Settle();
            const auto rows = RankedBoardRows(error, answer);
            if (!rows) return;
            // A repeated player shows once; once the top list holds the
            // player, the block stays hidden and its row is not the
            // player's. [dc:ranked-board-repeated-rows]
            self->_pages.ApplyNearby(rows, me);
            self->LoadEntries();
        }));
    if (RankedBoardSocialConnected()) return RequestBuddies(/*reload=*/false);
    _showEmptyBuddyText = false;
    RaisePropertyChanged("ShowEmptyBuddyText", false);
}

void RankedBoard::Settle() {
    // Stops at zero, so a surplus reply cannot make the count negative.
    if (_pending > 0) --_pending;
}

void RankedBoard::ResetLeaderboardValues() {
    // `Open` empties the paged lists and raises the token, which `_opening` copies. The reply
    // handlers compare with that copy, so both lines must stay together.
    _pages.Open();
    _opening = _pages.Opening();
    _buddies.clear();
    _showEmptyBuddyText = true;
    _hasGlobalUsers = false;
    _isGlobalList = true;
    _pending = 0;
    RaiseAllPropertiesChanged();
}

void RankedBoard::RequestBuddies(bool reload) {
    const auto key = RankedBoardSeasonKey();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!key || !factory) return;
    // A reload marks the lists as loading, which makes `LoadMoreGlobal` return without a request.
    if (reload) _pages.BeginLoad();
    ++_pending;
    const uint64_t opening = _opening;
    RankedPlayManager::QueueRequest(factory->GetBuddiesRankedPlayLeaderboardEntries(
        *key, [self = Engine::Ref<RankedBoard>(this), opening, reload](const auto& error, const auto& answer) {
            if (!self || self->_opening != opening) return;
            self->Settle();
            // Released before the rows are checked; otherwise a failed reload would leave the mark
            // set and block further pages until the next opening.
            if (reload) self->_pages.EndLoad();
            const auto rows = RankedBoardRows(error, answer);
            if (!rows) return;
            // Buddies are not paged: the reply replaces the whole list instead of being merged
            // into it.
            self->_buddies = *rows;
            self->_showEmptyBuddyText = false;
            self->LoadEntries();
        }));
}

// Starts over with the buddies alone. The opening token stays as it is, so top and nearby replies
// already under way are still accepted.
void RankedBoard::ReloadBuddies() {
    _buddies.clear();
    _showEmptyBuddyText = true;
    RaisePropertyChanged("ShowEmptyBuddyText", true);
    if (!RankedBoardMenuOpened() || !RankedBoardSeasonKey()) return;
    if (RankedBoardSocialConnected()) return RequestBuddies(/*reload=*/true);
    _showEmptyBuddyText = false;
    RaisePropertyChanged("ShowEmptyBuddyText", false);
}

void RankedBoard::LoadMoreGlobal() {
    const auto key = RankedBoardSeasonKey();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // `BeginLoad` has to be the last test because it sets the loading mark. If it came first, a
    // missing key or factory would return with the mark set and no reply to clear it.
    if (_pages.IsLoading() || !key || !factory || !_pages.BeginLoad()) return;
    ++_pending;
    const uint64_t opening = _opening;
    const int32_t me = RankedBoardMe();
    // The next page starts one place below the tail: after a first page of 5 it asks for 10 rows
    // from place 6, and once those have come, from place 16. The tail is widened to 64 bits before
    // the addition, so a tail clamped at the 32-bit maximum does not overflow.
    RankedPlayManager::QueueRequest(factory->GetRankedPlayLeaderboardEntries(
        *key, int64_t{_pages.TopTail()} + 1, AmountToLoad, [self = Engine::Ref<RankedBoard>(this), opening, me](const auto& error, const auto& answer) {
            if (!self || self->_opening != opening) return;
            self->Settle();
            const auto rows = RankedBoardRows(error, answer);
            // A failed page: ask again later, the list as it was.
            if (!rows) return self->_pages.EndLoad();
            // Clears the loading mark itself, so this path needs no `EndLoad`. Fewer than 10 rows,
            // say 7, end the list. A page that holds the player also empties and hides the nearby
            // block, hence the two notices after it.
            self->_pages.ApplyMoreTop(rows, me, AmountToLoad);
            self->RaisePropertyChanged("ShowNearbyUsers");
            self->RaisePropertyChanged("HasMoreNearby");
            self->LoadEntries();
        }));
}

// Sends no request; it announces the lists already held. Just the list on show is announced, which
// is enough because both toggles call this again after switching. The two "more" flags are raised
// in either case.
void RankedBoard::LoadEntries() {
    if (_isGlobalList) {
        for (const char* name : {"GlobalEntries", "NearbyEntries", "HasGlobalUsers", "ShowNearbyUsers"}) RaisePropertyChanged(name);
    } else {
        for (const char* name : {"BuddiesEntries", "ShowEmptyBuddyText"}) RaisePropertyChanged(name);
    }
    RaisePropertyChanged("HasMoreGlobal", HasMoreGlobal());
    RaisePropertyChanged("HasMoreNearby", HasMoreNearby());
}

void RankedBoard::ToggleGlobalList() {
    RaiseTrigger("ListSelectButton");
    // Set before `LoadEntries`, which picks the names to raise by this flag. The rows read it as
    // well, in `IsUserPlayable`.
    _isGlobalList = true;
    RaisePropertyChanged("IsGlobalList", true);
    LoadEntries();
}

void RankedBoard::ToggleBuddyList() {
    RaiseTrigger("ListSelectButton");
    _isGlobalList = false;
    RaisePropertyChanged("IsGlobalList", false);
    LoadEntries();
}

void RankedBoard::OnPressBack() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

std::string RankedBoard::HeaderTitle() const { return Localized("LeaderboardsHeader", "Leaderboards"); }

// ---- a row ----

void RankedPlayLeaderboardCellViewModel::Describe(Engine::ClassBuilder<RankedPlayLeaderboardCellViewModel>& c) {
    using V = RankedPlayLeaderboardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("IsDeviceUser", &V::IsDeviceUser)
        .Property("IsUserPlayable", &V::IsUserPlayable)
        .Property("RankText", &V::RankText)
        .Property("UserNameText", &V::UserNameText)
        .Property("ScoreText", &V::ScoreText)
        .Property("UserProfilePicture", &V::UserProfilePicture)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserLevelIcon", &V::UserLevelIcon)
        .Property("UserTierImage", &V::UserTierImage)
        .Property("LevelBadgeLevel", &V::LevelBadgeLevel)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Method("CreatePVPGame", &V::CreatePVPGame);
}

void RankedPlayLeaderboardCellViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    RegisterVersionChangeHandler<Duvevoze::Client::Services::VersionUpdatedEvent>(
        [self = Engine::Ref<RankedPlayLeaderboardCellViewModel>(this)](const auto&) {
            // Asks for the name text again because it carries the player's presence; the row's
            // images stay as they were bound.
            if (self) self->RaisePropertyChanged("UserNameText");
        });
}

void RankedPlayLeaderboardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // [dc:leaderboard-row-rebinding] A reused row starts again: no picture of the row before.
    ++_binding;
    _profilePicture = {};
    _vanityFrame = {};
    _levelIcon = {};
    _tierImage = {};
    // Data of another type leaves the row empty: it then shows the loading text, no place or
    // score, and default images.
    _entry = data.TryAs<Entry>().value_or(nullptr);
    const auto* screen = RankedBoardScreen();
    // Decided once per binding. While the screen has not yet seen the player's own row, or is not
    // registered, the row counts as another player's until it is bound again.
    _isDeviceUser = _entry && screen && screen->DeviceUser() && screen->DeviceUser()->UserId == _entry->UserId;
    // Runs before the general notice, so the images it sets at once are covered by that notice,
    // and later ones raise their own.
    LoadImages();
    RaiseAllPropertiesChanged();
}

void RankedPlayLeaderboardCellViewModel::LoadImages() {
    auto* images = RankedBoardImages();
    const auto* player = _entry ? _entry->Player.get() : nullptr;
    const Engine::Ref<RankedPlayLeaderboardCellViewModel> self(this);
    // Captured by value for the callbacks. If a picture is asked for under binding 7 and the row
    // is reused as 8 before it arrives, the numbers differ and the picture is dropped.
    const uint64_t binding = _binding;
    if (player) {
        const auto& address = player->UserPicture ? player->UserPicture->Medium : std::nullopt;
        // A missing and an empty address are treated alike: the default picture for this user id
        // is set and nothing is loaded.
        if (!address || address->empty()) {
            if (images) _profilePicture = images->GetDefaultProfilePicture(player->UserId);
        } else {
            RankedLoadPicture(address, [self, binding](Engine::Value picture) {
                if (!self || self->_binding != binding) return;
                self->_profilePicture = std::move(picture);
                self->RaisePropertyChanged("UserProfilePicture");
            });
        }
        RankedLoadFrame(player->EquippedVanityItems, [self, binding](Engine::Value frame) {
            if (!self || self->_binding != binding) return;
            self->_vanityFrame = std::move(frame);
            self->RaisePropertyChanged("UserVanityFrame");
        });
    }
    // A row without a player takes level 1, so its badge, number and title colour agree with each
    // other.
    const int32_t level = player ? player->StarLevel : 1;
    _levelBadgeLevel = player ? level : 1;
    if (images) {
        _levelIcon = images->LevelBadgeImageSprite(level);
        _badgeTitleColor = images->GetBadgeTitleColorForLevel(level);
    }
    RaisePropertyChanged("UserLevelIcon");
    RaisePropertyChanged("LevelBadgeLevel", _levelBadgeLevel);
    RaisePropertyChanged("BadgeTitleColor");
    // The tier comes from the player's wins and master win streak. A player without a rank, or a
    // missing manager, gets the season icon for (0, 0). No notice is raised here, as `SetData`
    // raises all of them afterwards.
    const auto* manager = FindService<RankedPlayManager>();
    if (player && player->RankedPlayRank && manager)
        _tierImage = manager->GetRankImage(player->RankedPlayRank->Wins, player->RankedPlayRank->MasterWinStreak);
    else if (images)
        _tierImage = images->GetSeasonIconSprite(0, 0);
}

bool RankedPlayLeaderboardCellViewModel::IsUserPlayable() const {
    const auto* screen = RankedBoardScreen();
    // Rows can be played while the buddies list is shown, not on the global one. The screen's flag
    // is read at each call, so the answer changes with the toggle and not with the binding.
    return screen && !screen->IsGlobalList() && _entry;
}

std::string RankedPlayLeaderboardCellViewModel::RankText() const {
    return _entry ? "# " + IntExtensions::GroupedString(_entry->Rank) : std::string();
}

std::string RankedPlayLeaderboardCellViewModel::UserNameText() const {
    if (!_entry || !_entry->Player) return Localized("LoadingLeaderboardEntryName", "Loading...");
    const auto& player = *_entry->Player;
    // [dc:leaderboard-names-escaped] Other players' names go into rich text.
    const std::string name = EscapeMarkup(player.Name.value_or(""));
    // The player's own row shows the bare name; other rows get the presence string in front, which
    // is added after escaping and so stays as it came.
    if (_isDeviceUser) return name;
    return UserInfoExtensions::GetPresenceString(player) + name;
}

std::string RankedPlayLeaderboardCellViewModel::ScoreText() const {
    if (!_entry) return {};
    // With the English text given here, a score of 12 reads "12 Wins".
    return Filled("RankedPlayLeaderboardCellScore", "{0} Wins", {std::to_string(_entry->Score)});
}

Engine::Value RankedPlayLeaderboardCellViewModel::UserProfilePicture() const {
    // A null field means that no picture has come yet, or that a null one was delivered; both show
    // the default. The frame, level and tier getters below follow the same pattern.
    if (!_profilePicture.IsNull()) return _profilePicture;
    auto* images = RankedBoardImages();
    return images ? images->DefaultProfilePictureSprite() : Engine::Value{};
}

Engine::Value RankedPlayLeaderboardCellViewModel::UserVanityFrame() const {
    if (!_vanityFrame.IsNull()) return _vanityFrame;
    auto* images = RankedBoardImages();
    return images ? images->DefaultVanityFrameSprite() : Engine::Value{};
}

Engine::Value RankedPlayLeaderboardCellViewModel::UserLevelIcon() const {
    if (!_levelIcon.IsNull()) return _levelIcon;
    auto* images = RankedBoardImages();
    return images ? images->LevelBadgeImageSprite(1) : Engine::Value{};
}

Engine::Value RankedPlayLeaderboardCellViewModel::UserTierImage() const {
    if (!_tierImage.IsNull()) return _tierImage;
    auto* images = RankedBoardImages();
    return images ? images->GetSeasonIconSprite(0, 0) : Engine::Value{};
}

void RankedPlayLeaderboardCellViewModel::CreatePVPGame() {
    // [dc:leaderboard-search-needs-row] Without a row nothing is searched, and nothing stays marked.
    if (_isSearching || !_entry || !_entry->Player) return;
    // Set before the game is asked for: without a games manager the handler runs inside
    // `StartGame`, and a mark set after that would never be cleared.
    _isSearching = true;
    const Engine::Ref<RankedPlayLeaderboardCellViewModel> self(this);
    StartGame(_entry->Player->Name.value_or(""), [self](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
        // When the cell is gone by the time of the reply, the created game is not opened from
        // here.
        if (!self) return;
        // Cleared for success and failure alike, so the row can be asked again after an error.
        self->_isSearching = false;
        Competition::OpenLeaderboardGame(error, reply);
    });
}

void RankedPlayLeaderboardCellViewModel::StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    Competition::CreateLeaderboardGame(userName, std::move(onComplete));
}

// ---- the prize cell ----

void RankedPlayLeaderboardPrizeCellTemplateViewModel::Describe(Engine::ClassBuilder<RankedPlayLeaderboardPrizeCellTemplateViewModel>& c) {
    using V = RankedPlayLeaderboardPrizeCellTemplateViewModel;
    c.Namespace("Zidavo.Client")
        .Property("ChampionFrame", [](const V& vm) { return vm.ChampionFrame(); })
        .Property("CountdownText", &V::CountdownText);
}

void RankedPlayLeaderboardPrizeCellTemplateViewModel::OnFirstFrame() {
    // Not the view model's own start: the manager's notices take its place.
    Engine::Component::OnFirstFrame();
    if (auto* manager = FindService<RankedPlayManager>())
        _onManager = manager->ListenOnPropertyChanged(
            [self = Engine::Ref<RankedPlayLeaderboardPrizeCellTemplateViewModel>(this)](const std::string& name) {
                if (self) self->GetActiveSeason(name);
            });
    // Called by hand because the season may have been set before this cell began to listen.
    // Without it the countdown would stay empty until the manager's next notice.
    GetActiveSeason("SeasonsUpdated");
    if (auto* images = RankedBoardImages(); images && !_frameLoaded) _championFrame = images->DefaultVanityFrameSprite();
}

void RankedPlayLeaderboardPrizeCellTemplateViewModel::OnActivated() {
    ViewModel::OnActivated();
    // Tried on each activation until the frame has been asked for, since an earlier wait may have
    // ended without a vanity manager.
    if (!_frameLoaded) Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _frames, GetFrames());
}

void RankedPlayLeaderboardPrizeCellTemplateViewModel::GetActiveSeason(const std::string& propertyName) {
    // The manager announces its other properties through the same listener; those are ignored. A
    // season notice stores the season, which the waiting `GetFrames` tests, and refreshes the
    // countdown.
    if (propertyName != "SeasonsUpdated") return;
    const auto* manager = FindService<RankedPlayManager>();
    _activeSeason = manager ? manager->ActiveSeason() : nullptr;
    RaiseAllPropertiesChanged();
}

Engine::Routine RankedPlayLeaderboardPrizeCellTemplateViewModel::GetFrames() {
    // Both at once: a vanity layer that comes while the season is awaited is waited for too.
    auto ready = Engine::WaitUntil([this] { return _activeSeason && _activeSeason->Season && !RankedVanityItemsPending(); });
    co_await ready;
    auto* vanity = FindService<VanityItemManager>();
    if (!vanity) co_return;  // no frames without a vanity layer: the default stays
    // Set when the request goes out, not when the frame arrives, so an activation in between does
    // not load it twice. A null frame therefore keeps the default and is not requested again.
    _frameLoaded = true;
    vanity->LoadVanityFrameSpriteFromCommodityKey(
        _activeSeason->Season->TopRankFrameCommodityKey.value_or(""),
        [self = Engine::Ref<RankedPlayLeaderboardPrizeCellTemplateViewModel>(this)](Engine::Value frame) {
            if (!self || frame.IsNull()) return;
            self->_championFrame = std::move(frame);
            self->RaisePropertyChanged("ChampionFrame");
        });
}

std::string RankedPlayLeaderboardPrizeCellTemplateViewModel::CountdownText() const {
    if (!_activeSeason || !_activeSeason->Season) return {};
    // Worked out at each reading from the server's approximate time. No timer here raises the
    // property, so the text moves on when a notice makes the view read it again.
    return Filled("RankedPlaySeasonEnds", "Season Ends: {0}",
                  {TimeSpanExtensions::FriendlyText(_activeSeason->Season->EndDate - ApproximateServerTime())});
}

void RegisterRankedLeaderboardTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<RankedPlayLeaderboardViewModel>("Competition");
    types.Register<RankedPlayLeaderboardCellViewModel>("Competition");
    types.Register<RankedPlayLeaderboardPrizeCellTemplateViewModel>("Competition");
}

}  // namespace Zidavo::Client
