#pragma once
// The room leaderboard of a fast-play entry (`FastPlayLeaderboardViewModel`):
// the top of the room, the block around the player while the player is not
// among the top rows, further pages below each, placeholders up to six rows,
// a button that scrolls between place 1 and the player's row, and entering
// the tier again. One row (`FastPlayLeaderboardCellViewModel`): place, name
// and score (from place 100 on the place moves into the name column and the
// name into the score column), picture, frame and level badge, and a game
// against a player within five places of the player.
//
// The screen reads the room of `FastPlayManager::CurrentStandings` each time
// it comes in; the lists' logic is `LeaderboardPages`.
//
// Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "competition/fastplay/FastPlayManager.h"
#include "competition/leaderboards/LeaderboardPages.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/game/GameSideRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/LeaderboardRowPictures.h"

namespace Zidavo::Client {

class FastPlayLeaderboardCellViewModel;

class FastPlayLeaderboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayLeaderboardViewModel, KivoGUI::ViewModel)
public:
    using Row = Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;
    using Pages = LeaderboardPages<Row>;
    using Entry = Pages::Entry;
    using Entries = Pages::Entries;
    using PageReply = std::function<void(std::optional<Entries>)>;
    // Where the pages come from (the request factory on the network service by default).
    using PageSource = std::function<void(const std::string& roomId, std::optional<int64_t> start,
                                          std::optional<int32_t> aroundUser, int32_t pageSize, PageReply reply)>;
    static void SetPageSource(PageSource source);

    static void Describe(Engine::ClassBuilder<FastPlayLeaderboardViewModel>& c);

    std::string HeaderTitle() const;
    const Entries& LeaderboardEntries() const { return _pages.Top(); }
    const Entries& NearbyEntries() const { return _pages.Nearby(); }
    int32_t EmptyCellCount() const { return _pages.EmptyCells(); }
    std::vector<Engine::Value> EmptyCells() const;
    bool HasMoreEntries() const { return _pages.HasMoreEntries(); }
    bool HasMoreNearby() const { return _pages.HasMoreNearby(); }
    bool ShowNearbyUsers() const { return _pages.ShowNearbyUsers(); }
    bool ViewNearbyActive() const { return _pages.ViewNearbyActive(); }
    const Entry& DeviceUser() const { return _pages.DeviceUser(); }
    bool IsLoading() const { return _pages.IsLoading(); }
    // The first pages of the opening have come back and no further page is under way.
    bool IsSettled() const { return _firstPending == 0 && !_pages.IsLoading(); }
    float ButtonTextAlpha() const { return ViewNearbyActive() ? 0.5f : 1.0f; }
    std::string TournamentName() const;
    std::optional<std::string> EnterTournamentText() const;
    std::string ViewMyScoreText() const;
    // The place of the row the scroll button goes to next: the player's, else place 1.
    bool ScrollsToPlayer() const { return _viewNearby; }

    void SetFastPlayDeviceUserCell(FastPlayLeaderboardCellViewModel* cell);
    void SetFastPlayFirstUserCell(FastPlayLeaderboardCellViewModel* cell);
    void LoadMore();
    void LoadMoreNearby();
    // Scrolls to the player's row or to place 1; false without the needed row.
    bool FastPlayViewMyScore();
    void EnterTournament();
    void OnPressBack();
    void OnLoaded();

protected:
    void OnActivated() override;
    void OnTeardown() override;

private:
    void Open();
    void RaiseLists();
    int32_t DeviceUserId() const;
    std::string RoomId() const;

    Pages _pages;
    Engine::Ref<FastPlayLeaderboardCellViewModel> _deviceUserCell;
    Engine::Ref<FastPlayLeaderboardCellViewModel> _firstUserCell;
    bool _viewNearby = true;
    bool _registered = false;
    int _firstPending = 0;
};

class FastPlayLeaderboardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(FastPlayLeaderboardCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = FastPlayLeaderboardViewModel::Entry;
    static void Describe(Engine::ClassBuilder<FastPlayLeaderboardCellViewModel>& c);

    // A shared LeaderboardDiceUserInfoEntry; anything else is a row still loading.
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
    bool ShowRank() const { return _showRank; }
    bool IsDeviceUser() const { return _isDeviceUser; }
    bool IsSearching() const { return _isSearching; }
    bool IsUserPlayable() const;
    void CreatePVPGame();
    void BeginScrollTo();

protected:
    void OnFirstFrame() override;
    // The screen the row belongs to.
    virtual FastPlayLeaderboardViewModel* Screen() const;
    // Asks for an ordinary game against the named player; the answer comes once.
    virtual void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);
    virtual void OpenGame(const RecordModel::Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
    using SpriteHandler = LeaderboardRowPictures::SpriteHandler;
    virtual void FetchPicture(const std::string& url, SpriteHandler done);
    virtual void FetchFrame(const std::string& commodityKey, SpriteHandler done);

private:
    void ResetRow();
    void LoadImages();
    std::string PresenceAndName() const;

    Entry _leaderboardEntry;
    Entry _deviceUser;
    LeaderboardRowPictures _pictures{*this};
    bool _isSearching = false;
    bool _showRank = true;
    bool _isDeviceUser = false;
    Duvevoze::Client::Services::DomainEventSubscription _onVersion;
};

void RegisterFastPlayLeaderboardTypes();

}  // namespace Zidavo::Client
