/*
 * Turns two players' statistics into slider and text properties that a view binds by name.
 * Assigning a player stores the record on its side and calls Fetch; the reply goes to that side's
 * handler, which stores it and raises all properties, so that bindings read again through
 * SliderValue and Text. Comparing ids with the signed-in player decides which side an assigned
 * player lands on. The pattern number links it all: it indexes both name tables and is the
 * template argument of each registered accessor.
 */
#include "progress/stats/HandsPlayedPerGameViewModel.h"

#include <cmath>

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/Registry.h"
#include "progress/stats/StatsExtensions.h"
#include "records/local/DataTransferObjectShims.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;

// In the order of the Pattern enum, since Describe turns the index into the enum value. A
// reordered entry would bind one pattern's name to another's figure.
constexpr const char* PatternNames[] = {"UpperSectionBonus", "ThreeOfAKind", "FourOfAKind", "FullHouse",
                                        "SmallStraight",     "LargeStraight", "FiveOfAKind"};
// Indexed by Pattern in SliderValue, so this table must keep the enum's order too: FullHouse is 3
// and reads "FullHousesPct".
constexpr const char* StatsKeys[] = {"UpperBonusesPct",   "ThreeOfAKindsPct",  "FourOfAKindsPct", "FullHousesPct",
                                     "SmallStraightsPct", "LargeStraightsPct", "VuzezuvsPct"};

}  // namespace

RecordModel::Ptr<PlayerDto> HandsPlayedPerGameViewModel::DevicePlayer() const {
    if (!CommonServiceFactory::ServiceExists<UserService>()) return nullptr;
    const auto& user = UserService::Instance().User();
    return user ? DataTransferObjectShims::DeviceUserInfoToPlayerDto(user.get()) : nullptr;
}

template <HandsPlayedPerGameViewModel::Side S, HandsPlayedPerGameViewModel::Pattern P>
void HandsPlayedPerGameViewModel::DescribeOne(Engine::ClassBuilder<HandsPlayedPerGameViewModel>& c,
                                              const std::string& name) {
    // The setter takes the value and drops it, so a slider that writes back can't alter the
    // statistic.
    c.Property(name + "SliderValue", &HandsPlayedPerGameViewModel::SliderOf<S, P>,
               &HandsPlayedPerGameViewModel::IgnoreSlider<S, P>)
        .Property(name + "Text", &HandsPlayedPerGameViewModel::TextOf<S, P>);
}

void HandsPlayedPerGameViewModel::Describe(Engine::ClassBuilder<HandsPlayedPerGameViewModel>& c) {
    using V = HandsPlayedPerGameViewModel;
    using Player = RecordModel::Ptr<PlayerDto>;
    // The hosts assign the two players by name; reading them gives what was assigned.
    c.Property("PlayerDto", [](const V& vm) { return vm._playerDto; }, [](V& vm, Player player) { vm.SetPlayerDto(std::move(player)); })
        .Property("OpponentDto", [](const V& vm) { return vm._opponentDto; },
                  [](V& vm, Player opponent) { vm.SetOpponentDto(std::move(opponent)); });
    // Expands to one DescribeOne call per side and pattern. Index 3 on the player side registers
    // "PlayerFullHouseSliderValue" and "PlayerFullHouseText".
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (DescribeOne<Side::Player, static_cast<Pattern>(I)>(c, std::string("Player") + PatternNames[I]), ...);
        (DescribeOne<Side::Opponent, static_cast<Pattern>(I)>(c, std::string("Opponent") + PatternNames[I]), ...);
    }(std::make_index_sequence<PatternCount>{});
}

void HandsPlayedPerGameViewModel::SetPlayerDto(RecordModel::Ptr<PlayerDto> player) {
    if (!player) return;
    auto device = DevicePlayer();
    if (device && device->UserId == player->UserId) {
        _playerDto = std::move(player);
        Fetch(_playerDto->UserId, Side::Player);
        return;
    }
    // Someone else was assigned, so that record becomes the opponent and the signed-in player
    // takes the player side. With nobody signed in the player side is left null and only the
    // opponent is fetched.
    _opponentDto = std::move(player);
    _playerDto = std::move(device);
    if (_playerDto) Fetch(_playerDto->UserId, Side::Player);
    Fetch(_opponentDto->UserId, Side::Opponent);
    // Makes SetOpponentDto ignore assignments until the next activation, so the opponent chosen
    // here stays.
    _isDtosSet = true;
}

void HandsPlayedPerGameViewModel::SetOpponentDto(RecordModel::Ptr<PlayerDto> opponent) {
    if (_isDtosSet || !opponent) return;
    _opponentDto = std::move(opponent);
    Fetch(_opponentDto->UserId, Side::Opponent);
}

void HandsPlayedPerGameViewModel::Fetch(int32_t userId, Side side) {
    auto* stats = FindService<StatsManager>();
    if (!stats) return;
    const Engine::Ref<HandsPlayedPerGameViewModel> self(this);
    stats->FetchStatsAndXp(userId, /*force=*/true, [self, userId, side](StatsManager::StatsPtr reply) {
        if (!self) return;
        if (side == Side::Player) self->OnGetPlayerStats(userId, std::move(reply));
        else self->OnGetOpponentStats(userId, std::move(reply));
    });
}

// [dc:hands-played-stale-answers] An answer for a player no longer on that side is dropped.
void HandsPlayedPerGameViewModel::OnGetPlayerStats(int32_t userId, StatsManager::StatsPtr stats) {
    if (!_playerDto || _playerDto->UserId != userId) return;
    // A null reply is stored as well, and the sliders of that side then read 0.
    _playerStatsData = std::move(stats);
    RaiseAllPropertiesChanged();
}

void HandsPlayedPerGameViewModel::OnGetOpponentStats(int32_t userId, StatsManager::StatsPtr stats) {
    if (!_opponentDto || _opponentDto->UserId != userId) return;
    _opponentStatsData = std::move(stats);
    RaiseAllPropertiesChanged();
}

void HandsPlayedPerGameViewModel::OnActivated() {
    ViewModel::OnActivated();
    _isDtosSet = false;
    RaiseAllPropertiesChanged();
}

float HandsPlayedPerGameViewModel::SliderValue(Side side, Pattern pattern) const {
    const auto& stats = side == Side::Player ? _playerStatsData : _opponentStatsData;
    return stats ? StatsResponseExtensions::GetFloat(stats.get(), StatsKeys[pattern]) : 0.0f;
}

// A fraction of 0.125 becomes 12.5 and is written as "13%"; a side without statistics gives "0%".
std::string HandsPlayedPerGameViewModel::Text(Side side, Pattern pattern) const {
    // Away from zero at halves, as the number format rounds; the client's
    // culture (en-US) writes the percent sign right after the number.
    return std::to_string(static_cast<int64_t>(std::round(static_cast<double>(SliderValue(side, pattern)) * 100.0))) + "%";
}

}  // namespace Zidavo::Client
