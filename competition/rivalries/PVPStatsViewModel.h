#pragma once
// PVPStatsViewModel: the head-to-head statistics screen: the device player
// against one opponent: the opponent's avatar, frame, dice and level badge,
// the record (wins, average and highest scores, the current streak with its
// trophy, close games, lifetime games, highest combined score, closest game,
// biggest blowout, lifetime points) and, for both players, how often they
// scored the upper-section bonus and each lower-section combination. From it
// the player compliments the opponent's dice or frame, plays the opponent
// again, or is matched against a random rival.
//
// Extends the single-player page (the device player's side); the stats
// header points it at the two players through IPvpStatsScreen. Every fill is
// the device player's share, 0.5 for an even balance. Registered as
// PVPStatsViewModel and IPvpStatsScreen while it lives (not as the player
// page). Answers for an opponent no longer shown, or for a screen gone, are
// dropped. Main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "competition/rivalries/HeadToHeadFigures.h"
#include "progress/stats/PlayerStatsViewModel.h"
#include "progress/stats/StatsHeaderViewModel.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Duvevoze::Common {
struct UserInfo;
}

namespace Zidavo::Client {

class PVPStatsViewModel : public PlayerStatsViewModel, public IPvpStatsScreen {
    ENGINE_CLASS(PVPStatsViewModel, PlayerStatsViewModel)
public:
    using StatsPtr = std::shared_ptr<HeadToHead::Document>;
    using Player = RecordModel::Ptr<PlayerDto>;
    using Rivals = std::vector<RecordModel::Ptr<Duvevoze::Common::UserInfo>>;

    // The seven roll categories: the statistics key and the device player's
    // and the opponent's property names (the percentage adds "Percentage").
    struct Category {
        std::string_view Key;
        std::string_view PlayerProperty;
        std::string_view OpponentProperty;
    };
    static const std::vector<Category>& Categories();

    static void Describe(Engine::ClassBuilder<PVPStatsViewModel>& c);

    // --- inputs ---
    void SetPlayerDto(Player player) override { PlayerStatsViewModel::SetPlayerDto(std::move(player)); }
    void SetOpponentDto(Player opponent) override;
    const Player& OpponentDto() const { return _opponentDto; }
    int32_t OpponentUserId() const { return _opponentUserId; }
    void SetOpponentUserId(int32_t userId);

    // --- the opponent ---
    const Engine::Value& OpponentProfilePicture() const { return _opponentProfilePicture; }
    const Engine::Value& OpponentVanityFrame() const { return _opponentVanityFrame; }
    void SetOpponentVanityFrame(Engine::Value sprite);
    const Engine::Value& OpponentVanityDice() const { return _opponentVanityDice; }
    void SetOpponentVanityDice(Engine::Value sprite);
    Engine::Value OpponentBadgeRank() const;
    std::string OpponentLevel() const;
    std::string OpponentNameWithDice() const;
    std::string PlayRivalButtonText() const;

    // --- head to head ---
    const StatsPtr& PvpStatsData() const { return _pvpStatsData; }
    bool IsLoadingPvpStats() const { return _isLoadingPvpStats; }
    bool IsLoadingPlayerStats() const override { return _isLoadingPvpStats; }
    bool PlayerDefendingChamp() const { return _pvpStatsData && _pvpStatsData->WinLossStreak >= 0; }
    int32_t CurrentStreak() const { return _pvpStatsData ? _pvpStatsData->StreakLength() : 0; }
    HeadToHead::Trophy DefendingChampTrophy() const;
    Engine::Value DefendingChampTexture() const;
    std::string RivalsSince() const;
    int32_t PvpPlayerWins() const { return HeadToHead::Wins(_pvpStatsData.get(), HeadToHead::Side::Player); }
    int32_t OpponentWins() const { return HeadToHead::Wins(_pvpStatsData.get(), HeadToHead::Side::Opponent); }
    float WinsFillPercentage() const { return HeadToHead::WinShare(_pvpStatsData.get(), HeadToHead::Side::Player); }
    int32_t PvpPlayerAverageScore() const { return HeadToHead::AverageScore(_pvpStatsData.get(), HeadToHead::Side::Player); }
    int32_t OpponentAverageScore() const { return HeadToHead::AverageScore(_pvpStatsData.get(), HeadToHead::Side::Opponent); }
    float AverageScoreFillPercentage() const { return HeadToHead::Share(PvpPlayerAverageScore(), OpponentAverageScore()); }
    int32_t PvpPlayerHighScore() const { return _pvpStatsData ? _pvpStatsData->HighScore : 0; }
    int32_t OpponentHighestScore() const { return _pvpStatsData ? _pvpStatsData->OpponentHighScore : 0; }
    float HighestScoreFillPercentage() const { return HeadToHead::Share(PvpPlayerHighScore(), OpponentHighestScore()); }
    int32_t CloseGames() const { return HeadToHead::CloseGamesPercent(_pvpStatsData.get()); }
    int32_t LifetimeGames() const { return HeadToHead::Played(_pvpStatsData.get()); }
    int32_t HighestCombined() const { return _pvpStatsData ? _pvpStatsData->HighCombinedScore : 0; }
    int32_t ClosesGamePlayerScore() const;
    int32_t ClosesGameOpponentScore() const;
    std::string ClosestGameDate() const;
    float ClosesGameFillPercentage() const { return HeadToHead::Share(ClosesGamePlayerScore(), ClosesGameOpponentScore()); }
    int32_t BiggestBlowoutPlayerScore() const;
    int32_t BiggestBlowoutOpponentScore() const;
    std::string BiggestBlowoutDate() const;
    float BiggestBlowoutFillPercentage() const {
        return HeadToHead::Share(BiggestBlowoutPlayerScore(), BiggestBlowoutOpponentScore());
    }
    float LifetimePointsPlayed() const { return _pvpStatsData ? static_cast<float>(_pvpStatsData->TotalScore) : 0.0f; }
    float CategoryFraction(HeadToHead::Side side, std::string_view key) const;
    int32_t CategoryPercentage(HeadToHead::Side side, std::string_view key) const;
    // The key's name of a roll category ("FullHouse").
    static std::string GetRollCategoryStatPctName(Duvevoze::Zidavo::Common::RollCategory category);

    // --- commands ---
    // The compliment popup for the opponent's dice or frame; false when none opened.
    bool OpenDiceOpponentDice();
    bool OpenOpponentFrames();
    void PlayRivalOpponent();
    void PlayRandomRivalOpponent();
    void DisplayRivalConnectionError();
    // The busy popup of a play command is open.
    bool IsSearching() const { return _busy && _busy->IsOpen(); }

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void RegisterInRegistry() override;
    void UnregisterFromRegistry() override;

    // Where the screen's answers come from (the stats manager, "rivals/me",
    // the games manager and the device user by default).
    virtual void FetchStats(int64_t playerId, int64_t opponentId, std::function<void(StatsPtr)> done);
    virtual void RequestRivals(std::function<void(const Rivals*)> reply);
    virtual void CreateGameAgainst(const std::string& userName, std::function<void(bool opened)> done);
    virtual std::optional<int32_t> DeviceUserId() const;

private:
    void FetchPvpStats();
    void LoadOpponentImages();
    void OnGameOpened(bool opened);

    StatsPtr _pvpStatsData;
    int32_t _opponentUserId = 0;
    Player _opponentDto;
    bool _refreshStatsNextEnable = false;
    bool _isLoadingPvpStats = false;
    Engine::Value _opponentProfilePicture, _opponentVanityFrame, _opponentVanityDice;
    std::unique_ptr<IndeterminateOperationPopup> _busy;
    // Each fetch belongs to the opponent shown when it began.
    uint64_t _fetch = 0;
};

}  // namespace Zidavo::Client
