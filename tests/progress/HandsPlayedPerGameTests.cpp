// The hands-played comparison: which sides are fetched for the device player
// and for an opponent, the opponent kept until the panel is shown again, and
// the percentage texts.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/World.h"
#include "progress/stats/HandsPlayedPerGameViewModel.h"

namespace Zidavo::Client {
namespace {

using Side = HandsPlayedPerGameViewModel::Side;

// Replaces the two points where the panel reaches outside itself: fetches are logged instead of
// sent, and the device player is fixed as user 7. The tests hand in the answers themselves through
// OnGetPlayerStats and OnGetOpponentStats.
class RecordingPanel : public HandsPlayedPerGameViewModel {
    ENGINE_CLASS(RecordingPanel, HandsPlayedPerGameViewModel)
public:
    static void Describe(Engine::ClassBuilder<RecordingPanel>&) {}
    std::vector<std::pair<int32_t, Side>> fetched;

protected:
    void Fetch(int32_t userId, Side side) override { fetched.emplace_back(userId, side); }
    // Builds a new record on each call, so the device player can be recognised by UserId but not
    // by comparing pointers.
    RecordModel::Ptr<PlayerDto> DevicePlayer() const override {
        auto me = std::make_shared<PlayerDto>();
        me->UserId = 7;
        return me;
    }
};

std::shared_ptr<PlayerDto> Player(int32_t id) {
    auto player = std::make_shared<PlayerDto>();
    player->UserId = id;
    return player;
}

// An answer holding a single statistic; hands that are not in the map test the panel's fallback.
std::shared_ptr<Duvevoze::Common::StatsResponse> Stats(const std::string& key, const std::string& value) {
    auto stats = std::make_shared<Duvevoze::Common::StatsResponse>();
    stats->StatsStrings = RecordModel::MakeMap<std::string, std::string>();
    (*stats->StatsStrings)[key] = value;
    return stats;
}

class HandsPlayedTest : public ::testing::Test {
protected:
    Engine::World world;
    // Initialized from world, so it has to stay declared after it.
    RecordingPanel* panel = &world.CreateObject("Hands").AddComponent<RecordingPanel>();
};

// Assigned by name, as the hosts bind the two players.
TEST_F(HandsPlayedTest, TheDevicePlayerFetchesOneSideOnly) {
    const auto& type = panel->GetType();
    // Both lookups are dereferenced below, so a missing property must end the test here.
    ASSERT_TRUE(type.FindProperty("PlayerDto") && type.FindProperty("OpponentDto"));
    type.FindProperty("PlayerDto")->Set(*panel, Engine::Value::BoxShared(Player(7)));
    EXPECT_EQ(panel->fetched, (std::vector<std::pair<int32_t, Side>>{{7, Side::Player}}));
    type.FindProperty("OpponentDto")->Set(*panel, Engine::Value::BoxShared(Player(9)));
    EXPECT_EQ(panel->fetched.back(), std::make_pair(9, Side::Opponent));
}

TEST_F(HandsPlayedTest, AnOpponentThroughPlayerDtoFetchesBothAndHoldsUntilShownAgain) {
    // User 9 is not the device player, so one assignment fills both sides: 7 as the player and 9
    // as the opponent.
    panel->SetPlayerDto(Player(9));
    EXPECT_EQ(panel->fetched, (std::vector<std::pair<int32_t, Side>>{{7, Side::Player}, {9, Side::Opponent}}));
    // Opponent 9 is held, so offering 11 adds no third fetch.
    panel->SetOpponentDto(Player(11));
    EXPECT_EQ(panel->fetched.size(), 2u);
    // Hiding and showing the panel releases the held opponent; the same call with 11 then fetches.
    panel->GetGameObject().SetActive(false);
    panel->GetGameObject().SetActive(true);
    panel->SetOpponentDto(Player(11));
    EXPECT_EQ(panel->fetched.back(), std::make_pair(11, Side::Opponent));
}

TEST_F(HandsPlayedTest, PercentagesAreNotClampedAndLateAnswersAreDropped) {
    panel->SetPlayerDto(Player(9));
    // 0.456 is 45.6 percent, shown as 46%, while the slider keeps the unrounded 0.456.
    panel->OnGetPlayerStats(7, Stats("UpperBonusesPct", "0.456"));
    panel->OnGetOpponentStats(9, Stats("VuzezuvsPct", "1.2"));
    // User 3 is neither 7 nor 9. Were this answer taken, the opponent's 120% below would read 50%.
    panel->OnGetOpponentStats(3, Stats("VuzezuvsPct", "0.5"));  // nobody's side any more
    EXPECT_EQ(panel->Text(Side::Player, HandsPlayedPerGameViewModel::UpperSectionBonus), "46%");
    EXPECT_EQ(panel->Text(Side::Opponent, HandsPlayedPerGameViewModel::FiveOfAKind), "120%");
    // No answer carried this hand, which reads as 0% and not as an empty text.
    EXPECT_EQ(panel->Text(Side::Opponent, HandsPlayedPerGameViewModel::FullHouse), "0%");
    EXPECT_FLOAT_EQ(panel->SliderValue(Side::Player, HandsPlayedPerGameViewModel::UpperSectionBonus), 0.456f);
}

}  // namespace
}  // namespace Zidavo::Client
