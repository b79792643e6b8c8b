#pragma once
// PlayerStatsViewModel: one player's stats page (the device player's own, or
// anyone else's): name, level and XP, the lifetime statistics, the bars of
// the last games and of the scoring patterns, and the traits. Handed a
// player by the stats header (or the terminal); fetches that player's
// statistics and XP again each time, keeping the old ones shown until the
// answer arrives. Its pictures (the profile picture, the equipped frame and
// die) start from the shared defaults and are replaced as they load. Answers
// for a player no longer shown, statistics, XP or pictures, are dropped.
//
// Registered in the service registry as PlayerStatsViewModel while it lives.
// Main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "progress/stats/StatsFigures.h"
#include "progress/stats/StatsManager.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class AwardsManager;

// One trait of the stats page's list: its name, description and picture.
class PlayerTraitViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlayerTraitViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<PlayerTraitViewModel>& c);
    // A shared UserBehaviorDto; anything else leaves the cell without a trait.
    void SetData(const Engine::Value& data) override;
    const RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto>& TraitData() const { return _traitData; }
    // Shows the trait (its name and description); its picture is SetData's.
    void SetTraitData(RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto> trait);
    const Engine::Value& TraitTexture() const { return _traitTexture; }
    void SetTraitTexture(Engine::Value texture);
    std::string TraitName() const { return _traitData ? _traitData->DisplayName.value_or("") : std::string(); }
    std::string TraitDescription() const { return _traitData ? _traitData->Description.value_or("") : std::string(); }

private:
    RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto> _traitData;
    Engine::Value _traitTexture;
};

class PlayerStatsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(PlayerStatsViewModel, KivoGUI::ViewModel)
public:
    using Bars = std::vector<LocalDtos::StatsBarDto>;
    using Trait = RecordModel::Ptr<Duvevoze::Common::UserBehaviorDto>;
    static constexpr std::size_t LastXGamesCount = StatsFigures::LastXGamesCount;

    static void Describe(Engine::ClassBuilder<PlayerStatsViewModel>& c);

    // --- the shown player ---
    const RecordModel::Ptr<PlayerDto>& Player() const { return _playerDto; }
    // Shows the player and fetches their statistics and XP.
    void SetPlayerDto(RecordModel::Ptr<PlayerDto> player);
    int32_t UserId() const { return _userId; }
    void SetUserId(int32_t userId);
    bool IsDevicePlayer() const;

    // --- answers (the stats manager's callbacks) ---
    void OnGetStats(int32_t userId, StatsManager::StatsPtr stats);
    void OnGetXP(int32_t userId, StatsManager::XpPtr xp);
    void SetPlayerStatsData(StatsManager::StatsPtr stats);
    const StatsManager::StatsPtr& PlayerStatsData() const { return _playerStatsData; }
    void SetPlayerXPData(StatsManager::XpPtr xp);
    const StatsManager::XpPtr& PlayerXPData() const { return _playerXpData; }
    // The head-to-head page loads other statistics under the same name.
    virtual bool IsLoadingPlayerStats() const { return _isLoadingPlayerStats; }

    // --- what the page shows ---
    std::string StatsPlayerName() const;
    int32_t StatsPlayerWins() const { return Stat("Wins"); }
    int32_t TotalGamesPlayed() const { return Stat("TotalGames"); }
    int32_t HighestScore() const { return Stat("HighestScore"); }
    int32_t Multi5OfaKinds() const { return Stat("MultiFiveOfAKindGames"); }
    int32_t CommunityCelebrations() const { return Stat("CommunityEventQualifications"); }
    int32_t FastPlayWins() const { return Stat("WinFastPlay"); }
    int32_t TournamentPrizes() const { return Stat("WinTournament"); }
    int32_t LifetimePointsPlayedDuvevoze() const { return Stat("TotalScore"); }
    int32_t PvPWageringTotalGames() const { return Stat("PvPWageringTotalGames"); }
    int32_t PvPWageringTotalScore() const { return Stat("PvPWageringTotalScore"); }
    int32_t PvPWageringGamesWon() const { return Stat("PvPWageringGamesWon"); }
    int32_t PvPWageringAvgScore() const;
    std::string WageringWins() const;
    std::string WageringAvgScore() const;
    std::string PlayerAverageScore() const;
    int32_t AverageScore() const { return StatsFigures::AverageScore(_lastXGames); }
    std::string LastXGamesLabel() const { return StatsFigures::LastGamesLabel(_lastXGames); }
    const Bars& Last5Games() const { return _lastXGames; }
    const Bars& HandsPlayedList() const { return _handsPlayedList; }
    std::vector<Trait> PlayerTraits() const;
    bool HasTraits() const { return !PlayerTraits().empty(); }
    std::string PlayerLevel() const;
    // The device player's progress towards the next level (0 to 1); 0 for another player.
    float PlayerXPProgress() const;
    // XP still needed for the next level (the device player only).
    int32_t XpUntillNextLevel() const;
    // Whether the page shows the bar and the XP to go: the device player's, with a next level.
    bool ShowXPToGo() const;
    // The XP count of the fetched record (another player's page shows it as text); -1 before it arrives.
    int32_t XpCount() const { return _playerXpData ? _playerXpData->XpCount : -1; }

    // --- pictures ---
    // The device player's picture just chosen when there is one; else the
    // loaded picture, else the default picture of the user id.
    Engine::Value PlayerProfilePicture() const;
    // None becomes the default picture of the user id.
    void SetPlayerProfilePicture(Engine::Value sprite);
    Engine::Value PlayerVanityFrame() const;
    void SetPlayerVanityFrame(Engine::Value sprite);
    Engine::Value PlayerVanityDice() const;
    void SetPlayerVanityDice(Engine::Value sprite);
    // The level badge: the awards level for the device player, the record's for another.
    Engine::Value PlayerBadgeRank() const;
    // The picture of the highest season tier, while statistics are held (set by a derived page).
    Engine::Value HighestDMS() const { return _playerStatsData ? _highestDMSProfilePicture : Engine::Value{}; }
    void SetHighestDMS(Engine::Value sprite);

    // --- the rivalry pieces ---
    bool HasRivalriesFeature() const;
    // The templates of the rivalry pieces, once the rivalry assets are in (names; none before).
    std::optional<std::string> RivalryStatsTemplate() const;
    std::optional<std::string> RivalryCarouselTemplate() const;
    std::optional<std::string> HandsPlayedPerGameTemplate() const;

    virtual void RefreshAllProperties();
    virtual void RefreshXPProperties();
    // The default picture of the user id, the default frame and die.
    virtual void SetDefaultImages();
    // Asks for the shown player's picture, frame and die.
    virtual void LoadImages();
    virtual void LoadHighestDMSImage() {}

    // --- commands ---
    // The awards screen (the awards layer's, through the lobby header's port).
    void OpenAwards();
    // The device player's dice collection; another player's die, offered for a compliment.
    virtual void OpenDice();
    // Another player's worn die or frame, offered for a compliment.
    void ComplimentVanityDice(const RecordModel::Ptr<PlayerDto>& player);
    void ComplimentVanityFrame(const RecordModel::Ptr<PlayerDto>& player);
    // The device player's frames collection; another player's frame, as the die.
    virtual void OpenFrames();
    // The community event screen on the current event, through the community
    // events' port (nothing without it, without Views or without the screen).
    void OpenEvents();
    // The tower screen on the first tower held, through the towers' port.
    void OpenDMSTower();
    // The wagering lobby, opened as its menu button opens it (through the
    // wagering port: nothing while wagering is off or its lobby not loaded).
    void OpenWageringLobby();

protected:
    using SpriteHandler = std::function<void(Engine::Value)>;
    using KeyHandler = std::function<void(std::string)>;

    void OnCreated() override;
    void OnActivated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    // The page's entry in the service registry (PlayerStatsViewModel); a
    // derived screen registers under its own type instead.
    virtual void RegisterInRegistry();
    virtual void UnregisterFromRegistry();

    // Where the pictures come from: the texture manager, the vanity items'
    // manager and the commodity art of the run (none without the service).
    virtual void FetchPicture(const std::string& url, SpriteHandler done);
    virtual void FetchFrame(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler done);
    virtual void FetchFrameOfKey(const std::string& commodityKey, SpriteHandler done);
    virtual void FetchDiceThumbnail(const std::string& commodityKey, SpriteHandler done);
    // The device player's equipped key of a domain, once the manager knows it.
    virtual void FetchEquippedKey(const std::string& domain, KeyHandler done);
    // The device player's equipped key of a domain as the manager holds it now (none without the manager).
    virtual std::optional<std::string> EquippedKeyNow(const std::string& domain) const;

private:
    int32_t Stat(const char* key) const;
    AwardsManager* Awards() const;

    StatsManager::StatsPtr _playerStatsData;
    StatsManager::XpPtr _playerXpData;
    bool _isLoadingPlayerStats = true;
    bool _isLoadingPlayerXp = true;
    RecordModel::Ptr<PlayerDto> _playerDto;
    int32_t _userId = 0;
    // Whose statistics and XP the page holds.
    std::optional<int32_t> _statsUserId;
    std::optional<int32_t> _xpUserId;
    std::string _playerName;
    Bars _lastXGames;
    Bars _handsPlayedList;
    bool _hasRegisteredWithServiceFactory = false;
    Engine::Value _playerProfilePicture;
    Engine::Value _playerVanityFrame;
    Engine::Value _playerVanityDice;
    Engine::Value _highestDMSProfilePicture;
    Duvevoze::Client::Services::DomainEventSubscription _onLeveledUp;
};

}  // namespace Zidavo::Client
