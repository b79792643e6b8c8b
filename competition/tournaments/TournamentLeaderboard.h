#pragma once
// The leaderboard of one tournament (`TournamentLeaderboardViewModel`, the
// manager's `CurrentTournament`): the global list (the top five, further
// pages, the block around the player while the player is not among the top
// rows) and the buddies list (the friends on the board and the friends who
// can be invited, with "invite all"), each padded with placeholders to six
// rows; a button that scrolls between the player's row and the leader's; an
// entry into the tournament. Its rows: `TournamentLeaderboardCellViewModel`
// (place, name, score, picture, frame, badge; a game against the player; an
// invitation) and `TournamentLeaderboardInviteCellViewModel` (a friend who
// has not entered).
//
// Inviting all sends the ids of the friends not yet invited, and tells the
// player how many once the server has taken them. [dc:tournament-invite-all-counted]
//
// The global lists' logic is `LeaderboardPages`. Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "competition/leaderboards/LeaderboardPages.h"
#include "competition/tournaments/TournamentRules.h"
#include "core/events/DomainEvents.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/competition/LeaderboardRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/LeaderboardRowPictures.h"

namespace Zidavo::Client {

class TournamentLeaderboardCellViewModel;

class TournamentLeaderboardViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentLeaderboardViewModel, KivoGUI::ViewModel)
public:
    using Row = Duvevoze::Common::LeaderboardUserInfoEntry;
    using Pages = LeaderboardPages<Row>;
    using Entry = Pages::Entry;
    using Entries = Pages::Entries;
    using Invites = std::vector<std::shared_ptr<Duvevoze::Common::PlayerEntry>>;
    struct BuddiesPage {
        Entries Leaderboard;
        Invites InviteList;
    };

    static void Describe(Engine::ClassBuilder<TournamentLeaderboardViewModel>& c);

    std::string HeaderTitle() const;
    std::string TournamentName() const;
    std::string EnterTournamentText() const;
    const Entries& GlobalEntries() const { return _pages.Top(); }
    const Entries& NearbyEntries() const { return _pages.Nearby(); }
    const Entries& BuddiesEntries() const { return _buddiesEntries; }
    const Invites& InviteEntries() const { return _inviteEntries; }
    int32_t EmptyGlobalCellCount() const { return _pages.EmptyCells(); }
    int32_t EmptyBuddyCellCount() const;
    bool IsGlobalList() const { return _isGlobalList; }
    bool ShowInviteAll() const { return _showInviteAll; }
    bool HasMoreGlobal() const { return _pages.HasMoreEntries(); }
    bool HasMoreNearby() const { return _pages.HasMoreNearby(); }
    bool ShowNearbyUsers() const { return _pages.ShowNearbyUsers(); }
    bool ShowLoadMoreNearby() const { return HasPlayed() && ShowNearbyUsers(); }
    bool ViewNearbyActive() const { return _pages.ViewNearbyActive(); }
    float ButtonTextAlpha() const { return ViewNearbyActive() ? 0.5f : 1.0f; }
    bool ShowBuddyCallToAction() const;
    Engine::Color GlobalListTextColor() const { return _isGlobalList ? ActiveColor() : InactiveColor(); }
    Engine::Color BuddyListTextColor() const { return _isGlobalList ? InactiveColor() : ActiveColor(); }
    std::string ViewMyScoreText() const;
    const Entry& DeviceUser() const { return _pages.DeviceUser(); }
    bool HasPlayed() const;
    bool ScrollsToPlayer() const { return _viewNearby; }
    // The first replies of the opening (and the buddies') have come back, no page is under way.
    bool IsSettled() const { return _firstPending == 0 && !_pages.IsLoading(); }

    void ToggleGlobalList();
    void ToggleBuddyList();
    void LoadMoreGlobal();
    void LoadMoreNearby();
    void EnterTournament();
    // False when nobody is left to invite (nothing is sent then).
    bool InviteAll();
    // Scrolls to the player's row or to the leader's; false without that row.
    bool TournamentViewMyScore();
    void SetDeviceUserCell(TournamentLeaderboardCellViewModel* cell);
    void SetFirstUserCell(TournamentLeaderboardCellViewModel* cell);
    void ReloadBuddies();
    void OnPressBack();
    void OnLoaded();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    static Engine::Color ActiveColor() { return Engine::Color{46 / 255.0f, 101 / 255.0f, 138 / 255.0f, 1.0f}; }
    static Engine::Color InactiveColor() { return Engine::Color{240 / 255.0f, 231 / 255.0f, 231 / 255.0f, 1.0f}; }
    void Open();
    void RequestBuddies(uint64_t opening, bool connectedAtOpen);
    void ApplyBuddies(const std::optional<BuddiesPage>& page, bool connected);
    void LoadEntries();

    Pages _pages;
    Entries _buddiesEntries;
    Invites _inviteEntries;
    bool _isGlobalList = true;
    bool _showInviteAll = false;
    bool _viewNearby = true;
    int _firstPending = 0;
    // The last buddies request sent: only its reply fills the lists, so a
    // reload's reply never joins an earlier one's. [dc:leaderboard-buddies-last-request]
    uint64_t _buddiesRequest = 0;
    Engine::Ref<TournamentLeaderboardCellViewModel> _deviceUserCell;
    Engine::Ref<TournamentLeaderboardCellViewModel> _firstUserCell;
    bool _registered = false;
    Duvevoze::Client::Services::DomainEventSubscription _onConnected;
};

class TournamentLeaderboardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentLeaderboardCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = TournamentLeaderboardViewModel::Entry;
    static void Describe(Engine::ClassBuilder<TournamentLeaderboardCellViewModel>& c);

    void SetData(const Engine::Value& data) override;
    const Entry& LeaderboardEntry() const { return _leaderboardEntry; }
    std::string RankText() const;
    std::string UserNameText() const;
    std::string ScoreText() const;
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
    void InviteToTournament();
    void BeginScrollTo();

protected:
    void OnFirstFrame() override;
    virtual TournamentLeaderboardViewModel* Screen() const;
    virtual void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);
    using SpriteHandler = LeaderboardRowPictures::SpriteHandler;
    virtual void FetchPicture(const std::string& url, SpriteHandler done);
    virtual void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done);

private:
    void ResetRow();
    void LoadImages();
    std::string PresenceAndName() const;

    Entry _leaderboardEntry;
    Entry _deviceUser;
    bool _hasPlayed = false;
    bool _onGlobalList = true;
    LeaderboardRowPictures _pictures{*this};
    bool _isSearching = false;
    bool _showRank = true;
    bool _isDeviceUser = false;
};

class TournamentLeaderboardInviteCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(TournamentLeaderboardInviteCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<TournamentLeaderboardInviteCellViewModel>& c);
    void SetData(const Engine::Value& data) override;
    const std::shared_ptr<Duvevoze::Common::PlayerEntry>& Player() const { return _playerEntry; }
    std::string UserNameText() const;
    Engine::Value UserProfilePicture() const { return _pictures.Picture(); }
    Engine::Value UserVanityFrame() const { return _pictures.Frame(); }
    Engine::Value UserLevelIcon() const { return _pictures.LevelIcon(); }
    int32_t LevelBadgeLevel() const { return _pictures.Level(); }
    Engine::Color BadgeTitleColor() const { return _pictures.BadgeTitleColor(); }
    bool InvitedToTournament() const { return _invitedToTournament; }
    void InviteToTournament();

protected:
    using SpriteHandler = LeaderboardRowPictures::SpriteHandler;
    virtual void FetchPicture(const std::string& url, SpriteHandler done);
    virtual void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done);
    virtual void FetchFrameOfKey(const std::string& commodityKey, SpriteHandler done);

private:
    std::shared_ptr<Duvevoze::Common::PlayerEntry> _playerEntry;
    LeaderboardRowPictures _pictures{*this};
    bool _invitedToTournament = false;
};

void RegisterTournamentLeaderboardTypes();

}  // namespace Zidavo::Client
