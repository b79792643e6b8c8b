/*
 * Runs the header row of the stats screen and decides which player's page lies below it. Settings
 * and a pending scroll are stored first; Refresh then builds the records and cells of the row, and
 * the rivals join it when their answer arrives. A scroll that comes to rest on a cell only sets a
 * flag. The next frame reads that flag, hands the cell's player to the stats page or the
 * head-to-head screen, and raises the events that the cells and scroll views follow. Refresh does
 * nothing before the first frame, and page changes reach the pages only between the end of the
 * segue in and the transition out.
 */
#include "progress/stats/StatsHeaderViewModel.h"

#include "progress/WageringPorts.h"
#include "games/ports/GamesFeaturePorts.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/BoxedLists.h"
#include "engine/GameObject.h"
#include "engine/Console.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ports/Registry.h"
#include "games/players/PlayerInfoManager.h"
#include "progress/awards/AwardsManager.h"
#include "progress/stats/HandsPlayedPerGameViewModel.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/features/FeatureService.h"
#include "services/net/NetworkService.h"
#include "services/storage/BackgroundWork.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/widgets/scrolling/ScrollStickyElement.h"
#include "ui/widgets/scrolling/StickyScrollRect.h"
#include "ui/widgets/text/IntExtensions.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::UserInfo;
using Modules::Localization::LocalizationManager;
using Modules::Networking::DiceNetworkRequestFactory;
using Rivals = std::vector<RecordModel::Ptr<UserInfo>>;

std::string HeaderLocalized(const char* key, const char* english, const char* comment) {
    const std::string* text = LocalizationManager::GetString(key, english, comment);
    return text ? *text : std::string(english);
}

// The registered worker, or none (then the job runs at once, as the worker
// itself does with its thread switched off).
void StatsHeaderOnWorker(std::function<void()> work, std::function<void()> onComplete) {
    using Duvevoze::Client::Services::BackgroundWork;
    if (CommonServiceFactory::ServiceExists<BackgroundWork>()) {
        CommonServiceFactory::GetService<BackgroundWork>().ScheduleBackgroundWork(std::move(work), std::move(onComplete));
        return;
    }
    // Without a worker, onComplete has run by the time this returns, so a caller must leave no
    // setup for after the call.
    work();
    onComplete();
}

// Makes a new record at each call. BuildCells compares records by pointer, so two made for the
// same player count as different.
StatsHeaderCellViewModel::Dto CellOf(StatsHeaderCellType type, RecordModel::Ptr<PlayerDto> player) {
    auto cell = std::make_shared<StatsHeaderCellViewModel::StatsHeaderCellViewModelDto>();
    cell->cellType = type;
    cell->playerDto = std::move(player);
    return cell;
}

}  // namespace

// These names are what RaisePropertyChanged passes and what the views bind, so a renamed property
// has to change in all three places.
void StatsHeaderViewModel::Describe(Engine::ClassBuilder<StatsHeaderViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("HeaderTitle", &StatsHeaderViewModel::HeaderTitle)
        .Property("StatsHeaderTitle", &StatsHeaderViewModel::StatsHeaderTitle)
        .Property("MenuState", &StatsHeaderViewModel::MenuState)
        .Property("ShowName", &StatsHeaderViewModel::ShowName)
        .Property("ShowRivalsStats", &StatsHeaderViewModel::ShowRivalsStats)
        .Property("IsPlayerView", &StatsHeaderViewModel::IsPlayerView)
        .Property("HidePlayerBoundStats", &StatsHeaderViewModel::HidePlayerBoundStats)
        .Property("ShowHandsPlayedPerGame", &StatsHeaderViewModel::ShowHandsPlayedPerGame)
        // The views that hide the comparison bind it under this name, with the same value.
        .Property("HideHandsPlayedPerGame", &StatsHeaderViewModel::ShowHandsPlayedPerGame)
        .Property("StatsHeaders", [](const StatsHeaderViewModel& self) { return Engine::BoxEach(self.StatsHeaders()); })
        .Property("HasWageringStats", [](StatsHeaderViewModel& self) { return self.HasWageringStats(); })
        .Property("WageringEnterLobbyText", &StatsHeaderViewModel::WageringEnterLobbyText)
        .Property("PlayerName", &StatsHeaderViewModel::PlayerName)
        .Property("OpponentName", &StatsHeaderViewModel::OpponentName)
        .Property("PlayerXP",
                  [](const StatsHeaderViewModel& self) {
                      // Without awards progress the binding gets an empty value rather than an
                      // empty text.
                      auto xp = self.PlayerXP();
                      return xp ? Engine::Value(*xp) : Engine::Value();
                  })
        .Property("PlayerInfo", &StatsHeaderViewModel::PlayerInfo)
        .Property("OpponentInfo", &StatsHeaderViewModel::OpponentInfo)
        .Property("SelectableUsers", [](const StatsHeaderViewModel& self) { return Engine::BoxEach(self.SelectableUsers()); })
        .Method("EnterPvpWageringLobby", &StatsHeaderViewModel::EnterPvpWageringLobby)
        .Method("OpenPlayerStats", &StatsHeaderViewModel::OpenPlayerStats)
        .Method("OpenOpponentStats", &StatsHeaderViewModel::OpenOpponentStats)
        .Method("OpenRivalStats", &StatsHeaderViewModel::OpenRivalStats)
        .RawMethod("ScrollToElement", 1, [](StatsHeaderViewModel& self, std::span<const Engine::Value> args) {
            // The argument comes boxed from the clicked cell. A missing argument or an object of
            // another type ends as null, which ScrollToElement ignores.
            Engine::Object* object = args.empty() ? nullptr : args[0].AsObject();
            self.ScrollToElement(dynamic_cast<ScrollStickyElement*>(object));
            return Engine::Value{};
        });
}

void StatsHeaderViewModel::OnLoaded() {
    // The flag keeps a repeated load from registering twice and tells the teardown whether there
    // is anything to undo.
    if (!_registered) {
        CommonServiceFactory::Register<StatsHeaderViewModel>(*this);
        _registered = true;
    }
    if (auto* views = FindService<KivoGUI::Views>()) views->Set<StatsHeaderViewModel>(this);
}

void StatsHeaderViewModel::OnTeardown() {
    // Unregisters only while the registry still holds this very header, so one that has taken its
    // place is left registered.
    if (_registered && CommonServiceFactory::ServiceExists<StatsHeaderViewModel>() &&
        &CommonServiceFactory::GetService<StatsHeaderViewModel>() == this)
        CommonServiceFactory::Unregister<StatsHeaderViewModel>(*this);
    ViewModel::OnTeardown();
}

// --- opening ---

int32_t StatsHeaderViewModel::DeviceUserId() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return 0;
    const auto& user = UserService::Instance().User();
    return user ? static_cast<int32_t>(user->Id) : 0;
}

bool StatsHeaderViewModel::HasRivalriesFeature() const {
    return CommonServiceFactory::ServiceExists<Duvevoze::Client::Services::FeatureService>() &&
           Duvevoze::Client::Services::FeatureService::Instance().HasFeature("Rivalries");
}

// Builds the record from the account, then prefers the info manager's latest one, but only while
// both carry the same name. Null without a user, so callers have to check.
StatsHeaderViewModel::Player StatsHeaderViewModel::DevicePlayer() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    const auto& user = UserService::Instance().User();
    if (!user) return nullptr;
    Player player = DataTransferObjectShims::DeviceUserInfoToPlayerDto(user.get());
    if (auto* info = FindService<PlayerInfoManager>())
        if (const auto& latest = info->LatestPlayerData(); latest && player && latest->Name == player->Name)
            player = latest;
    return player;
}

// Stores what the next Refresh shows; the row itself is not rebuilt here. Without user1 the device
// player is taken. Without user2 the last opponent added is taken, and if there is none either,
// the opponent set before stays.
void StatsHeaderViewModel::SetStatsSettings(bool isPvpMode, bool enableRivals, Player user1, Player user2,
                                            int menuState, bool isFromTournamentCell, bool shouldShowName) {
    pvpMode = isPvpMode;
    disableRivals = !enableRivals;
    _isFromTournamentCell = isFromTournamentCell;
    _menuState = static_cast<StatsMenuState>(menuState);
    RaisePropertyChanged("MenuState", menuState);
    _showName = shouldShowName;
    _statsHeaderTitle = pvpMode ? HeaderLocalized("MatchupsTitleHeader", "Matchups", "Shown at the top of the pvp stats screen")
                                : HeaderLocalized("StatsTitleHeader", "Stats", "Shown at the top of the p stats screen");
    RaisePropertyChanged("StatsHeaderTitle", _statsHeaderTitle);
    _playerInfo = user1 ? std::move(user1) : DevicePlayer();
    if (user2) {
        _opponentInfo = std::move(user2);
    } else if (auto* info = FindService<PlayerInfoManager>(); info && info->LastOpponentAdded()) {
        _opponentInfo = info->LastOpponentAdded();
    }
    // The opponent among the first tier's suggested buddies: the wagering
    // cell's button then reads "Challenge Buddy".
    // The suggestions are asked for in any case; only an opponent with a
    // display name can be matched among them.
    if (WageringSwitchedOn()) {
        // Cleared before asking, so that while the answer is awaited the button does not offer the
        // previous opponent's buddy.
        _wageringBuddy = nullptr;
        if (auto* wagering = FindService<IProgressWagering>()) {
            const Engine::Ref<StatsHeaderViewModel> self(this);
            const Player opponent = _opponentInfo;
            const bool named = opponent && opponent->DisplayName;
            wagering->FindSuggestedBuddy(named ? *opponent->DisplayName : std::string(),
                                         [self, opponent, named](IProgressWagering::Buddy buddy) {
                // [dc:stats-wagering-buddy-stale] An answer for an opponent shown before is not this page's.
                if (!self || self->_opponentInfo != opponent) return;
                self->_wageringBuddy = named ? std::move(buddy) : nullptr;
                self->RaisePropertyChanged("HasWageringStats");
            });
        }
    }
}

// Kept until a Refresh starts the scroll. A given user takes precedence over the type, and a
// second call before then replaces the first.
void StatsHeaderViewModel::SetPendingScroll(StatsHeaderCellType type, Player user) {
    _isPendingScroll = true;
    _pendingScrollToType = type;
    _pendingScrollToUser = std::move(user);
}

// Added behind the player and the opponent, and lasts only until the next Refresh, which empties
// the list.
void StatsHeaderViewModel::OnLoadedCachedPlayerInfo(Player player) { _selectableUsers.push_back(std::move(player)); }

// --- start and segues ---

void StatsHeaderViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<StatsHeaderViewModel> self(this);
    // Connected before the first Refresh, so the page that its scroll settles on is already heard.
    if (StickyScrollRect* scroll = _stickyScrollRect.Get())
        _onSticky = scroll->onStickyReached().Connect([self](ScrollStickyElement* previous, ScrollStickyElement* current) {
            if (self) self->ChangeStatsPage(previous, current);
        });
    if (!_hasReachedStart) {
        // Refresh returns at once while this is false, so it has to be set first.
        _hasReachedStart = true;
        Refresh();
    }
    if (auto* info = FindService<PlayerInfoManager>())
        _onPlayerInfo = info->ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "LastOpponentAdded") self->Refresh();
        });
}

void StatsHeaderViewModel::HandleSegueComplete() {
    ViewModel::HandleSegueComplete();
    // A segue that ends with another view on top neither rebuilds the row nor lets page changes
    // through.
    if (IsCurrentView()) {
        Refresh();
        _shouldUpdate = true;
    }
}

bool StatsHeaderViewModel::IsCurrentView() const {
    auto* stack = FindService<KivoGUI::RootViewStack>();
    return stack && stack->Current() == this;
}

void StatsHeaderViewModel::OnWillTransitionOut() {
    ViewModel::OnWillTransitionOut();
    // The hidden name is a setting for one visit; SetStatsSettings sets it again for the next.
    _showName = true;
    // From here on a scroll that settles still moves the selection but no longer changes the
    // players of the pages.
    _shouldUpdate = false;
}

// --- the row ---

void StatsHeaderViewModel::Refresh() {
    if (!_hasReachedStart) return;
    _selectableUsers.clear();
    if (!_playerInfo) _playerInfo = DevicePlayer();
    _selectableUsers.push_back(_playerInfo);
    // The opponent is added even when null, so readers of the list have to expect an empty second
    // entry.
    _selectableUsers.push_back(_opponentInfo);
    _showRivalsStats = _opponentInfo != nullptr;
    RaisePropertyChanged("ShowRivalsStats", _showRivalsStats);
    _data.clear();
    if (_playerInfo)
        _data.push_back(CellOf(_playerInfo->UserId == DeviceUserId() ? StatsHeaderCellType::Me : StatsHeaderCellType::Rival,
                               _playerInfo));
    // In pvp mode the row is the player, the opponent and, without the rivalries feature, the
    // head-to-head page. Otherwise the rivals are fetched, and the row is shown without them until
    // they arrive.
    if (pvpMode) {
        _data.push_back(CellOf(StatsHeaderCellType::Rival, _opponentInfo));
        if (!HasRivalriesFeature()) _data.push_back(CellOf(StatsHeaderCellType::HeadToHead, _opponentInfo));
    } else if (!_fetchingRivalsAsync && !disableRivals) {
        // Set before the request, because the reply can come within the call, and setting it
        // afterwards would block every later fetch. A Refresh during the fetch starts no second
        // one; the running answer is added to the newer row.
        _fetchingRivalsAsync = true;
        const Engine::Ref<StatsHeaderViewModel> self(this);
        RequestRivals([self](const Rivals* rivals) {
            if (self) self->OnRivals(rivals);
        });
    }
    BuildCells();
    RaiseAllPropertiesChanged();
    StartPendingScroll();
}

// Replies with null on failure or when no request could be made, and with a list, possibly empty,
// otherwise. The pointer is only good during the reply, so a receiver that needs the list longer
// copies it.
void StatsHeaderViewModel::RequestRivals(std::function<void(const Rivals*)> reply) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // The reply is copied into the callback, not moved, since it is still needed below when there
    // is no request.
    auto request = factory ? factory->GetRivals([reply](const auto& error, const auto& envelope) {
        if (error || !envelope || !envelope->Data) return reply(nullptr);
        // No rivals is an empty list, absent on the wire.
        static const Rivals none;
        reply(envelope->Data->Rivals ? envelope->Data->Rivals.get() : &none);
    })
                           : nullptr;
    if (!request) return reply(nullptr);
    NetworkService::QueueNetworkRequest(std::move(request));
}

void StatsHeaderViewModel::OnRivals(const Rivals* rivals) {
    if (!rivals) {
        // Released on failure too, so that the next Refresh can try again.
        _fetchingRivalsAsync = false;
        return;
    }
    // The records are made on the worker; the row is changed only here, on the main thread.
    auto made = std::make_shared<std::vector<CellRecord>>();
    const Engine::Ref<StatsHeaderViewModel> self(this);
    StatsHeaderOnWorker(
        [made, rivals = *rivals] {
            for (const auto& rival : rivals)
                if (rival)
                    made->push_back(CellOf(StatsHeaderCellType::HeadToHeadNamed, DataTransferObjectShims::UserInfoToPlayerDto(rival.get())));
        },
        [self, made] {
            if (!self) return;
            // Added at the end, so the cells already in the row keep their places and the selected
            // page stays where it is.
            self->_data.insert(self->_data.end(), made->begin(), made->end());
            self->BuildCells();
            self->RaisePropertyChanged("StatsHeaders");
            // Released last: a fetch started before this point could add the same rivals twice.
            self->_fetchingRivalsAsync = false;
        });
}

// Brings the cells in line with the records, one for each and in the same order. When OnRivals
// adds to the row, the earlier records are unchanged and their cells survive; after a Refresh the
// records are new and all cells are made afresh.
void StatsHeaderViewModel::BuildCells() {
    // The list binding of the scene: one cell per record, side by side, each a
    // sticky point of the row. Cells of records still shown are kept.
    Engine::UI::RectTransform* content = _cellContent.Get();
    if (!content) return;
    std::vector<Engine::Ref<StatsHeaderCellViewModel>> kept;
    for (std::size_t i = 0; i < _data.size(); ++i) {
        StatsHeaderCellViewModel* cell = nullptr;
        for (auto& old : _cells)
            if (old && old->Record() == _data[i]) cell = old.Get();
        if (!cell) {
            Engine::World& world = GetWorld();
            Engine::World::BuildScope build(world);
            Engine::GameObject& object = world.CreateObject("StatsHeaderCell", &content->GetGameObject());
            object.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({_cellWidth, 100});
            object.AddComponent<ScrollStickyElement>();
            cell = &object.AddComponent<StatsHeaderCellViewModel>();
            cell->SetRecord(_data[i]);
        }
        auto* rect = cell->GetGameObject().GetComponent<Engine::UI::RectTransform>();
        // Placed by index: with a cell width of 300, the third cell starts at 600. Kept cells are
        // placed again as well, since their index can change.
        if (rect) rect->SetAnchoredPosition({static_cast<float>(i) * _cellWidth, 0});
        cell->GetGameObject().SetSiblingIndex(static_cast<int>(i));
        kept.emplace_back(cell);
    }
    // Old cells go only after the new row is complete, when it is known which of them were kept.
    for (auto& old : _cells)
        if (old && std::find(kept.begin(), kept.end(), old) == kept.end()) old->GetGameObject().Destroy();
    _cells = std::move(kept);
    // An empty row still has the width of one cell. With a width of 300, no records give 300 and
    // four give 1200.
    content->SetSizeDelta({std::max<float>(1.0f, static_cast<float>(_data.size())) * _cellWidth, 100});
}

// The cells in row order, without inactive ones and those about to be destroyed. Searches and page
// numbers go by this list, so an inactive cell has no page number.
std::vector<StatsHeaderCellViewModel*> StatsHeaderViewModel::Cells() const {
    std::vector<StatsHeaderCellViewModel*> cells;
    for (const auto& cell : _cells)
        if (cell && cell->GetGameObject().ActiveInHierarchy() && !cell->GetGameObject().IsDestroyRequested())
            cells.push_back(cell.Get());
    return cells;
}

// Null before any page was reached and also once the element's cell has been destroyed, as happens
// when the row is rebuilt.
StatsHeaderCellViewModel* StatsHeaderViewModel::CurrentCell() const {
    ScrollStickyElement* element = _currentElement.Get();
    return element ? element->GetGameObject().GetComponent<StatsHeaderCellViewModel>() : nullptr;
}

void StatsHeaderViewModel::StartPendingScroll() {
    const Engine::Ref<StatsHeaderViewModel> self(this);
    // The header is passed as a parameter because a coroutine keeps its parameters but not the
    // captures of a temporary lambda. It is tested again after the waits, since it may be gone by
    // then.
    KivoGUI::KivoApplication::StartApplicationRoutine([](Engine::Ref<StatsHeaderViewModel> header) -> Engine::Routine {
        // Two frames pass so that the cells just built can be laid out before their positions are
        // used for scrolling.
        co_await Engine::WaitEndOfFrame();
        co_await Engine::WaitEndOfFrame();
        if (!header || !header->_isPendingScroll) co_return;
        ScrollStickyElement* target = header->_pendingScrollToUser
                                          ? header->GetElementFromPlayer(header->_pendingScrollToUser)
                                          : header->GetElementFromData(header->_pendingScrollToType, nullptr);
        header->ScrollToElement(target);
        // Cleared even when no cell matched, so an unmet request does not move the row at some
        // later Refresh.
        header->_isPendingScroll = false;
    }(self));
}

// Compares records, not user ids, and takes the first match from the left: for an opponent in pvp
// mode that is the Rival cell, ahead of the HeadToHead cell with the same record.
ScrollStickyElement* StatsHeaderViewModel::GetElementFromPlayer(const Player& player) const {
    for (StatsHeaderCellViewModel* cell : Cells())
        if (cell->UserData() == player) return cell->GetGameObject().GetComponent<ScrollStickyElement>();
    return nullptr;
}

// A null player matches any cell of the type. The record is tested because a cell without one
// reports the type Me.
ScrollStickyElement* StatsHeaderViewModel::GetElementFromData(StatsHeaderCellType type, const Player& player) const {
    for (StatsHeaderCellViewModel* cell : Cells())
        if (cell->Record() && cell->CellType() == type && (!player || cell->UserData() == player))
            return cell->GetGameObject().GetComponent<ScrollStickyElement>();
    return nullptr;
}

void StatsHeaderViewModel::ScrollToElement(ScrollStickyElement* element) {
    if (!element) return;
    if (StickyScrollRect* scroll = _stickyScrollRect.Get()) {
        // The page does not change here but when the scroll view reports the element as reached.
        scroll->GotoStickyElement(element);
        return;
    }
    // A header without its scroll view (none in the scene) comes to rest on
    // the element at once.
    if (element != _currentElement.Get()) ChangeStatsPage(_currentElement.Get(), element);
}

// Goes through the cell's click, so it takes the same path as a tap. True means that the page
// exists, not that it is already shown.
bool StatsHeaderViewModel::ScrollToPage(std::size_t index) {
    const auto cells = Cells();
    if (index >= cells.size()) return false;
    cells[index]->OnClicked();
    return true;
}

// --- page changes ---

void StatsHeaderViewModel::ChangeStatsPage(ScrollStickyElement*, ScrollStickyElement* current) {
    _currentElement = current;
    if (current) _updateOnPageChange = true;
}

void StatsHeaderViewModel::OnFrame() {
    ViewModel::OnFrame();
    if (!_updateOnPageChange) return;
    // Cleared before the update, because the update can scroll and so ask for another page change,
    // which clearing afterwards would lose.
    _updateOnPageChange = false;
    UpdateOnPageChange();
}

void StatsHeaderViewModel::UpdateOnPageChange() {
    StatsHeaderCellViewModel* cell = CurrentCell();
    // The row may have been rebuilt since the element was reached, in which case its cell is gone
    // and there is nothing to show.
    if (!cell || !cell->Record()) return;
    // Outside a visit the pages keep their players, but the events below are still raised so that
    // the bold cell matches the scroll position.
    if (_shouldUpdate) {
        switch (cell->CellType()) {
            case StatsHeaderCellType::HeadToHead:
            case StatsHeaderCellType::HeadToHeadNamed:
            case StatsHeaderCellType::Rival: {
                const bool single = cell->CellType() == StatsHeaderCellType::Rival;
                _isPlayerView = false;
                RaisePropertyChanged("HidePlayerBoundStats", HidePlayerBoundStats());
                RaisePropertyChanged("ShowHandsPlayedPerGame", ShowHandsPlayedPerGame());
                // The opponent follows the page, so the name, the wagering cell and the Open
                // methods now refer to this player.
                _opponentInfo = cell->UserData();
                RefreshStatsViewModel(_opponentInfo, single);
                break;
            }
            case StatsHeaderCellType::Me:
                _isPlayerView = true;
                RaisePropertyChanged("HidePlayerBoundStats", HidePlayerBoundStats());
                RaisePropertyChanged("ShowHandsPlayedPerGame", ShowHandsPlayedPerGame());
                RefreshStatsViewModel(_playerInfo, true);
                break;
        }
    }
    RaisePropertyChanged("IsPlayerView", _isPlayerView);
    StatsHeaderCellSelectedEvent selected;
    selected.cellType = cell->CellType();
    selected.player = cell->UserData();
    DomainEvents::Raise(selected);
    DomainEvents::Raise(StatsHeaderScrollChangeEvent{});
}

// Puts a player on the stats page or, for a duel, both players on the head-to-head screen, then
// moves the row to the matching cell.
void StatsHeaderViewModel::RefreshStatsViewModel(Player info, bool singleView) {
    RaisePropertyChanged("HidePlayerBoundStats", HidePlayerBoundStats());
    RaisePropertyChanged("HideHandsPlayedPerGame", ShowHandsPlayedPerGame());
    const StatsMenuState wanted = singleView ? StatsMenuState::Single : StatsMenuState::Duel;
    // Also ends the circle with the scroll below: reaching the target cell leads back here, and
    // the same player in the same state stops it.
    if (info == _activeStatsUser && _menuState == wanted) return;
    _activeStatsUser = info;
    auto* page = FindService<PlayerStatsViewModel>();
    if (!page) return;
    StatsHeaderCellType target = StatsHeaderCellType::HeadToHead;
    StatsMenuState state = StatsMenuState::Duel;
    // Compared by user id, as the same player can come in different records. The player of this
    // header gets the single page even when a duel was asked for.
    const bool isPlayer = info && _playerInfo && info->UserId == _playerInfo->UserId;
    if (isPlayer || singleView) {
        page->SetPlayerDto(info);
        // The hands-played comparison sits on the page itself (no rivalries' template here).
        if (auto* hands = page->GetGameObject().GetComponentInChildren<HandsPlayedPerGameViewModel>(true))
            hands->SetPlayerDto(info);
        target = isPlayer ? StatsHeaderCellType::Me : StatsHeaderCellType::Rival;
        state = StatsMenuState::Single;
    } else {
        // [dc:stats-single-without-pvp] Only the duel pages need the
        // head-to-head screen (the rivalries'): the registered one, else one
        // among the header's children.
        auto* pvp = FindService<IPvpStatsScreen>();
        if (!pvp)
            for (Engine::Component* component : GetGameObject().GetComponentsInChildren<Engine::Component>(true))
                if ((pvp = dynamic_cast<IPvpStatsScreen*>(component))) break;
        if (!pvp) {
            GetWorld().GetConsole().LogWarning("No PVPStatsViewModel found", this);
            return;
        }
        pvp->SetPlayerDto(_playerInfo);
        pvp->SetOpponentDto(info);
    }
    _menuState = state;
    RaisePropertyChanged("MenuState", static_cast<int>(state));
    // HeadToHeadNamed cells are never the target here. When the row has no cell of the wanted
    // type, the result is null and the row stays where it is.
    ScrollToElement(GetElementFromData(target, nullptr));
    RaisePropertyChanged("HasWageringStats");
    // Raised last, when the pages already have their new players, so the scroll views reset for
    // the new content.
    DomainEvents::Raise(StatsMenuOpenedEvent{});
}

// A delay of exactly 0 opens within the call. Otherwise the player is fixed now, not when the time
// is up, and the opening is dropped if the header is gone or inactive by then.
void StatsHeaderViewModel::OpenLater(float delay, Player info, bool singleView) {
    if (delay == 0.0f) return RefreshStatsViewModel(std::move(info), singleView);
    const Engine::Ref<StatsHeaderViewModel> self(this);
    KivoGUI::KivoApplication::StartApplicationRoutine(
        [](Engine::Ref<StatsHeaderViewModel> header, float seconds, Player player, bool single) -> Engine::Routine {
            co_await Engine::WaitSeconds(seconds);
            if (header && header->GetGameObject().ActiveInHierarchy()) header->RefreshStatsViewModel(player, single);
        }(self, delay, std::move(info), singleView));
}

void StatsHeaderViewModel::OpenPlayerStats(float delay) { OpenLater(delay, _playerInfo, true); }
void StatsHeaderViewModel::OpenOpponentStats(float delay) { OpenLater(delay, _opponentInfo, true); }
void StatsHeaderViewModel::OpenRivalStats(float delay) { OpenLater(delay, _opponentInfo, false); }

// --- figures ---

std::string StatsHeaderViewModel::HeaderTitle() const { return HeaderLocalized("StatsHeader", "Stats", "Header for the Stats page"); }

// A page opened from a tournament cell hides these figures for everyone; in pvp mode they are
// hidden only on pages other than the player's own.
bool StatsHeaderViewModel::HidePlayerBoundStats() const { return _isFromTournamentCell || (pvpMode && !_isPlayerView); }

// With the rivalries feature the comparison appears on the player's own page only, without it on
// all pages.
bool StatsHeaderViewModel::ShowHandsPlayedPerGame() const { return HasRivalriesFeature() ? _isPlayerView : true; }

// A missing activation service counts as switched off.
bool StatsHeaderViewModel::WageringSwitchedOn() const {
    const auto* activation = FindService<IPvPWageringActivation>();
    return activation && activation->IsFeatureEnabled() == true;
}

bool StatsHeaderViewModel::IsWageringEnabled() const {
    // Off while no wagering manager answers.
    const auto* wagering = FindService<IProgressWagering>();
    return WageringSwitchedOn() && wagering && wagering->IsLobbyAvailable();
}

bool StatsHeaderViewModel::HasWageringStats() {
    // The button text depends on the same buddy and page, so reading this property also announces
    // the text. That is why the method is not const.
    RaisePropertyChanged("WageringEnterLobbyText", WageringEnterLobbyText());
    if (!IsWageringEnabled()) return false;
    if (_isPlayerView) return true;
    // Another player's page: only an opponent the first tier admits.
    const auto required = FindService<IProgressWagering>()->FirstTierRequiredLevel();
    return _opponentInfo && required && _opponentInfo->Level >= *required;
}

std::string StatsHeaderViewModel::WageringEnterLobbyText() const {
    // The challenge is offered only on another player's page, and only once the suggestion lookup
    // has returned a buddy.
    if (!_wageringBuddy || _isPlayerView)
        return HeaderLocalized("PlayerViewPvpWageringStats", "Enter Wagering Lobby", "On the button for pvp wagering stats cell");
    return HeaderLocalized("OpponentViewPvpWageringStats", "Challenge Buddy", "On the button for pvp wagering stats cell");
}

void StatsHeaderViewModel::EnterPvpWageringLobby() {
    RaiseTrigger("PvpWageringStatsButton");
    RaiseTrigger("EnterWageringLobby");
    // The triggers above are raised even when no wagering service is there to open the lobby.
    if (auto* wagering = FindService<IProgressWagering>()) wagering->OnWageringLobbyOpen();
}

std::string StatsHeaderViewModel::PlayerName() const {
    return _playerInfo ? _playerInfo->Name.value_or("") : std::string();
}

std::string StatsHeaderViewModel::OpponentName() const {
    if (!_opponentInfo) return {};
    return LocalizationManager::SwapSearchingText(_opponentInfo->Name.value_or(""));
}

// The figure shown under this name is the StarsInInventory of the awards progress; none before
// that progress is loaded.
std::optional<std::string> StatsHeaderViewModel::PlayerXP() const {
    auto* awards = FindService<AwardsManager>();
    if (!awards || !awards->UserProgress()) return std::nullopt;
    return std::to_string(awards->UserProgress()->StarsInInventory);
}

}  // namespace Zidavo::Client

namespace Zidavo::Client {

// Prepares the registered header for the device player and returns it, or null when there is none.
// Nothing is put on screen here; the scroll to the Me cell waits for the header's next Refresh.
KivoGUI::ViewModel* OpenOwnStats() {
    auto* header = FindService<StatsHeaderViewModel>();
    if (!header) return nullptr;
    header->SetStatsSettings(/*isPvpMode=*/false, /*enableRivals=*/true, nullptr, nullptr,
                             static_cast<int>(StatsMenuState::Single), /*isFromTournamentCell=*/false,
                             /*shouldShowName=*/true);
    header->SetPendingScroll(StatsHeaderCellType::Me, nullptr);
    return header;
}

}  // namespace Zidavo::Client
