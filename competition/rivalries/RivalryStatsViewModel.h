#pragma once
// RivalryStatsViewModel: the rivalry stats panel of the player statistics
// screen: the head-to-head record of the device player and one opponent
// (rank, rivals since, wins, average and highest scores, the current streak,
// close games, lifetime games, highest combined score, closest game, biggest
// blowout) with a balance slider for five of the pairs, each slider the
// opponent's share. It shows its content when the opponent is a cached rival
// of the rivalries manager; only then are the statistics fetched.
//
// Pictures that arrive after the panel asked for them are shown when they
// arrive; answers for a player no longer shown are dropped.
// [dc:rivalry-picture-arrives-later] Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "competition/rivalries/HeadToHeadFigures.h"
#include "competition/rivalries/RivalriesManager.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class RivalryStatsViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(RivalryStatsViewModel, KivoGUI::ViewModel)
public:
    using Player = RecordModel::Ptr<Duvevoze::Zidavo::Common::PlayerDto>;
    using StatsPtr = std::shared_ptr<HeadToHead::Document>;

    static void Describe(Engine::ClassBuilder<RivalryStatsViewModel>& c);

    // --- inputs (the host's bindings) ---
    // Another player than the device player: the panel compares the device
    // player with them. The device player: only the player's side is set.
    void SetPlayerDto(Player player);
    // Ignored while both players came from one SetPlayerDto.
    void SetOpponentDto(Player opponent);

    // --- bound values ---
    const Engine::Value& PlayerAvatar() const { return _playerAvatar; }
    const Engine::Value& OpponentAvatar() const { return _opponentAvatar; }
    const Player& StatsOpponentDto() const { return _opponentDto; }
    const Player& StatsPlayerDto() const { return _playerDto; }
    Engine::Value RivalryTrackTemplate() const;
    std::string RivalryRank() const;
    std::string RivalsSince() const;
    int32_t PlayerWins() const { return HeadToHead::Wins(_pvpStatsData.get(), HeadToHead::Side::Player); }
    int32_t OpponentWins() const { return HeadToHead::Wins(_pvpStatsData.get(), HeadToHead::Side::Opponent); }
    float WinSliderValue() const { return HeadToHead::WinShare(_pvpStatsData.get(), HeadToHead::Side::Opponent); }
    float PlayerAverageScore() const;
    float OpponentAverageScore() const;
    float AverageScoreSliderValue() const;
    int32_t PlayerHighScore() const { return _pvpStatsData ? _pvpStatsData->HighScore : 0; }
    int32_t OpponentHighestScore() const { return _pvpStatsData ? _pvpStatsData->OpponentHighScore : 0; }
    float HighestScoreSliderValue() const;
    Engine::Value CurrentStreakHolder() const;
    int32_t CurrentStreak() const { return _pvpStatsData ? _pvpStatsData->StreakLength() : 0; }
    float CloseGames() const { return HeadToHead::CloseGamesFraction(_pvpStatsData.get()); }
    std::string CloseGamesText() const { return HeadToHead::PercentText(CloseGames()); }
    int32_t LifetimeGames() const { return HeadToHead::Played(_pvpStatsData.get()); }
    int32_t HighestCombined() const { return _pvpStatsData ? _pvpStatsData->HighCombinedScore : 0; }
    int32_t ClosestGamePlayerScore() const;
    int32_t ClosestGameOpponentScore() const;
    std::string ClosestGameDate() const;
    float ClosestGameSliderValue() const;
    int32_t BiggestBlowoutPlayerScore() const;
    int32_t BiggestBlowoutOpponentScore() const;
    std::string BiggestBlowoutDate() const;
    float BiggestBlowoutSliderValue() const;
    bool ShowRivalryStats() const;

    const RivalUserPtr& Rivalry() const { return _rivalryDto; }
    const StatsPtr& PvpStatsData() const { return _pvpStatsData; }
    // A fetch of the statistics is out.
    bool IsLoadingStats() const { return _loadingStats; }
    // The sliders accept a value from their views, which is ignored.
    void IgnoreSliderValue(float) {}

protected:
    void OnActivated() override;

    // The head-to-head statistics of the pair (none when the fetch failed);
    // the stats manager's by default.
    virtual void FetchStats(int64_t playerId, int64_t opponentId, std::function<void(StatsPtr)> done);
    // The picture at the address (none when it cannot be had); the texture manager's by default.
    virtual void FetchPicture(const std::string& url, std::function<void(Engine::Value)> done);
    virtual std::optional<int32_t> DeviceUserId() const;
    virtual Player DevicePlayer() const;

private:
    void LoadPicture(const Player& player, bool opponent);
    void LookUpRivalry();
    void OnRivalriesManager(RivalriesManager& manager);

    StatsPtr _pvpStatsData;
    Engine::Ref<RivalriesManager> _rivalriesManager;
    RivalUserPtr _rivalryDto;
    Player _playerDto, _opponentDto;
    Engine::Value _playerAvatar, _opponentAvatar;
    bool _isDtosSet = false;
    bool _loadingStats = false;
    // Each look-up and fetch belongs to the opponent shown when it began.
    uint64_t _lookUp = 0;
};

}  // namespace Zidavo::Client
