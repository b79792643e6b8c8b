// The overlay around a master challenge: the streak it shows after a win and
// a loss (with and without the resurrection offer), the walk from the beaten
// master through the cleared tier to the completed tower, the end of game it
// receives through the board's port, and no fresh start where none is offered.
#include "CompetitionFixture.h"

#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/TowersManager.h"
#include "gameplay/board/DmsGameData.h"
#include "tutorial/nux/NewUserExperienceManager.h"
#include "tutorial/ports/TutorialFeaturePorts.h"

namespace CompetitionTests {
namespace PrePost {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSPrePostViewModel;
using State = DMSPrePostViewModel::DisplayState;

// A tower of two tiers of two masters, the player at (tier, master) with a streak.
Ptr<TowerInfoModel> Climb(int32_t tier, int32_t master, int32_t streak, bool resurrection) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = "1";
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    for (int t = 0; t < 2; ++t) {
        auto row = std::make_shared<TierModel>();
        row->Name = "T" + std::to_string(t + 1);
        row->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        for (int m = 0; m < 2; ++m) {
            auto challenge = std::make_shared<MasterChallengeModel>();
            challenge->Master = std::make_shared<MasterModel>();
            challenge->Master->Name = "M" + std::to_string(t) + std::to_string(m);
            row->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(row);
    }
    info->Status = std::make_shared<TowerStatusModel>();
    info->Status->SetTierIndex(tier);
    info->Status->SetMasterChallengeIndex(master);
    info->Status->StreakCount = streak;
    if (resurrection) {
        info->Status->ResurrectionOption = std::make_shared<ResurrectionOptionModel>();
        info->Status->ResurrectionOption->Cost = 2;
        info->Status->ResurrectionOption->CostKey = std::string("BonusRoll");
    }
    return info;
}

Ptr<GameModel> Ended(PvEGameStatus status) {
    auto game = std::make_shared<GameModel>();
    game->Status = status;
    game->Player1 = std::make_shared<GameChallengerModel>();
    game->Player1->Score = 201;
    return game;
}

class DMSPrePostTest : public CompetitionTest {
protected:
    DMSPrePostViewModel* overlay = nullptr;
    void SetUp() override {
        CompetitionTest::SetUp();
        overlay = &world->CreateObject("Overlay").AddComponent<DMSPrePostViewModel>();
        overlay->OnLoaded();
        Step(1);
    }
};

TEST_F(DMSPrePostTest, TheStreakAfterAWinAndALoss) {
    struct Case {
        State After;
        int32_t Entry;
        bool Offer;
        int32_t Shown;
        bool FreshStart;
    };
    for (const Case& c : {Case{State::PostLoss, 3, true, 3, true}, Case{State::PostLoss, 3, false, 0, false},
                          Case{State::PostLoss, 0, true, 0, false}, Case{State::PostWinMaster, 2, true, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.Entry) + (c.Offer ? " offered" : ""));
        auto data = DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, c.Entry, c.Offer), nullptr);
        data.state = c.After;
        data.gameModel = Ended(c.After == State::PostLoss ? PvEGameStatus::Lost : PvEGameStatus::Won);
        overlay->SetData(data);
        EXPECT_EQ(overlay->StreakLength(), c.Shown);
        EXPECT_EQ(overlay->FreshStartAvailable(), c.FreshStart);
        EXPECT_EQ(overlay->StreakText(), std::to_string(c.Shown) + " Streak");
        EXPECT_EQ(overlay->PlayerScore(), "201");
    }
    // A tie: no name won, no fresh-start text.
    auto tie = DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 1, true), Ended(PvEGameStatus::Tied));
    overlay->SetData(tie);
    EXPECT_TRUE(overlay->IsTie());
    EXPECT_EQ(overlay->BotNameWon(), "");
    auto loss = DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 1, true), Ended(PvEGameStatus::Lost));
    overlay->SetData(loss);
    EXPECT_EQ(overlay->BotNameWon(), "M00 WON");
    // Before the game the score is not known.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 0, true), Ended(PvEGameStatus::Playing)));
    EXPECT_EQ(overlay->PlayerScore(), "???");
}

TEST_F(DMSPrePostTest, TheLastMasterWalksThroughTheTierAndTheTower) {
    // The last master of the last tier.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(1, 1, 0, true), Ended(PvEGameStatus::Won)));
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTier);
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTower);
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTower) << "closed in its last state";
    // The last master of the first tier clears the tier only.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(0, 1, 0, true), Ended(PvEGameStatus::Won)));
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTier);
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinTier);
    // Another master: straight out.
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostWinMaster, Climb(0, 0, 0, true), Ended(PvEGameStatus::Won)));
    overlay->PostContinue();
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinMaster);
}

TEST_F(DMSPrePostTest, AFinishedGameComesThroughTheBoardsPortAndNoOfferSendsNothing) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsEndOfGame>());
    auto& port = CommonServiceFactory::GetService<Zidavo::Client::IDmsEndOfGame>();
    EXPECT_FALSE(port.IsNewEndOfGameOverlayActive());
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 0, false), Ended(PvEGameStatus::Playing)));
    port.ShowPostGameScreen(Ended(PvEGameStatus::Lost));
    EXPECT_EQ(overlay->GetDisplayState(), State::PostLoss);
    EXPECT_EQ(overlay->BotName(), "M00");
    port.ShowPostGameScreen(Ended(PvEGameStatus::Won));
    EXPECT_EQ(overlay->GetDisplayState(), State::PostWinMaster);

    // Without a resurrection offer the fresh start sends nothing.
    world->CreateObject("Singletons").AddComponent<Zidavo::Client::TowersManager>();
    Zidavo::Client::TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) { requests.push_back(std::move(r)); });
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::PostLoss, Climb(0, 0, 2, false), Ended(PvEGameStatus::Lost)));
    overlay->RequestDmsFreshStart();
    EXPECT_EQ(RequestsTo("me/towers/1/resurrect"), 0);
    EXPECT_TRUE(log->Has("No fresh start is offered for this tower"));
    Zidavo::Client::TowersManager::SetRequestQueue(nullptr);

    // Gone with the overlay.
    overlay->GetGameObject().Destroy();
    Step(1);
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<Zidavo::Client::IDmsEndOfGame>());
}

// Continuing from the pre-game overlay starts the tower board's first-use
// prompt: with the board on top and no new-user overlay, its landscape prompt.
TEST_F(DMSPrePostTest, ContinuingBeforeTheGameStartsTheBoardsFirstUsePrompt) {
    struct Board final : Zidavo::Client::IDmsGameboardPrompts {
        bool IsTopView() const override { return true; }
        void TransitionFreshStartNux(bool) override {}
    };
    struct Landscape final : Zidavo::Client::IDmsLandscapePrompt {
        int shown = 0;
        void Show() override { ++shown; }
        void Hide() override {}
    };
    auto board = std::make_shared<Board>();
    auto landscape = std::make_shared<Landscape>();
    CommonServiceFactory::Register<Zidavo::Client::IDmsGameboardPrompts>(board);
    CommonServiceFactory::Register<Zidavo::Client::IDmsLandscapePrompt>(landscape);
    overlay->SetData(DMSPrePostViewModel::DataAtPosition(State::Pre, Climb(0, 0, 0, false), Ended(PvEGameStatus::Playing)));
    overlay->PreContinue();
    EXPECT_EQ(landscape->shown, 1);
    world->GetPrefs().SetInt(Zidavo::Client::NewUserExperienceManager::DMSGameboardNUXCompleteKey, 1);
    overlay->PreContinue();
    EXPECT_EQ(landscape->shown, 1) << "finished: not again";
    CommonServiceFactory::Unregister<Zidavo::Client::IDmsLandscapePrompt>();
    CommonServiceFactory::Unregister<Zidavo::Client::IDmsGameboardPrompts>();
}

}  // namespace PrePost
}  // namespace CompetitionTests
