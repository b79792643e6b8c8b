// The end-of-game overlay in the assembled client: the reward-card factory is
// there from start-up; the manager stays away in this build (below the
// feature's version) and comes when the feature service turns the feature on.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "app/terminal/LocalConsoleGame.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/legacy/PVPGameBoardViewModel.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "services/features/FeatureService.h"
#include "tests/app/LegacyGameScript.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommandRegistry;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::EndGameManager;
using Zidavo::Client::EndOfGameRewardFactory;

class EndOfGameWiringTest : public DiceTests::WokenClient {
protected:
    // What a features update does once a build of the feature's version is out.
    void TurnTheOverlayOn()
    {
        auto& features = FeatureService::Instance();
        features.SetVersion("4.33.0");
        features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay"});
        for (int i = 0; i < 3; ++i) World().Step(1.0f / 60);
    }
};


// The score a seat has in the board's own end line ("  Ann: 123").
int FinalScore(const std::string& out, const std::string& seat)
{
    std::smatch m;
    const std::regex line("\n  " + seat + ": (\\d+)\n");
    EXPECT_TRUE(std::regex_search(out, m, line)) << out;
    return m.empty() ? -1 : std::stoi(m[1]);
}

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

namespace {

TEST_F(EndOfGameWiringTest, WithoutTheFeatureTheOverlaysSceneStaysAway)
{
    World().Step(1.0f / 60);
    EXPECT_FALSE(World().FindScene("EndOfGame"));
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::EndOfGameViewModel>());
}

TEST_F(EndOfGameWiringTest, TheTerminalShowsTheOverlayAtALocalGamesEndAndItsRematchIsANewGame)
{
    TurnTheOverlayOn();
    ASSERT_TRUE(World().FindScene("EndOfGame")) << "the overlay's scene comes with the manager";
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::EndOfGameViewModel>());

    std::istringstream in(DiceTests::FullGameScript() + "r\nb\nq\n");
    std::ostringstream out;
    EXPECT_EQ(Zidavo::Client::RunLocalConsoleGame(World(), in, out, DiceTests::LegacyOptions()), 0);
    const std::string text = out.str();
    const auto end = text.find("== End of game: ");
    ASSERT_NE(end, std::string::npos) << text;
    const int ann = FinalScore(text, "Ann"), bob = FinalScore(text, "Bob");
    const std::string winner = ann > bob ? "Ann" : "Bob";
    EXPECT_NE(text.find("== End of game: " + (winner == "Ann" ? std::string("YOU WON!") : winner + " WON!") + " ==", end),
              std::string::npos)
        << "Ann is the device's seat: " << text.substr(end);
    EXPECT_NE(text.find("  Ann " + std::to_string(ann) + "  vs  Bob " + std::to_string(bob) + "\n", end), std::string::npos)
        << text.substr(end);
    EXPECT_NE(text.find("Card 1: (no rewards)\n", end), std::string::npos) << "a local game earns nothing";
    EXPECT_NE(text.find("[r rematch]  [x close]", end), std::string::npos) << text.substr(end);
    const auto rematch = text.find("Rematch: a new local game on the classic board.", end);
    ASSERT_NE(rematch, std::string::npos) << text.substr(end);
    EXPECT_NE(text.find("13 turns left", rematch), std::string::npos) << text.substr(rematch);
}

}  // namespace
