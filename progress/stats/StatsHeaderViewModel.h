#pragma once
// StatsHeaderViewModel: the top of the stats screen, a row of cells in a
// sticky scroll view, one per page: the player's own statistics ("Me", or
// another player's when the header was opened for someone else), the
// opponent's, and head-to-head pages against the opponent and against each of
// the player's rivals (asked of the server, "rivals/me"). When the row comes
// to rest on a cell, that page becomes current and the statistics screens
// below are pointed at its players: the player stats page for single pages,
// the head-to-head screen (a port, IPvpStatsScreen: the rivalries'
// PVPStatsViewModel) for duel pages.
//
// Screens open it with SetStatsSettings (after SetPendingScroll, to land on a
// given cell once the row is built) and push it on the root view stack.
// Page changes update the screens below only between a completed segue onto
// the header and its next transition out.
//
// Registered as StatsHeaderViewModel and in Views once loaded (OnLoaded).
// Main thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Subscription.h"
#include "progress/stats/StatsHeaderCells.h"
#include "records/competition/WageringRecords.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Engine::UI {
class RectTransform;
}

namespace Zidavo::Client {

class PlayerStatsViewModel;
class StickyScrollRect;
class ScrollStickyElement;

// The head-to-head statistics screen (the rivalries' PVPStatsViewModel).
class IPvpStatsScreen {
public:
    virtual ~IPvpStatsScreen() = default;
    virtual void SetPlayerDto(RecordModel::Ptr<PlayerDto> player) = 0;
    virtual void SetOpponentDto(RecordModel::Ptr<PlayerDto> opponent) = 0;
};

class StatsHeaderViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsHeaderViewModel, KivoGUI::ViewModel)
public:
    using Player = RecordModel::Ptr<PlayerDto>;
    using CellRecord = StatsHeaderCellViewModel::Dto;

    static void Describe(Engine::ClassBuilder<StatsHeaderViewModel>& c);

    // Registers the screen (service and Views); the scene calls it once built.
    void OnLoaded();

    // --- opening ---
    void SetStatsSettings(bool isPvpMode, bool enableRivals, Player user1, Player user2, int menuState,
                          bool isFromTournamentCell, bool shouldShowName);
    void SetPendingScroll(StatsHeaderCellType type, Player user);
    // Appends a player to the selectable ones.
    void OnLoadedCachedPlayerInfo(Player player);

    // --- what it shows ---
    std::string HeaderTitle() const;
    const std::string& StatsHeaderTitle() const { return _statsHeaderTitle; }
    const std::vector<CellRecord>& StatsHeaders() const { return _data; }
    int MenuState() const { return static_cast<int>(_menuState); }
    bool ShowName() const { return _showName; }
    bool ShowRivalsStats() const { return _showRivalsStats; }
    bool IsPlayerView() const { return _isPlayerView; }
    bool HidePlayerBoundStats() const;
    bool ShowHandsPlayedPerGame() const;
    bool HasWageringStats();
    std::string WageringEnterLobbyText() const;
    const RecordModel::Ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy>& WageringBuddy() const { return _wageringBuddy; }
    std::string PlayerName() const;
    std::string OpponentName() const;
    std::optional<std::string> PlayerXP() const;
    const Player& PlayerInfo() const { return _playerInfo; }
    const Player& OpponentInfo() const { return _opponentInfo; }
    const std::vector<Player>& SelectableUsers() const { return _selectableUsers; }
    // The header's cells in page order (those the row holds now).
    std::vector<StatsHeaderCellViewModel*> Cells() const;
    // The cell of the current page; none before the row has come to rest.
    StatsHeaderCellViewModel* CurrentCell() const;
    bool IsRivalsRequestOut() const { return _fetchingRivalsAsync; }
    bool IsPendingScroll() const { return _isPendingScroll; }

    // --- commands ---
    void OpenPlayerStats(float delay);
    void OpenOpponentStats(float delay);
    void OpenRivalStats(float delay);
    void ScrollToElement(ScrollStickyElement* element);
    // The page of cell `index` (0 first), as a tap on it.
    bool ScrollToPage(std::size_t index);
    void EnterPvpWageringLobby();

    // --- from the scroll view ---
    void ChangeStatsPage(ScrollStickyElement* previous, ScrollStickyElement* current);
    void UpdateOnPageChange();
    void RefreshStatsViewModel(Player info, bool singleView);
    void Refresh();

    ScrollStickyElement* GetElementFromPlayer(const Player& player) const;
    ScrollStickyElement* GetElementFromData(StatsHeaderCellType type, const Player& player) const;

    // Scene settings.
    Engine::Ref<StickyScrollRect> _stickyScrollRect;
    // Where the cells are made (the scroll view's content).
    Engine::Ref<Engine::UI::RectTransform> _cellContent;
    float _cellWidth = 300.0f;
    bool pvpMode = false;
    bool disableRivals = false;

    // The rivals reply (public for the tests' scripted answers).
    void OnRivals(const std::vector<RecordModel::Ptr<Duvevoze::Common::UserInfo>>* rivals);

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTeardown() override;
    void HandleSegueComplete() override;
    void OnWillTransitionOut() override;

    // Sends "rivals/me"; the reply (none on failure) comes once.
    virtual void RequestRivals(std::function<void(const std::vector<RecordModel::Ptr<Duvevoze::Common::UserInfo>>*)> reply);
    virtual int32_t DeviceUserId() const;
    virtual bool HasRivalriesFeature() const;
    // The header is the root view stack's current view.
    virtual bool IsCurrentView() const;

private:
    Player DevicePlayer() const;
    void BuildCells();
    void StartPendingScroll();
    void OpenLater(float delay, Player info, bool singleView);
    bool IsWageringEnabled() const;
    bool WageringSwitchedOn() const;

    Player _playerInfo;
    Player _opponentInfo;
    std::vector<CellRecord> _data;
    std::vector<Engine::Ref<StatsHeaderCellViewModel>> _cells;
    Player _activeStatsUser;
    bool _hasReachedStart = false;
    bool _isPlayerView = false;
    bool _fetchingRivalsAsync = false;
    bool _isFromTournamentCell = false;
    bool _showName = true;
    Engine::Ref<ScrollStickyElement> _currentElement;
    bool _isPendingScroll = false;
    Player _pendingScrollToUser;
    StatsHeaderCellType _pendingScrollToType = StatsHeaderCellType::Me;
    bool _shouldUpdate = false;
    bool _updateOnPageChange = false;
    std::vector<Player> _selectableUsers;
    StatsMenuState _menuState = StatsMenuState::Single;
    bool _showRivalsStats = false;
    std::string _statsHeaderTitle;
    // The suggested wagering buddy matching the opponent.
    RecordModel::Ptr<Duvevoze::Zidavo::Common::PvPWageringBuddy> _wageringBuddy;
    bool _registered = false;
    Engine::Subscription _onSticky;
    Engine::Subscription _onPlayerInfo;
};

}  // namespace Zidavo::Client

namespace Zidavo::Client {

// The stats header readied on the player's own page, as the lobby header's
// stats button opens it (not a versus view, rivals on, no players given, the
// single menu, with the player's name); none before its scene has loaded.
KivoGUI::ViewModel* OpenOwnStats();

}  // namespace Zidavo::Client
