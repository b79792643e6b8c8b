// The end-of-game overlay in the assembled client: the reward-card factory is
// there from start-up; the manager stays away in this build (below the
// feature's version) and comes when the feature service turns the feature on.

#include <gtest/gtest.h>

#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "services/features/FeatureService.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::EndGameManager;
using Zidavo::Client::EndOfGameRewardFactory;

class EndOfGameWiringTest : public DiceTests::WokenClient {};

TEST_F(EndOfGameWiringTest, TheManagerComesWhenTheFeatureServiceTurnsTheOverlayOn)
{
    EXPECT_TRUE(CommonServiceFactory::ServiceExists<EndOfGameRewardFactory>());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<EndGameManager>());
    EXPECT_FALSE(CommandRegistry::Instance().Find("ToggleNewEogo"));

    auto& features = FeatureService::Instance();
    features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay"});
    World().Step(1.0f / 60);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<EndGameManager>()) << "this build is below the feature's version";

    features.SetVersion("4.33.0");
    features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay", "Maze"});
    World().Step(1.0f / 60);
    World().Step(1.0f / 60);
    ASSERT_TRUE(features.HasFeature("EndOfGameOverlay"));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<EndGameManager>());
    auto& manager = CommonServiceFactory::GetService<EndGameManager>();
    EXPECT_EQ(manager.GetGameObject().Name(), "Singletons");
    EXPECT_TRUE(manager.IsNewEogoActive(Zidavo::Client::GameType::PvP));
    EXPECT_TRUE(CommandRegistry::Instance().Find("ToggleNewEogo"));
    EXPECT_TRUE(CommandRegistry::Instance().Execute("ToggleMultiCardDisplay"));
    EXPECT_TRUE(manager.IsMultiCardDisplay);
}

}  // namespace
