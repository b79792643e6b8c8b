#pragma once
// The community event's leaderboard (`CommunityEventLeaderboardViewModel`):
// the players of the manager's current event by their event currency, in two
// tabs: the global list (the top five, further pages of 20, and below them the
// five around the player while the player is not among them) and the
// player's buddies (asked only while the social network is connected, and
// again once it connects). Short lists are padded with placeholders up to six
// rows. One row (`CommunityEventLeaderboardCellViewModel`): place, name,
// score with the currency's icon, picture, frame and level badge, the
// player's own row marked, and a game offered to players within five places
// of the player or on the buddies tab.
//
//   views.GetNamed(CommunityEventLeaderboardViewModel::ViewName);   // the event screen pushes it
//   board.LoadMoreGlobal();                                          // start 6, then 26, ...
//
// Each opening starts the lists again and drops the replies of the openings
// before it; a player already listed is not listed again.
// [dc:community-board-repeated-rows] Main thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "competition/leaderboards/LeaderboardPages.h"
#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/game/GameSideRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class CommunityEventManager;

class CommunityEventLeaderboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommunityEventLeaderboardViewModel, KivoGUI::ViewModel)
public:
    using Row = Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;
    using Entry = std::shared_ptr<Row>;
    using Entries = std::vector<Entry>;
    static constexpr const char* ViewName = "CommunityEventLeaderboardView";
    static constexpr int32_t FirstPageSize = 5;
    static constexpr int32_t NearbyPageSize = 5;
    static constexpr int32_t AmountToLoad = 20;
    static constexpr int32_t EmptyCellMaxCount = 6;
    static constexpr Engine::Color ActiveListTextColor{46 / 255.0f, 101 / 255.0f, 138 / 255.0f, 1.0f};
    static constexpr Engine::Color InactiveListTextColor{240 / 255.0f, 231 / 255.0f, 231 / 255.0f, 1.0f};

    static void Describe(Engine::ClassBuilder<CommunityEventLeaderboardViewModel>& c);

    const Entries& GlobalEntries() const { return _pages.Top(); }
    // Empty while the block around the player is hidden.
    const Entries& NearbyEntries() const { return _pages.Nearby(); }
    const Entries& BuddiesEntries() const { return _buddies; }
    int EmptyGlobalCellCount() const { return _emptyGlobalCells; }
    int EmptyBuddyCellCount() const { return _emptyBuddyCells; }
    bool IsGlobalList() const { return _isGlobalList; }
    bool ShowNearbyUsers() const { return _pages.ShowNearbyUsers(); }
    bool HasMoreGlobal() const { return _pages.HasMoreEntries(); }
    bool HasMoreNearby() const { return !_pages.Nearby().empty(); }
    bool IsLoading() const { return _pages.IsLoading(); }
    Engine::Color GlobalListTextColor() const { return _isGlobalList ? ActiveListTextColor : InactiveListTextColor; }
    Engine::Color BuddyListTextColor() const { return _isGlobalList ? InactiveListTextColor : ActiveListTextColor; }
    std::string HeaderTitle() const;
    std::string EventName() const;
    Engine::Value CountdownText() const;
    const Entry& DeviceUser() const { return _pages.DeviceUser(); }
    // Every reply of the opening has come back.
    bool IsSettled() const { return _pending == 0; }

    void ToggleGlobalList();
    void ToggleBuddyList();
    void LoadMoreGlobal();
    void LoadBuddies();
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    Engine::Routine CountdownRoutine();
    void RecalculatePlaceholders();
    void AnnounceLists();
    void Settle();
    CommunityEventManager* Manager() const;

    LeaderboardPages<Row> _pages;
    Entries _buddies;
    int _emptyGlobalCells = 0;
    int _emptyBuddyCells = 0;
    bool _isGlobalList = true;
    int _pending = 0;
    bool _registered = false;
    Engine::Ref<CommunityEventManager> _communityEventManager;
    Engine::RoutineHandle _countdown;
    Duvevoze::Client::Services::DomainEventSubscription _onConnected;
};

class CommunityEventLeaderboardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(CommunityEventLeaderboardCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = CommunityEventLeaderboardViewModel::Entry;
    static void Describe(Engine::ClassBuilder<CommunityEventLeaderboardCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const Entry& LeaderboardEntry() const { return _leaderboardEntry; }
    bool IsDeviceUser() const { return _isDeviceUser; }
    bool IsUserPlayable() const;
    bool ShowRank() const;
    std::string RankText() const;
    std::string UserNameText() const;
    std::string ScoreText() const;
    Engine::Value UserProfilePicture() const;
    Engine::Value UserVanityFrame() const;
    Engine::Value UserLevelIcon() const;
    int32_t LevelBadgeLevel() const { return _levelBadgeLevel; }
    Engine::Color BadgeTitleColor() const { return _badgeTitleColor; }
    bool IsSearching() const { return _isSearching; }
    void CreatePVPGame();

protected:
    // The game's creation; tests hold it.
    virtual void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);

private:
    void LoadImages();

    Entry _leaderboardEntry;
    Entry _deviceUser;
    Engine::Value _profileImage, _vanityFrame, _levelBadge;
    int32_t _levelBadgeLevel = 1;
    Engine::Color _badgeTitleColor = Engine::Color::Black();
    bool _isSearching = false;
    bool _isDeviceUser = false;
    uint64_t _binding = 0;
};

}  // namespace Zidavo::Client
