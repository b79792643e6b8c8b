#pragma once
// The ranked leaderboard: the players of the running ranked season by their
// wins. The global list (the top five first, further pages of 20, the block
// around the player while the player is not among the top rows) and the
// buddies list, each row with its place, name, wins, picture, frame, level
// badge and rank icon (buddies' rows offer a game), and a prize cell with the
// frame the season's top players win and the time left.
//
//   tournaments.HasOpenedRankedPlayLeaderboardMenu = true;   // the menu's leaderboard tab does this
//   Competition::LoadScreen("RankedPlayLeaderboardViewModel", push);
//
// The screen loads nothing until the tab's flag is set. Each opening starts
// its lists again and drops the replies of the openings before it.
// [dc:ranked-board-one-opening] Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "competition/leaderboards/LeaderboardPages.h"
#include "competition/ranked/RankedPlayManager.h"
#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/game/GameSideRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class RankedPlayLeaderboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RankedPlayLeaderboardViewModel, KivoGUI::ViewModel)
public:
    using Row = Duvevoze::Common::LeaderboardEntry<Duvevoze::Zidavo::Common::DiceUserInfo>;
    using Entry = std::shared_ptr<Row>;
    using Entries = std::vector<Entry>;
    static constexpr int32_t AmountToLoad = 20;
    static constexpr int32_t FirstPageSize = 5;

    static void Describe(Engine::ClassBuilder<RankedPlayLeaderboardViewModel>& c);

    std::string HeaderTitle() const;
    const Entries& GlobalEntries() const { return _pages.Top(); }
    const Entries& NearbyEntries() const { return _pages.Nearby(); }
    const Entries& BuddiesEntries() const { return _buddies; }
    bool HasGlobalUsers() const { return _hasGlobalUsers; }
    bool ShowNearbyUsers() const { return _pages.ShowNearbyUsers(); }
    bool ShowEmptyBuddyText() const { return _showEmptyBuddyText; }
    bool HasMoreGlobal() const { return _pages.HasMoreEntries(); }
    bool HasMoreNearby() const { return _pages.HasMoreNearby(); }
    bool IsGlobalList() const { return _isGlobalList; }
    const Entry& DeviceUser() const { return _pages.DeviceUser(); }
    bool IsLoading() const { return _pages.IsLoading(); }
    // Every reply of the opening has come back.
    bool IsSettled() const { return _pending == 0; }

    void LoadMoreGlobal();
    void ToggleGlobalList();
    void ToggleBuddyList();
    void ReloadBuddies();
    void ResetLeaderboardValues();
    void LoadEntries();
    void OnPressBack();
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    void RequestBuddies(bool reload);
    void Settle();

    LeaderboardPages<Row> _pages;
    Entries _buddies;
    uint64_t _opening = 0;
    bool _isGlobalList = true;
    bool _showEmptyBuddyText = true;
    bool _hasGlobalUsers = false;
    int _pending = 0;
    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onConnected;
};

// One row of the ranked leaderboard.
class RankedPlayLeaderboardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RankedPlayLeaderboardCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = RankedPlayLeaderboardViewModel::Entry;
    static void Describe(Engine::ClassBuilder<RankedPlayLeaderboardCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const Entry& LeaderboardEntry() const { return _entry; }
    bool IsDeviceUser() const { return _isDeviceUser; }
    bool IsUserPlayable() const;
    std::string RankText() const;
    std::string UserNameText() const;
    std::string ScoreText() const;
    Engine::Value UserProfilePicture() const;
    Engine::Value UserVanityFrame() const;
    Engine::Value UserLevelIcon() const;
    Engine::Value UserTierImage() const;
    int32_t LevelBadgeLevel() const { return _levelBadgeLevel; }
    Engine::Color BadgeTitleColor() const { return _badgeTitleColor; }
    bool IsSearching() const { return _isSearching; }
    void CreatePVPGame();

protected:
    void OnFirstFrame() override;
    virtual void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);

private:
    void LoadImages();

    Entry _entry;
    bool _isDeviceUser = false;
    bool _isSearching = false;
    Engine::Value _profilePicture, _vanityFrame, _levelIcon, _tierImage;
    int32_t _levelBadgeLevel = 1;
    Engine::Color _badgeTitleColor = Engine::Color::Black();
    uint64_t _binding = 0;
};

// The frame the season's top players win, and the season's time left.
class RankedPlayLeaderboardPrizeCellTemplateViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RankedPlayLeaderboardPrizeCellTemplateViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<RankedPlayLeaderboardPrizeCellTemplateViewModel>& c);
    const Engine::Value& ChampionFrame() const { return _championFrame; }
    bool FrameLoaded() const { return _frameLoaded; }
    std::string CountdownText() const;
    void GetActiveSeason(const std::string& propertyName);

protected:
    void OnFirstFrame() override;
    void OnActivated() override;

private:
    Engine::Routine GetFrames();

    RankedSeasonPtr _activeSeason;
    Engine::Value _championFrame;
    bool _frameLoaded = false;
    Engine::Subscription _onManager;
    Engine::RoutineHandle _frames;
};

// The vanity catalogue is still loading: the frames wait a frame at a time.
// False without a vanity layer, whose catalogue would never come.
// [dc:ranked-frames-wait-for-vanity]
bool RankedVanityItemsPending();

void RegisterRankedLeaderboardTypes();

}  // namespace Zidavo::Client
