// The end-of-game overlay's rivalry card in the assembled client: with the
// overlay's and the rivalries' features on, the overlay's opponent is handed
// to the card's track panel, the panel's rivalry and fill index to the card's
// track animation, and the overlay's HasRivalry and RivalryTrack read the
// rivalries through their port.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/ClientSeams.h"
#include "competition/rivalries/RivalriesManager.h"
#include "competition/rivalries/RivalryTrackViewModel.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/competition/RivalryRecords.h"
#include "services/features/FeatureService.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/animation/Tweens.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;
namespace Rivalry = Duvevoze::Zidavo::Common::Rivalry;

// Plays the overlay's rivalry card from feature switch to finished animation inside a woken
// client. A test first feeds FeatureService a version and a manifest and steps frames, because the
// overlay's and the rivalries' services are registered only after that. It then sends a rivals
// list through RivalriesManager, sets the opponent on EndGameManager and shows the card. What
// reaches the track panel and the track animation is read a few frames later, since the values
// travel through bindings and not through direct calls. The user id is the link between an
// opponent and a rival.
class EndOfGameRivalryCardTest : public DiceTests::WokenClient {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 30);
    }
    // What a features update does once a build of the rivalries' version is out.
    void TurnTheRivalriesOn() {
        // The version goes in before the reply: a manifest that names a feature has no effect
        // while the version is below that feature's.
        auto& features = FeatureService::Instance();
        features.SetVersion("4.33.5");
        features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay", "Rivalries"});
        // The scenes and services of the two features come in over the next frames; a test that
        // looks them up without these steps finds nothing.
        Step(5);
    }
    // A rival with `completed` of five nodes done and the win streak.
    static std::shared_ptr<Rivalry::RivalUserDto> Rival(int userId, int completed, int streak) {
        auto rival = std::make_shared<Rivalry::RivalUserDto>();
        rival->User = std::make_shared<Duvevoze::Common::UserInfo>();
        rival->User->UserId = userId;
        rival->Rivalry = std::make_shared<Rivalry::RivalryDto>();
        rival->Rivalry->Level = 1;
        rival->Rivalry->WinStreak = streak;
        rival->Rivalry->Track = RecordModel::MakeList<RecordModel::Ptr<Rivalry::RivalryTrackDto>>();
        for (int i = 0; i < 5; ++i) {
            auto node = std::make_shared<Rivalry::RivalryTrackDto>();
            // Nodes are completed from the front: Rival(77, 3, 3) gives done, done, done, open,
            // open. The panel's index is worked out from this pattern.
            node->Completed = i < completed;
            rival->Rivalry->Track->push_back(node);
        }
        return rival;
    }
    // The id decides whether the opponent counts as a rival; the name is filler built from it, as
    // in "Rival77".
    static RecordModel::Ptr<PlayerDto> Opponent(int userId) {
        auto player = std::make_shared<PlayerDto>();
        player->UserId = userId;
        player->Name = "Rival" + std::to_string(userId);
        return player;
    }
};

TEST_F(EndOfGameRivalryCardTest, TheCardsTrackFollowsTheOpponentsRivalryAndRunsOnTheOverlaysEvent) {
    const auto& seams = ClientSeams();
    const auto row = std::find_if(seams.begin(), seams.end(), [](const ClientSeam& s) { return s.Name == "IEndOfGameRivalries"; });
    // This part runs before any feature is turned on, so the port has to be installed from
    // start-up. The row is compared with the end first because the next checks read through it.
    ASSERT_NE(row, seams.end());
    EXPECT_TRUE(row->HasInstaller());
    EXPECT_EQ(row->Measure(), SeamState::Installed);

    TurnTheRivalriesOn();
    // These checks stop the test with a clear failure before the lookups below ask for the same
    // services.
    ASSERT_TRUE(World().FindScene("EndOfGame"));
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<EndOfGameViewModel>());
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<RivalriesManager>()) << "the Rivalries scene comes with its feature";
    auto& screen = CommonServiceFactory::GetService<EndOfGameViewModel>();
    auto& endGame = CommonServiceFactory::GetService<EndGameManager>();
    auto& rivalries = CommonServiceFactory::GetService<RivalriesManager>();
    auto* track = screen.GetGameObject().GetComponentInChildren<RivalryTrackViewModel>(true);
    auto* animation = screen.GetGameObject().GetComponentInChildren<SequenceTrackAnimation>(true);
    ASSERT_NE(track, nullptr) << "the card's track panel is on the overlay";
    ASSERT_NE(animation, nullptr);

    auto list = std::make_shared<Rivalry::RivalsResponse>();
    list->Rivals = RecordModel::MakeList<RecordModel::Ptr<Rivalry::RivalUserDto>>({Rival(77, 3, 3)});
    // The scene name is set ahead of the list, and the three frames give the assets scene time to
    // load. Until it is in, the RivalryTrack check below cannot hold.
    rivalries.SetSceneName("RivalryAssets");
    rivalries.HandleRivalries(false, list);
    Step(3);
    EXPECT_EQ(screen.RivalryTrack(), Engine::Value(std::string("RivalryTrack"))) << "the assets scene is in";

    // Not a rival: no rivalry, no track.
    endGame.OpponentPlayer = Opponent(78);
    // User 78 is not in the list, which holds just 77. The panel still receives this opponent, so
    // an empty card here comes from the missing rivalry and not from a binding that failed to run.
    screen.SetShowRivalryCard(true);
    Step(2);
    EXPECT_FALSE(screen.HasRivalry());
    EXPECT_EQ(track->TrackOpponent(), endGame.OpponentPlayer);
    EXPECT_FALSE(track->ShouldShowTrack());
    EXPECT_EQ(animation->Rivalry, nullptr);

    endGame.OpponentPlayer = Opponent(77);
    screen.SetShowRivalryCard(true);
    Step(2);
    EXPECT_TRUE(screen.HasRivalry());
    EXPECT_TRUE(track->ShouldShowTrack());
    // The index is zero-based and points at the last completed node: three done nodes give 3 - 1 =
    // 2.
    EXPECT_EQ(track->CurrentTrackbarFillAmountIndex(), 2);
    EXPECT_EQ(animation->Rivalry, rivalries.GetRivalryData("77")->Rivalry) << "the panel's rivalry, as the card's binding hands it";
    EXPECT_EQ(animation->TrackbarFillAmountIndex, 2);

    // The overlay in, the rivalry card shown: the bar fills from the second
    // node's share to the third's, the streak bar grows by one node.
    screen.GetGameObject().SetActive(true);
    Step(2);
    bool completed = false;
    // Connected before the event is raised, so that a completion cannot slip by unheard.
    auto onComplete = animation->OnComplete.Connect([&](Sequenceable&) { completed = true; });
    Duvevoze::Client::Services::DomainEvents::Raise(GameboardEvents::ActivateTrackAnimationEvent{});
    // Read straight after the raise, with no frame between: the event is handled at once, and both
    // tweens already have their end points before they start to move.
    EXPECT_EQ(animation->CurrentTrackProgress(), 2);
    EXPECT_FLOAT_EQ(animation->_trackBarFillTween->InitialValue, 0.31f);
    EXPECT_FLOAT_EQ(animation->_trackBarFillTween->DestinationValue, 0.5f);
    EXPECT_FLOAT_EQ(animation->_particleBarTween->InitialValue, 90.0f);
    EXPECT_FLOAT_EQ(animation->_particleBarTween->DestinationValue, 180.0f);
    // The limit of 200 frames at 1/30 second is about 6.7 seconds; an animation that never
    // completes fails the check below instead of hanging the run.
    for (int i = 0; i < 200 && !completed; ++i) Step(1);
    EXPECT_TRUE(completed);

    // The rivalry the game changed comes after the overlay: the card follows it.
    list->Rivals = RecordModel::MakeList<RecordModel::Ptr<Rivalry::RivalUserDto>>({Rival(77, 4, 4)});
    // Neither the opponent nor the card's visibility is set again here, so the update of the
    // rivalries alone must reach the card. Four done nodes move the index from 2 to 3.
    rivalries.HandleRivalries(false, list);
    Step(2);
    EXPECT_EQ(track->CurrentTrackbarFillAmountIndex(), 3);
    EXPECT_EQ(animation->TrackbarFillAmountIndex, 3);
    // Rival() built a new record for the second list, so this also shows that the animation let go
    // of the first one.
    EXPECT_EQ(animation->Rivalry, rivalries.GetRivalryData("77")->Rivalry);
}

TEST_F(EndOfGameRivalryCardTest, WithoutTheRivalriesFeatureTheOverlayHasNoRivalry) {
    auto& features = FeatureService::Instance();
    // This version is enough for the overlay, and the manifest leaves the rivalries out. The
    // overlay must therefore work with no RivalriesManager registered.
    features.SetVersion("4.33.0");
    features.HandleRefreshReply(FeatureService::Manifest{"EndOfGameOverlay"});
    Step(5);
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<EndOfGameViewModel>());
    EXPECT_FALSE(CommonServiceFactory::ServiceExists<RivalriesManager>());
    auto& screen = CommonServiceFactory::GetService<EndOfGameViewModel>();
    CommonServiceFactory::GetService<EndGameManager>().OpponentPlayer = Opponent(77);
    screen.SetShowRivalryCard(true);
    Step(2);
    // The opponent has the id that was a rival in the test above; with no rivalries behind the
    // port, the answer is still no rivalry and a null track.
    EXPECT_FALSE(screen.HasRivalry());
    EXPECT_TRUE(screen.RivalryTrack().IsNull());
}

}  // namespace
