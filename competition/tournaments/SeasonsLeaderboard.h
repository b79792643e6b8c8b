#pragma once
// The seasons' leaderboard (`SeasonsLeaderboardViewModel`): the standings of
// the running tournament season (trophies) or of the ladder's season
// (crowns), chosen by `SeasonDisplayType`: a countdown, the season's prize
// tiers, the global list (the top 20, further pages of 20, the block around
// the player while the player is not among them) and the buddies list (the
// friends without the player). Its rows: `SeasonsTournamentLeaderboardCellViewModel`
// and the prize tier `SeasonsLeaderboardPrizesCellViewModel`.
//
// Each type keeps its own lists and player's row, cleared when it reloads;
// each reload drops the replies of the ones before it; the loading mark is
// set only when a request goes out. [dc:season-board-per-type]
//
// The ladder's season comes through `IDmsSeasonLeaderboard`, installed by the
// ladder's side; without it the Dms type shows nothing. Main thread.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/competition/LeaderboardRecords.h"
#include "records/competition/TournamentRecords.h"
#include "records/game/GameSideRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/LeaderboardRowPictures.h"

namespace Duvevoze::Zidavo::Common {
struct DmsSeasonDto;
}

namespace Zidavo::Client {

// The ladder's running season as the seasons' leaderboard reads it.
class IDmsSeasonLeaderboard {
public:
    virtual ~IDmsSeasonLeaderboard() = default;
    virtual std::shared_ptr<Duvevoze::Zidavo::Common::DmsSeasonDto> ActiveSeason() const = 0;
    virtual bool HasOpenedSeasonLeaderboardMenu() const = 0;
};

class SeasonsLeaderboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsLeaderboardViewModel, KivoGUI::ViewModel)
public:
    enum class SeasonType { Init = -1, Tournament = 0, Dms = 1 };
    using Row = Duvevoze::Common::LeaderboardEntry<Duvevoze::Zidavo::Common::DiceUserInfo>;
    using Entry = std::shared_ptr<Row>;
    using Entries = std::vector<Entry>;
    using Prizes = std::vector<std::shared_ptr<Duvevoze::Common::TournamentSeasons::RankRewardModel>>;
    static constexpr int32_t AmountToLoad = 20;
    static constexpr int32_t NearbyPageSize = 5;

    static void Describe(Engine::ClassBuilder<SeasonsLeaderboardViewModel>& c);

    SeasonType SeasonDisplayType() const { return _seasonType; }
    void SetSeasonDisplayType(SeasonType type);
    std::string HeaderTitle() const;
    std::string CountdownText() const;
    Prizes PrizeCells() const;
    const Entries& GlobalEntries() const;
    const Entries& NearbyEntries() const;
    Entries BuddiesEntries();
    bool IsGlobalList() const { return _isGlobalList; }
    bool HasGlobalUsers() const;
    bool HasNearbyUsers() const;
    bool ShowNearbyUsers() const;
    bool HasMoreGlobal() const;
    bool ShowEmptyBuddyText() const { return _showEmptyBuddyText; }
    bool ShowBuddyList() const { return _showBuddyList; }
    bool IsDMSLeaderboard() const { return _seasonType == SeasonType::Dms; }
    Entry DeviceUser() const;
    bool IsLoading() const { return _isLoading; }
    // The first replies of the reload have come back and no page is under way.
    bool IsSettled() const { return _pending == 0; }

    void ToggleGlobalList();
    void ToggleBuddyList();
    void LoadMoreGlobal();
    void Reload();
    void ReloadBuddies();
    void OnPressBack();
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    // One type's lists, flags and player's row.
    struct Information {
        Entries Global, Nearby, Buddies;
        Entry DeviceUser;
        bool HasGlobalUsers = false, HasNearbyUsers = false, ShowNearbyUsers = false, HasMoreGlobal = false;
        int32_t GlobalTail = 0;
        uint64_t Opening = 0;
        // The last buddies request sent: only its reply fills the list. [dc:leaderboard-buddies-last-request]
        uint64_t BuddiesRequest = 0;
    };
    using PageReply = std::function<void(std::optional<Entries>)>;
    Information* Current();
    const Information* Current() const;
    std::optional<std::string> SeasonKey(SeasonType type) const;
    bool MenuOpened(SeasonType type) const;
    void Page(SeasonType type, std::optional<int64_t> start, std::optional<int32_t> around, int32_t size, PageReply reply);
    void Buddies(SeasonType type, PageReply reply);
    void RequestBuddies(SeasonType type, uint64_t opening);
    void LoadEntries();
    Engine::Routine CountdownRoutine();

    SeasonType _seasonType = SeasonType::Init;
    std::array<Information, 2> _info;
    Information _none;
    bool _isGlobalList = true;
    bool _showEmptyBuddyText = true;
    bool _showBuddyList = false;
    bool _isLoading = false;
    int _pending = 0;
    bool _registered = false;
    Engine::RoutineHandle _countdown;
    Duvevoze::Client::Services::DomainEventSubscription _onConnected;
};

class SeasonsTournamentLeaderboardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsTournamentLeaderboardCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = SeasonsLeaderboardViewModel::Entry;
    static void Describe(Engine::ClassBuilder<SeasonsTournamentLeaderboardCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const Entry& LeaderboardEntry() const { return _leaderboardEntry; }
    std::string RankText() const;
    std::string UserNameText() const;
    std::optional<std::string> ScoreText() const;
    Engine::Value UserProfilePicture() const { return _pictures.Picture(); }
    Engine::Value UserVanityFrame() const { return _pictures.Frame(); }
    Engine::Value UserLevelIcon() const { return _pictures.LevelIcon(); }
    int32_t LevelBadgeLevel() const { return _pictures.Level(); }
    Engine::Color BadgeTitleColor() const { return _pictures.BadgeTitleColor(); }
    Engine::Value UserRankImage() const;
    bool IsDeviceUser() const { return _isDeviceUser; }
    bool IsTopFive() const { return _isTopFive; }
    bool IsRankOne() const { return _isRankOne; }
    bool IsUserPlayable() const;
    bool IsSearching() const { return _isSearching; }
    void CreatePVPGame();
    // The entry's player on the statistics screen, when that screen is loaded.
    void ShowStats();

protected:
    void OnFirstFrame() override;
    virtual void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);
    using SpriteHandler = LeaderboardRowPictures::SpriteHandler;
    virtual void FetchPicture(const std::string& url, SpriteHandler done);
    virtual void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done);

private:
    Entry _leaderboardEntry;
    bool _isDeviceUser = false;
    bool _isTopFive = false;
    bool _isRankOne = false;
    bool _isSearching = false;
    LeaderboardRowPictures _pictures{*this};
    Engine::Value _rankImage;
};

class SeasonsLeaderboardPrizesCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(SeasonsLeaderboardPrizesCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<SeasonsLeaderboardPrizesCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    static SeasonsLeaderboardViewModel::Prizes GetSeasonRewards(SeasonsLeaderboardViewModel::SeasonType type);
    std::string TierTitleText() const;
    std::string PrizeText() const;
    Engine::Value PrizeIcon() const;

private:
    // The tier's place among the season's tiers, none without a match.
    std::optional<std::size_t> Index() const;
    std::shared_ptr<Duvevoze::Common::TournamentSeasons::RankRewardModel> _standing;
};

void RegisterSeasonsLeaderboardTypes();

}  // namespace Zidavo::Client
