#pragma once
// StatsLeaderboardCellViewModel: one row of the XP leaderboard: the rank,
// name and XP, the picture in the equipped frame, the level badge, and two
// actions: that player's statistics (the stats header on a Me page for the
// player) and a game against the player. A rank of 100 or more moves into
// the name field and the name into the XP line.
//
// Rows are reused for other entries: a row handed an entry of another player
// starts again from the default pictures, and a picture still on its way for
// the previous player is dropped when it arrives.
//
// Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Value.h"
#include "gameplay/ports/IGamesManager.h"
#include "records/competition/LeaderboardRecords.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/LeaderboardRowPictures.h"

namespace Zidavo::Client {

class StatsLeaderboardViewModel;

class StatsLeaderboardCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(StatsLeaderboardCellViewModel, KivoGUI::ViewModel)
public:
    using Entry = RecordModel::Ptr<Duvevoze::Common::LeaderboardUserInfoEntry>;

    static void Describe(Engine::ClassBuilder<StatsLeaderboardCellViewModel>& c);

    // A shared LeaderboardUserInfoEntry; anything else is a row still loading.
    void SetData(const Engine::Value& data) override;
    void SetEntry(Entry entry);
    const Entry& LeaderboardEntry() const { return _leaderboardEntry; }

    bool IsDeviceUser() const { return _isDeviceUser; }
    bool ShowRank() const { return _showRank; }
    std::string RankText() const;
    std::string UserNameText() const;
    // None for a row without an entry.
    std::optional<std::string> SubText() const;
    Engine::Value UserProfilePicture() const { return _pictures.Picture(); }
    Engine::Value UserVanityFrame() const { return _pictures.Frame(); }
    Engine::Value UserLevelIcon() const { return _pictures.LevelIcon(); }
    int32_t LevelBadgeLevel() const { return _pictures.Level(); }
    Engine::Color BadgeTitleColor() const { return _pictures.BadgeTitleColor(); }
    bool IsUserPlayable() const;
    bool IsSearching() const { return _isSearching; }

    // Opens the player's statistics (the stats header on the player's page).
    void ShowStats();
    // A game against the player; a second tap while the first is out is ignored.
    void CreatePVPGame();

protected:
    void OnFirstFrame() override;
    // The screen the row belongs to (its entry of the signed-in player, its tab).
    virtual StatsLeaderboardViewModel* Screen() const;
    // Asks the games manager for a game against the named player; the reply
    // (or the error, after the manager's own alert) comes once.
    virtual void StartGame(const std::string& userName, IGamesManager::TurnReplyHandler onComplete);
    // Opens the created game on the board in use.
    virtual void OpenGame(const RecordModel::Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& reply);
    // Where the pictures come from: the texture manager and the vanity items'
    // manager of the run (nothing is asked without the service).
    using SpriteHandler = LeaderboardRowPictures::SpriteHandler;
    virtual void FetchPicture(const std::string& url, SpriteHandler done);
    virtual void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done);

private:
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

}  // namespace Zidavo::Client
