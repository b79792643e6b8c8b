// The maze tile as the assembled client makes it: the tile's template brings
// the pictures of its reward, its hidden celebration and the three clips its
// view model plays (the reveal of an updated tile, the opening of a prize
// box, the pulse of a fresh maze), each on a clip player of its own. Without
// them a reveal would never play and a prize box would answer at once. The
// map's start marker stays drawn over the tiles that come in after it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/MazeScreenWiring.h"
#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/LegacyAnimation.h"
#include "events/maze/HexagonGridLayoutGroup.h"
#include "events/maze/MazeEvents.h"
#include "events/maze/MazeTileViewModel.h"
#include "events/maze/TileData.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/animation/Sequenceable.h"

namespace {

namespace Maze = Duvevoze::Zidavo::Common::Maze;
using Duvevoze::Client::Services::DomainEvents;
using Zidavo::Client::MazeTileViewModel;
using Zidavo::Client::SequenceableAnimation;
using Zidavo::Client::TileData;

class MazeTileWiringTest : public DiceTests::WokenClient {
protected:
    MazeTileViewModel& MakeTile() {
        Engine::GameObject* object = World().Instantiate(Zidavo::Client::MazeTileTemplate);
        EXPECT_NE(object, nullptr);
        auto* tile = object ? object->GetComponent<MazeTileViewModel>() : nullptr;
        EXPECT_NE(tile, nullptr);
        World().Step(1.0f / 60);
        return *tile;
    }
    // Frames until `done`, at most `seconds` of them; the seconds taken, or -1.
    double StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame <= static_cast<int>(seconds * 60); ++frame) {
            if (done()) return frame / 60.0;
            World().Step(1.0f / 60);
        }
        return -1;
    }
    static std::shared_ptr<TileData> Tile(Maze::MazeCellStatus status, bool pulsing) {
        auto cell = std::make_shared<Maze::UserMazeCellDto>();
        cell->Status = status;
        cell->Cost = 3;
        return std::make_shared<TileData>(Engine::Vec2{1, 2}, cell, pulsing);
    }
};

TEST_F(MazeTileWiringTest, TheTemplateBringsTheRewardPicturesTheCelebrationAndAClipPlayerPerAnimation) {
    MazeTileViewModel& tile = MakeTile();
    ASSERT_TRUE(tile._rewardImage && tile._singleRewardImage);
    EXPECT_NE(tile._rewardImage.Get(), tile._singleRewardImage.Get());
    // The tile's own picture takes the touch the hexagon detector measures.
    EXPECT_FALSE(tile._rewardImage->RaycastTarget());
    EXPECT_FALSE(tile._singleRewardImage->RaycastTarget());
    ASSERT_TRUE(tile._celebration);
    EXPECT_FALSE(tile._celebration->ActiveSelf());
    const SequenceableAnimation* clips[] = {tile._tileScaleAnimation.Get(), tile._prizeBoxOpenAnimation.Get(),
                                            tile._explorableOverlayFading.Get()};
    const Engine::UI::LegacyAnimation* players[3] = {};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(clips[i], nullptr) << i;
        players[i] = clips[i]->GetGameObject().GetComponent<Engine::UI::LegacyAnimation>();
        ASSERT_NE(players[i], nullptr) << i;
        EXPECT_TRUE(players[i]->HasClip(clips[i]->_animationName)) << i;
        EXPECT_GT(clips[i]->_clip.length, 0.0f) << i;
    }
    EXPECT_NE(players[0], players[1]);
    EXPECT_NE(players[0], players[2]);
    EXPECT_NE(players[1], players[2]);
}

TEST_F(MazeTileWiringTest, AnUpdatedTileRevealsOrPulsesAndAPrizeBoxAnswersWhenItsClipHasPlayed) {
    MazeTileViewModel& tile = MakeTile();
    const auto* pulse = tile._explorableOverlayFading->GetGameObject().GetComponent<Engine::UI::LegacyAnimation>();

    // A fresh maze's tile pulses, animated or not; a reveal is not started then.
    tile.UpdateTile(*Tile(Maze::MazeCellStatus::Explorable, /*pulsing=*/true), /*animate=*/false, nullptr);
    EXPECT_TRUE(pulse->IsPlaying());
    EXPECT_FALSE(tile.IsScaleAnimationPlaying());
    tile.StopPulsing();
    EXPECT_GE(StepUntil([&] { return !pulse->IsPlaying(); }, 0.5), 0) << "the pulse is reset";

    // An explored tile's reveal plays its clip to the end.
    tile.UpdateTile(*Tile(Maze::MazeCellStatus::Explored, false), /*animate=*/true, nullptr);
    EXPECT_TRUE(tile.IsScaleAnimationPlaying());
    const double reveal = StepUntil([&] { return !tile.IsScaleAnimationPlaying(); }, 2.0);
    EXPECT_GT(reveal, 0.1);
    EXPECT_LT(reveal, 1.0);

    // The prize box's answer waits for its opening.
    int answers = 0;
    auto heard = DomainEvents::Subscribe<Zidavo::Client::ExploreMazeResponseReadyEvent>([&](const auto&) { ++answers; });
    tile.AnimateSingleRewardIcon();
    EXPECT_EQ(answers, 0) << "not before the box has opened";
    const double opened = StepUntil([&] { return answers > 0; }, 3.0);
    EXPECT_GT(opened, 0.3);
    EXPECT_EQ(answers, 1);
}

TEST_F(MazeTileWiringTest, TheStartMarkerIsMovedOverTheTilesWhenTheGridChangesSize) {
    ASSERT_NE(World().LoadScene(Zidavo::Client::MazeScreenSceneName, Engine::LoadSceneMode::Additive), nullptr);
    Zidavo::Client::HexagonGridLayoutGroup* grid = World().FindObjectOfType<Zidavo::Client::HexagonGridLayoutGroup>(true);
    ASSERT_NE(grid, nullptr);
    Engine::GameObject& content = grid->GetGameObject();
    const auto markers = content.GetComponentsInChildren<Zidavo::Client::AvatarMazeGridListener>(true);
    ASSERT_EQ(markers.size(), 1u);
    ASSERT_EQ(grid->listeners.size(), 1u);
    EXPECT_EQ(grid->listeners[0].Get(), markers[0]) << "the grid tells the marker";
    Engine::GameObject& marker = markers[0]->GetGameObject();
    for (int i = 0; i < 4; ++i) ASSERT_NE(World().Instantiate(Zidavo::Client::MazeTileTemplate, &content), nullptr);
    ASSERT_NE(content.Children().back(), &marker) << "the tiles came in after it";
    grid->SetNbrOfColumns(2);
    content.GetComponent<Engine::UI::RectTransform>()->SetSizeDelta({400, 300});
    grid->SetLayout();
    EXPECT_EQ(content.Children().back(), &marker);
}

}  // namespace
