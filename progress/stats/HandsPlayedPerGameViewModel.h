#pragma once
// HandsPlayedPerGameViewModel: how often the device player and an opponent
// complete each scoring pattern in their games, side by side: per side and
// pattern a slider value (the fraction of games) and its percentage text.
// The host assigns the players through PlayerDto (the device player, or an
// opponent, in which case both sides are fetched) and OpponentDto.
//
// Main thread.
#include <array>
#include <cstdint>
#include <string>

#include "progress/stats/StatsManager.h"
#include "records/game/PlayerDto.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

class HandsPlayedPerGameViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(HandsPlayedPerGameViewModel, KivoGUI::ViewModel)
public:
    enum class Side { Player, Opponent };
    enum Pattern { UpperSectionBonus, ThreeOfAKind, FourOfAKind, FullHouse, SmallStraight, LargeStraight, FiveOfAKind };
    static constexpr int PatternCount = 7;

    static void Describe(Engine::ClassBuilder<HandsPlayedPerGameViewModel>& c);

    void SetPlayerDto(RecordModel::Ptr<PlayerDto> player);
    void SetOpponentDto(RecordModel::Ptr<PlayerDto> opponent);

    float SliderValue(Side side, Pattern pattern) const;
    // "46%": the value x 100 to a whole number with the percent sign.
    std::string Text(Side side, Pattern pattern) const;

    void OnGetPlayerStats(int32_t userId, StatsManager::StatsPtr stats);
    void OnGetOpponentStats(int32_t userId, StatsManager::StatsPtr stats);

protected:
    void OnActivated() override;
    // Asks the stats manager for a side's statistics (none without one).
    virtual void Fetch(int32_t userId, Side side);
    // The signed-in player as a player record (none before the sign-in).
    virtual RecordModel::Ptr<PlayerDto> DevicePlayer() const;

private:
    template <Side S, Pattern P>
    float SliderOf() const { return SliderValue(S, P); }
    template <Side S, Pattern P>
    void IgnoreSlider(float) {}
    template <Side S, Pattern P>
    std::string TextOf() const { return Text(S, P); }
    template <Side S, Pattern P>
    static void DescribeOne(Engine::ClassBuilder<HandsPlayedPerGameViewModel>& c, const std::string& name);

    RecordModel::Ptr<PlayerDto> _playerDto;
    RecordModel::Ptr<PlayerDto> _opponentDto;
    StatsManager::StatsPtr _playerStatsData;
    StatsManager::StatsPtr _opponentStatsData;
    bool _isDtosSet = false;
};

}  // namespace Zidavo::Client
