// The towers fake over loopback HTTP: the two towers, each change charged in
// the economy (a shortage refused and nothing changed), the rewarded video's
// waiver granted only with developer credits, and the standing kept across a
// restart.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "devserver/FakeCodec.h"
#include "devserver/TowersServerFake.h"
#include "records/competition/TowerRecords.h"
#include "records/tower/TowerGameModels.h"
#include "tests/app/ExecutableRun.h"
#include "tests/devserver/InProcessDevServer.h"
#include "tests/devserver/ReplyRecords.h"
#include "tests/support/ScriptedTurnPlayer.h"

namespace {

using namespace Dice::Testing;
using namespace Duvevoze::Zidavo::Common;

class TowersFake : public ::testing::Test {
protected:
    ScratchFolder folder;
    std::optional<InProcessDevServer> dev;

    void Start() { dev.emplace(DevServerDatabase::OpenFolder(folder.Path(), false)); }
    void Restart() {
        dev.reset();
        Start();
    }
    static std::vector<std::uint8_t> Reset(bool keep) {
        auto body = std::make_shared<ResetExpirationRequest>();
        body->MaintainPosition = keep;
        const auto bytes = FakeCodec().Serialize(body);
        return {bytes.begin(), bytes.end()};
    }
};

TEST_F(TowersFake, ChangesAreChargedAndTheVideoWaiverNeedsDeveloperCredits) {
    Start();
    ScriptedTurnPlayer player(dev->Port());
    player.SignUp();
    const int user = player.UserId();
    const auto towers = DataOf<TowersResponse>(player.Send("GET", "towers", {}, false));
    ASSERT_TRUE(towers && towers->Towers && towers->Towers->size() == 2u);
    EXPECT_EQ((*towers->Towers)[0]->Tower->Id, std::optional<std::string>("1"));
    ASSERT_EQ((*towers->Towers)[0]->Tower->Tiers->size(), 3u);
    EXPECT_EQ((*towers->Towers)[0]->Tower->Tiers->back()->MasterChallenges->size(), 5u);
    EXPECT_EQ((*towers->Towers)[1]->Status->MasterChallengeStatus, MasterChallengeStatus::Expired);

    dev->economy.SetHolding(user, "BonusRoll", 3);
    const auto game = DataOf<GameResponse>(player.Send("GET", "me/towers/1", {}, false));
    ASSERT_TRUE(game && game->Game);
    EXPECT_EQ(game->Game->RewindCost, std::optional<int32_t>(1));
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false)));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 2);

    // Without developer credits a claimed video pays nothing: the price is taken.
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/resurrect?incentivizedVideoOverrideCost=True", {}, false)));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 0);
    dev->economy.AllowDeveloperCredits(true);
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/resurrect?incentivizedVideoOverrideCost=True", {}, false)));
    EXPECT_EQ(dev->economy.Holding(user, "BonusRoll"), 0);

    // Short of the price: refused, and the game stays.
    const int before = dev->towers.StandingOf(user, "1").GameNumber;
    int error = 0;
    EXPECT_FALSE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/2/reset", Reset(true), false), &error));
    EXPECT_EQ(error, 15011);
    EXPECT_FALSE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/1/rewind", {}, false), &error));
    EXPECT_EQ(dev->towers.StandingOf(user, "1").GameNumber, before);
    ASSERT_TRUE(DataOf<MutateGameResponse>(player.Send("POST", "me/towers/2/reset", Reset(false), false)));

    Restart();
    EXPECT_EQ(dev->towers.StandingOf(user, "1").GameNumber, before) << "kept in the database";
}

}  // namespace
