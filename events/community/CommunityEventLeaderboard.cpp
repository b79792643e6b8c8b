/*
 * Runs a community event's leaderboard screen and its rows. Each activation opens a new round in
 * _pages, clears the old lists and queues requests for the top page, the block around the player
 * and, if a social account is connected, the buddies. Every reply carries the opening it was asked
 * under and is dropped if a newer one has begun; otherwise it settles the pending count, updates
 * its list and recalculates the placeholder cells. Rows find the screen through the service
 * registry to learn the player's own entry and which list is shown, so the screen has to be
 * registered before they are bound. Rows guard their picture loads with a binding number in the
 * same way.
 */
#include "events/community/CommunityEventLeaderboard.h"

#include <algorithm>

#include "engine/BoxedLists.h"
#include "competition/CompetitionSupport.h"
#include "competition/leaderboards/LeaderboardGames.h"
#include "competition/ranked/RankedScreens.h"
#include "content/images/StaticImages.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/registry/ComponentExtensions.h"
#include "events/community/CommunityEventManager.h"
#include "gameplay/endofgame/EndOfGameCardViews.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "records/social/FacebookEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/text/IntExtensions.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace Zidavo::Client {

using Competition::Filled;
using Competition::Localized;
using Duvevoze::Common::CommonServiceFactory;
using Modules::Networking::DiceNetworkRequestFactory;

namespace {

// Gives 0 when nobody is signed in, so callers need no separate case for it.
int32_t CommunityBoardMe() { return SignedInUserId().value_or(0); }

bool CommunityBoardSocialConnected() {
    const auto* social = FindService<ISocialConnection>();
    return social && social->IsConnected();
}

// The rows of a usable reply (an error, no data or no list: none).
template <class Failure, class Answer>
std::optional<CommunityEventLeaderboardViewModel::Entries> CommunityBoardRows(const Failure& error, const Answer& answer) {
    // An empty optional means the reply is unusable, while a reply with an empty list gives an
    // empty vector. Callers depend on the difference: an empty buddy list replaces the old rows, a
    // failed reply does not.
    if (error || !answer || answer->Error || !answer->Data || !answer->Data->Leaderboard) return std::nullopt;
    CommunityEventLeaderboardViewModel::Entries rows;
    // Null rows are left out here, so the code that receives the list can dereference each row
    // without a check.
    for (const auto& row : *answer->Data->Leaderboard)
        if (row) rows.push_back(row);
    return rows;
}

}  // namespace

// ---- the screen ----

void CommunityEventLeaderboardViewModel::Describe(Engine::ClassBuilder<CommunityEventLeaderboardViewModel>& c) {
    using V = CommunityEventLeaderboardViewModel;
    // The placeholder properties are lists of blank values in which only the length matters. The
    // casts to size_t need counts that are not negative, since -1 would become a huge size;
    // RecalculatePlaceholders clamps them at 0.
    c.Namespace("Zidavo.Client")
        .Property("GlobalEntries", [](const V& vm) { return Engine::BoxEach(vm.GlobalEntries()); })
        .Property("NearbyEntries", [](const V& vm) { return Engine::BoxEach(vm.NearbyEntries()); })
        .Property("BuddiesEntries", [](const V& vm) { return Engine::BoxEach(vm.BuddiesEntries()); })
        .Property("EmptyGlobalCells", [](const V& vm) { return std::vector<Engine::Value>(static_cast<size_t>(vm.EmptyGlobalCellCount())); })
        .Property("EmptyBuddyCells", [](const V& vm) { return std::vector<Engine::Value>(static_cast<size_t>(vm.EmptyBuddyCellCount())); })
        .Property("IsGlobalList", &V::IsGlobalList)
        .Property("ShowNearbyUsers", &V::ShowNearbyUsers)
        .Property("HasMoreGlobal", &V::HasMoreGlobal)
        .Property("HasMoreNearby", &V::HasMoreNearby)
        .Property("GlobalListTextColor", &V::GlobalListTextColor)
        .Property("BuddyListTextColor", &V::BuddyListTextColor)
        .Property("HeaderTitle", &V::HeaderTitle)
        .Property("EventName", &V::EventName)
        .Property("CountdownText", &V::CountdownText)
        .Property("DeviceUser", [](const V& vm) { return vm.DeviceUser() ? Engine::Value::BoxShared(vm.DeviceUser()) : Engine::Value{}; })
        .Method("ToggleGlobalList", &V::ToggleGlobalList)
        .Method("ToggleBuddyList", &V::ToggleBuddyList)
        .Method("LoadMoreGlobal", &V::LoadMoreGlobal)
        .Method("OnLoaded", &V::OnLoaded);
}

void CommunityEventLeaderboardViewModel::OnCreated() {
    ViewModel::OnCreated();
    // [dc:community-board-one-listener] One listener for the screen's life;
    // a connect reaches the screen only while it is shown.
    _onConnected = Duvevoze::Client::Services::DomainEvents::Subscribe<Duvevoze::Common::FacebookConnectedEvent>(
        [self = Engine::Ref<CommunityEventLeaderboardViewModel>(this)](const auto&) {
            // A connect while the screen is hidden can be ignored, because the next activation
            // calls LoadBuddies anyway.
            if (self && self->GetGameObject().ActiveInHierarchy()) self->LoadBuddies();
        });
}

void CommunityEventLeaderboardViewModel::OnLoaded() {
    // Registration happens once until teardown, but the view name is set again on each load.
    if (!_registered) CommonServiceFactory::Register<CommunityEventLeaderboardViewModel>(*this);
    _registered = true;
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(ViewName, this);
}

void CommunityEventLeaderboardViewModel::OnTeardown() {
    // The listener goes first, so no connect event can start a buddy request on a screen that is
    // being taken down.
    _onConnected = {};
    if (_registered) CommonServiceFactory::Unregister<CommunityEventLeaderboardViewModel>(*this);
    _registered = false;
    ViewModel::OnTeardown();
}

CommunityEventManager* CommunityEventLeaderboardViewModel::Manager() const { return _communityEventManager.Get(); }

void CommunityEventLeaderboardViewModel::OnActivated() {
    ViewModel::OnActivated();
    // [dc:community-countdown-per-second] Whole seconds: announced once a second.
    Duvevoze::Common::ComponentExtensions::StartOrRestartRoutine(*this, _countdown, CountdownRoutine());
    // Looked up only while the reference is empty, so a manager that was not there at one
    // activation is tried again at the next.
    if (!_communityEventManager) _communityEventManager = Engine::Ref<CommunityEventManager>(FindService<CommunityEventManager>());
    const auto* manager = Manager();
    // The conditional makes a temporary, and binding it to a const reference keeps it alive to the
    // end of the function. Without an event or key the activation stops here, before the lists are
    // reset, with the countdown already running.
    const auto& event = manager ? manager->CurrentEvent() : nullptr;
    if (!event || !event->Key) return;
    const std::string key = *event->Key;
    // Each enabling starts again: the player's row and the loading mark too,
    // and the replies of the enablings before it are dropped. [dc:community-board-one-opening]
    const uint64_t opening = _pages.Open();
    _buddies.clear();
    _isGlobalList = true;
    // Replies of earlier openings return before they reach Settle, so their share of the count
    // would never be taken off. Starting again from 0 removes it.
    _pending = 0;
    // Announced before anything is requested, so the view drops the rows of the previous opening
    // at once instead of showing them until the replies come.
    RaiseAllPropertiesChanged();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    const Engine::Ref<CommunityEventLeaderboardViewModel> self(this);
    // Captured once for both requests, so each reply is applied for the user who was signed in
    // when it was asked for.
    const int32_t me = CommunityBoardMe();
    // Counted before queuing, because Settle ignores a count of 0: a reply that came first would
    // take nothing off and leave the mark standing. With a social account connected the count goes
    // 2, then 3 in LoadBuddies, and each current reply takes one off until it is 0.
    _pending += 2;
    CommunityEventManager::QueueRequest(factory->GetCommunityEventLeaderboardEntries(
        key, 1, FirstPageSize, [self, opening, me](const auto& error, const auto& answer) {
            // The opening is compared before Settle, since a late reply must not take one off the
            // count of the newer opening.
            if (!self || !self->_pages.IsCurrent(opening)) return;
            self->Settle();
            // A failed reply is passed on too, as an empty optional, so _pages also learns that
            // the request has ended without rows.
            self->_pages.ApplyTop(CommunityBoardRows(error, answer), me);
            self->RecalculatePlaceholders();
        }));
    // The reset shows the block around the player: it is always asked for.
    CommunityEventManager::QueueRequest(factory->GetCommunityEventNearbyLeaderboardEntries(
        key, me, NearbyPageSize, [self, opening, me](const auto& error, const auto& answer) {
            if (!self || !self->_pages.IsCurrent(opening)) return;
            self->Settle();
            self->_pages.ApplyNearby(CommunityBoardRows(error, answer), me);
            self->RecalculatePlaceholders();
        }));
    LoadBuddies();
    // Run without waiting for replies, so the lists show placeholder cells while the requests are
    // out.
    RecalculatePlaceholders();
}

// Ends by itself after the screen is hidden, at the check that follows the current wait. The next
// activation restarts it through the same _countdown handle, which keeps two loops from announcing
// side by side.
Engine::Routine CommunityEventLeaderboardViewModel::CountdownRoutine() {
    while (GetGameObject().ActiveInHierarchy()) {
        RaisePropertyChanged("CountdownText", CountdownText());
        co_await Engine::WaitSeconds(1.0);
    }
}

void CommunityEventLeaderboardViewModel::Settle() {
    // Stops at 0 so that a surplus call cannot drive the count negative.
    if (_pending > 0) --_pending;
}

// Called on activation and again when a social account connects while the screen is shown. It does
// nothing without a connection, an event key or the request factory, and in those cases leaves the
// pending count alone.
void CommunityEventLeaderboardViewModel::LoadBuddies() {
    if (!CommunityBoardSocialConnected()) return;
    const auto* manager = Manager();
    const auto& event = manager ? manager->CurrentEvent() : nullptr;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!event || !event->Key || !factory) return;
    ++_pending;
    // Reads the current opening instead of starting one. A connect in the middle of an opening
    // must not cause the top and nearby replies still under way to be dropped.
    const uint64_t opening = _pages.Opening();
    CommunityEventManager::QueueRequest(factory->GetCommunityEventBuddiesLeaderboardEntries(
        *event->Key, [self = Engine::Ref<CommunityEventLeaderboardViewModel>(this), opening](const auto& error, const auto& answer) {
            if (!self || !self->_pages.IsCurrent(opening)) return;
            self->Settle();
            // Three outcomes: a failure keeps the buddies already held but recalculates the
            // placeholders, data without a list returns with nothing announced, and a usable list
            // replaces the rows.
            const bool failed = error || !answer || answer->Error || !answer->Data;
            if (!failed && !answer->Data->Leaderboard) return;
            if (const auto rows = CommunityBoardRows(error, answer)) {
                // [dc:community-board-repeated-rows] One row per buddy.
                self->_buddies.clear();
                // The first row of a user wins. Rows for users 7, 9 and 7 leave 7 and 9, with the
                // data of the first 7. The scan over the held rows keeps the order of the reply.
                for (const auto& row : *rows)
                    if (std::none_of(self->_buddies.begin(), self->_buddies.end(),
                                     [&row](const Entry& held) { return held->UserId == row->UserId; }))
                        self->_buddies.push_back(row);
            }
            self->RecalculatePlaceholders();
        }));
}

void CommunityEventLeaderboardViewModel::LoadMoreGlobal() {
    const auto* manager = Manager();
    const auto& event = manager ? manager->CurrentEvent() : nullptr;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // BeginLoad stands last because it takes the loading mark. Were it called before the other
    // checks, a missing event or factory would return with the mark set and no reply to release
    // it, and further pages could not be asked for.
    if (_pages.IsLoading() || !event || !event->Key || !factory || !_pages.BeginLoad()) return;
    ++_pending;
    const uint64_t opening = _pages.Opening();
    const int32_t me = CommunityBoardMe();
    // The next page starts just after the last top rank held: a tail of 50 asks from 51. Widening
    // to 64 bits before adding 1 keeps the largest 32-bit tail from overflowing.
    CommunityEventManager::QueueRequest(factory->GetCommunityEventLeaderboardEntries(
        *event->Key, int64_t{_pages.TopTail()} + 1, AmountToLoad,
        [self = Engine::Ref<CommunityEventLeaderboardViewModel>(this), opening, me](const auto& error, const auto& answer) {
            if (!self || !self->_pages.IsCurrent(opening)) return;
            self->Settle();
            const auto rows = CommunityBoardRows(error, answer);
            // A failed page changes nothing: it may be asked for again.
            if (!rows) return self->_pages.EndLoad();
            self->_pages.ApplyMoreTop(rows, me, AmountToLoad);
            // Raised here because RecalculatePlaceholders does not announce ShowNearbyUsers, and a
            // longer top list can change whether the nearby block is shown.
            self->RaisePropertyChanged("ShowNearbyUsers", self->ShowNearbyUsers());
            self->RaisePropertyChanged("HasMoreNearby", self->HasMoreNearby());
            self->RecalculatePlaceholders();
        }));
}

// Works out how many blank cells pad each list up to EmptyCellMaxCount. Were that 10, then 4 top
// rows, one cell for more entries and 3 nearby rows would leave 10 - 4 - 1 - 3 = 2. Call it after
// any change to the rows, as it also announces the lists.
void CommunityEventLeaderboardViewModel::RecalculatePlaceholders() {
    // The size is cast to int so that a list longer than the maximum gives a negative number,
    // which is clamped below, instead of wrapping around as unsigned.
    int global = EmptyCellMaxCount - static_cast<int>(_pages.Top().size());
    if (_pages.HasMoreEntries()) --global;
    global -= static_cast<int>(_pages.Nearby().size());
    _emptyGlobalCells = std::max(0, global);
    _emptyBuddyCells = std::max(0, EmptyCellMaxCount - static_cast<int>(_buddies.size()));
    RaisePropertyChanged("EmptyGlobalCells");
    RaisePropertyChanged("EmptyBuddyCells");
    AnnounceLists();
}

// Announces only the list on show. The hidden one may have changed unannounced, which is why both
// toggles call this after switching.
void CommunityEventLeaderboardViewModel::AnnounceLists() {
    if (_isGlobalList) {
        RaisePropertyChanged("GlobalEntries");
        RaisePropertyChanged("NearbyEntries");
    } else {
        RaisePropertyChanged("BuddiesEntries");
    }
    RaisePropertyChanged("HasMoreGlobal", HasMoreGlobal());
    RaisePropertyChanged("HasMoreNearby", HasMoreNearby());
}

void CommunityEventLeaderboardViewModel::ToggleGlobalList() {
    RaiseTrigger("ListSelectButton");
    // Set before anything is announced, because AnnounceLists chooses its list by this flag.
    _isGlobalList = true;
    RaisePropertyChanged("IsGlobalList", true);
    RaisePropertyChanged("GlobalListTextColor");
    RaisePropertyChanged("BuddyListTextColor");
    AnnounceLists();
}

// Starts no request: the buddy rows shown are those LoadBuddies has already stored.
void CommunityEventLeaderboardViewModel::ToggleBuddyList() {
    RaiseTrigger("ListSelectButton");
    _isGlobalList = false;
    RaisePropertyChanged("IsGlobalList", false);
    RaisePropertyChanged("GlobalListTextColor");
    RaisePropertyChanged("BuddyListTextColor");
    AnnounceLists();
}

std::string CommunityEventLeaderboardViewModel::HeaderTitle() const { return Localized("LeaderboardsHeader", "Leaderboards"); }

std::string CommunityEventLeaderboardViewModel::EventName() const {
    const auto* manager = Manager();
    const auto& event = manager ? manager->CurrentEvent() : nullptr;
    return event ? event->Name.value_or("") : std::string();
}

Engine::Value CommunityEventLeaderboardViewModel::CountdownText() const {
    const auto* manager = Manager();
    const auto& event = manager ? manager->CurrentEvent() : nullptr;
    if (!event) return {};
    // Measured against the estimated server time, so a device clock that is set wrong does not
    // shift the countdown.
    return Engine::Value(Filled("CommunityEventEnds", "Current Event Ends: {0}",
                                {TimeSpanExtensions::FriendlyText(event->EndDate - ApproximateServerTime())}));
}

// ---- a row ----

void CommunityEventLeaderboardCellViewModel::Describe(Engine::ClassBuilder<CommunityEventLeaderboardCellViewModel>& c) {
    using V = CommunityEventLeaderboardCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("RankText", &V::RankText)
        .Property("ShowRank", &V::ShowRank)
        .Property("UserNameText", &V::UserNameText)
        .Property("ScoreText", &V::ScoreText)
        .Property("UserProfilePicture", &V::UserProfilePicture)
        .Property("UserVanityFrame", &V::UserVanityFrame)
        .Property("UserLevelIcon", &V::UserLevelIcon)
        .Property("LevelBadgeLevel", &V::LevelBadgeLevel)
        .Property("BadgeTitleColor", &V::BadgeTitleColor)
        .Property("IsDeviceUser", &V::IsDeviceUser)
        .Property("IsUserPlayable", &V::IsUserPlayable)
        .Method("CreatePVPGame", &V::CreatePVPGame);
}

// Binds the row to another entry, or to none. The binding number goes up before any load starts,
// so pictures still on their way for the previous entry no longer match. Player entry and own-row
// mark are settled before LoadImages and the final announcement, so bindings never see a mix of
// two entries.
void CommunityEventLeaderboardCellViewModel::SetData(const Engine::Value& data) {
    ViewModel::SetData(data);
    // [dc:leaderboard-row-rebinding] A reused row starts again: no picture of the row before.
    ++_binding;
    _profileImage = {};
    _vanityFrame = {};
    _levelBadge = {};
    // Data that is not an entry gives null, and the row then acts as a loading row: no rank, no
    // score and the loading text as its name.
    _leaderboardEntry = data.TryAs<Entry>().value_or(nullptr);
    const auto* board = FindService<CommunityEventLeaderboardViewModel>();
    // Null when the screen is not registered or has no entry for the player; the row is then
    // neither marked as the player's own nor playable.
    _deviceUser = board ? board->DeviceUser() : nullptr;
    // [dc:community-cell-stale-highlight] The mark is worked out again for
    // each entry: a reused row of the player's entry loses it.
    _isDeviceUser = _leaderboardEntry && _deviceUser && _leaderboardEntry->UserId == _deviceUser->UserId;
    RaisePropertyChanged("IsDeviceUser", _isDeviceUser);
    LoadImages();
    RaiseAllPropertiesChanged();
}

void CommunityEventLeaderboardCellViewModel::LoadImages() {
    auto* images = FindService<StaticImages>();
    const auto* player = _leaderboardEntry ? _leaderboardEntry->Player.get() : nullptr;
    const Engine::Ref<CommunityEventLeaderboardCellViewModel> self(this);
    // The callbacks keep this copy. If a row is bound as 5 and reused as 6 before its picture
    // arrives, the reply carrying 5 is dropped and cannot put one player's picture on another's
    // row.
    const uint64_t binding = _binding;
    if (!_leaderboardEntry) {
        // A loading row has no user to choose a default picture for, so -1 is passed in place of
        // an id.
        if (images) _profileImage = images->GetDefaultProfilePicture(-1);
    } else if (player) {
        const auto& address = player->UserPicture ? player->UserPicture->Medium : std::nullopt;
        if (!address || address->empty()) {
            if (images) _profileImage = images->GetDefaultProfilePicture(player->UserId);
        } else {
            RankedLoadPicture(address, [self, binding](Engine::Value picture) {
                if (!self || self->_binding != binding) return;
                self->_profileImage = std::move(picture);
                self->RaisePropertyChanged("UserProfilePicture");
            });
        }
        // Requested apart from the profile picture, so either may arrive first, and each announces
        // only its own property.
        RankedLoadFrame(player->EquippedVanityItems, [self, binding](Engine::Value frame) {
            if (!self || self->_binding != binding) return;
            self->_vanityFrame = std::move(frame);
            self->RaisePropertyChanged("UserVanityFrame");
        });
    }
    // Level 1 stands in while there is no player, matching the fallback badge in UserLevelIcon.
    const int32_t level = player ? player->StarLevel : 1;
    _levelBadgeLevel = level;
    if (images) {
        _levelBadge = images->LevelBadgeImageSprite(level);
        _badgeTitleColor = images->GetBadgeTitleColorForLevel(level);
    }
    RaisePropertyChanged("UserLevelIcon");
    RaisePropertyChanged("LevelBadgeLevel", _levelBadgeLevel);
    RaisePropertyChanged("BadgeTitleColor");
}

// Tells whether the row offers a game. The player's own row never does. In the global list the
// other rank has to lie within PlayableDistance of the player's; in the buddy list every other row
// qualifies. Without the player's own entry the answer is no in both lists.
bool CommunityEventLeaderboardCellViewModel::IsUserPlayable() const {
    if (!_leaderboardEntry || !_deviceUser) return false;
    if (_leaderboardEntry->UserId == CommunityBoardMe()) return false;
    // Held in 64 bits so that adding or subtracting the distance cannot overflow. Were the
    // distance 5, a player ranked 20 could challenge ranks 15 to 25 except 20 itself. A rank of 0
    // or below gives no match by distance.
    const int64_t mine = _deviceUser->Rank;
    const int64_t theirs = _leaderboardEntry->Rank;
    if (theirs != mine && mine > 0 && theirs >= mine - LeaderboardRules::PlayableDistance &&
        theirs <= mine + LeaderboardRules::PlayableDistance)
        return true;
    const auto* board = FindService<CommunityEventLeaderboardViewModel>();
    return board && !board->IsGlobalList();
}

// A loading row counts as showing its rank, though RankText is empty for it. Ranks from
// WideRankFrom upwards are hidden.
bool CommunityEventLeaderboardCellViewModel::ShowRank() const { return !_leaderboardEntry || _leaderboardEntry->Rank < LeaderboardRules::WideRankFrom; }

std::string CommunityEventLeaderboardCellViewModel::RankText() const { return _leaderboardEntry ? IntExtensions::GroupedString(_leaderboardEntry->Rank) : std::string(); }

std::string CommunityEventLeaderboardCellViewModel::UserNameText() const {
    // An entry that has arrived without its player shows the loading text as well.
    if (!_leaderboardEntry || !_leaderboardEntry->Player) return Localized("LoadingLeaderboardEntryName", "Loading...");
    // [dc:leaderboard-names-escaped] Other players' names go into rich text.
    return EscapeMarkup(_leaderboardEntry->Player->Name.value_or(""));
}

std::string CommunityEventLeaderboardCellViewModel::ScoreText() const {
    if (!_leaderboardEntry) return {};
    const auto* manager = FindService<CommunityEventManager>();
    const auto& event = manager ? manager->CurrentEvent() : nullptr;
    // The commodity icon depends on the current event; without one the score stands alone.
    return IntExtensions::GroupedString(_leaderboardEntry->Score) + (event ? Competition::CommodityIcon(event->CommodityKey) : std::string());
}

Engine::Value CommunityEventLeaderboardCellViewModel::UserProfilePicture() const { return _profileImage; }

Engine::Value CommunityEventLeaderboardCellViewModel::UserVanityFrame() const {
    // Covers the time until the frame arrives as well as players who have none, so the default is
    // looked up on each read and not stored.
    if (!_vanityFrame.IsNull()) return _vanityFrame;
    auto* images = FindService<StaticImages>();
    return images ? images->DefaultVanityFrameSprite() : Engine::Value{};
}

Engine::Value CommunityEventLeaderboardCellViewModel::UserLevelIcon() const {
    if (!_levelBadge.IsNull()) return _levelBadge;
    auto* images = FindService<StaticImages>();
    return images ? images->LevelBadgeImageSprite(1) : Engine::Value{};
}

void CommunityEventLeaderboardCellViewModel::CreatePVPGame() {
    // [dc:leaderboard-search-needs-row] Without a row nothing is searched, and nothing stays marked.
    if (_isSearching || !_leaderboardEntry || !_leaderboardEntry->Player) return;
    // Set before the game is requested, since a reply that came within the call would otherwise
    // clear the mark first and leave it set afterwards. While it is set further presses are
    // ignored, which keeps a double press from creating two games.
    _isSearching = true;
    StartGame(_leaderboardEntry->Player->Name.value_or(""),
              [self = Engine::Ref<CommunityEventLeaderboardCellViewModel>(this)](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr reply) {
                  // If the row is gone when the reply comes, no game is opened. Otherwise the mark
                  // is cleared on success and failure alike, so the button works again.
                  if (!self) return;
                  self->_isSearching = false;
                  Competition::OpenLeaderboardGame(error, reply);
              });
}

void CommunityEventLeaderboardCellViewModel::StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete) {
    Competition::CreateLeaderboardGame(userName, std::move(onComplete));
}

}  // namespace Zidavo::Client
