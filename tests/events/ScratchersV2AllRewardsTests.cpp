// The redeem-all rewards list: focal points, snapping, the nearest cell, the
// ranks around the centred cell, a reveal that moves on without a cell's
// report, and the awards menu's scratchers cell.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "events/scratchers/ScratchersV2AllRewards.h"
#include "events/scratchers/ScratchersV2Manager.h"
#include "records/envelope/Response.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/widgets/scrolling/ScrollRectDrag.h"

namespace Zidavo::Client {
namespace {

using namespace Duvevoze::Zidavo::Common::ScratchersV2;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;

// The screen with its transition hooks in reach.
class OpenAllRewards final : public ScratchersV2AllRewardsViewModel {
    ENGINE_CLASS(OpenAllRewards, ScratchersV2AllRewardsViewModel)
public:
    // TransitionIn builds the cells from the manager's rewards and SegueDone starts the reveal, so
    // tests call them in that order after the rewards are loaded.
    void TransitionIn() { OnWillTransitionIn(); }
    void SegueDone() { HandleSegueComplete(); }
};

// Each test gets a quiet world with one manager, whose requests land in the held list until the
// test answers them. Process-wide settings changed in SetUp are put back in TearDown, except the
// file persistence switch, which stays off.
class ScratchersV2AllRewardsTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    void SetUp() override {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // Set before the manager exists, because it asks for its first page on creation. The
        // lambda holds a pointer to this fixture, so TearDown has to take it out again.
        ScratchersV2Manager::SetRequestQueue([this](auto r) { requests.push_back(std::move(r)); });
        CommonServiceFactory::Register<Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Modules::Networking::DiceNetworkRequestFactory>());
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        // The world owns the manager; this pointer is good until world.reset().
        manager = &world->CreateObject("Singletons").AddComponent<ScratchersV2Manager>();
    }
    void TearDown() override {
        // The world goes before the queue is removed, so whatever its objects still send while
        // being destroyed lands in this fixture.
        world.reset();
        ScratchersV2Manager::SetRequestQueue(nullptr);
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // The cards carry an id and nothing else, which is enough for tests that look at counts;
    // rewards come from LoadMockRewards instead.
    std::shared_ptr<ScratchersResponse> Page(int count, bool hasMore) {
        auto page = std::make_shared<ScratchersResponse>();
        page->Scratchers = RecordModel::MakeList<std::shared_ptr<ScratcherDto>>();
        for (int i = 0; i < count; ++i) {
            auto card = std::make_shared<ScratcherDto>();
            card->Id = "c" + std::to_string(i);
            page->Scratchers->push_back(card);
        }
        page->HasMore = hasMore;
        return page;
    }
    void Step(int frames = 1) { DiceTests::StepFrames(*world, frames, 0.1f); }

    std::unique_ptr<Engine::World> world;
    ScratchersV2Manager* manager = nullptr;
};

TEST_F(ScratchersV2AllRewardsTest, FocalPointsSnapsAndTheNearestCell) {
    // Cell i of n has its focal point in the middle of its share of the list, (i + 0.5) / n: for
    // four cells 0.5 / 4 = 0.125, then steps of 0.25.
    EXPECT_EQ(ScratchersV2AllRewardsViewModel::FocalPointsFor(4), (std::vector<float>{0.125f, 0.375f, 0.625f, 0.875f}));
    const auto points = ScratchersV2AllRewardsViewModel::FocalPointsFor(4);
    // 0.5 lies exactly 0.125 from both 0.375 and 0.625, and these values have no rounding in
    // binary, so it is a true tie.
    EXPECT_EQ(ScratchersV2AllRewardsViewModel::NearestCell(0.5f, points), 1u) << "a tie goes to the lower index";
    EXPECT_EQ(ScratchersV2AllRewardsViewModel::NearestCell(0.9f, points), 3u);
    // No points give index 0 as well, so the result alone does not tell that a cell exists.
    EXPECT_EQ(ScratchersV2AllRewardsViewModel::NearestCell(0.3f, {}), 0u);

    // From 0.2 to 0.625 in 0.5 s: 0.85 a second, ending exactly on the target
    // in the frame that would pass it.
    float position = 0.2f;
    const float velocity = (0.625f - position) / 0.5f;
    EXPECT_FLOAT_EQ(velocity, 0.85f);
    int frames = 0;
    // The loop's increment also runs after the arriving step, so frames includes that step.
    for (bool arrived = false; !arrived && frames < 100; ++frames)
        position = ScratchersV2AllRewardsViewModel::SnapStep(position, 0.625f, velocity, 1.0f, 0.07f, arrived);
    // Compared without tolerance: the last step sets the target itself rather than adding a
    // remainder that could round.
    EXPECT_EQ(position, 0.625f);
    EXPECT_EQ(frames, 8) << "0.2 + 7 × 0.0595 is short of it, the eighth step passes it";
    bool arrived = false;
    // Leftwards both velocity and direction are negative: 0.9 - 0.55 × 0.1 = 0.845, still right of
    // 0.625, so it has not arrived.
    EXPECT_FLOAT_EQ(ScratchersV2AllRewardsViewModel::SnapStep(0.9f, 0.625f, -0.55f, -1.0f, 0.1f, arrived), 0.845f);
    EXPECT_FALSE(arrived);
}

TEST_F(ScratchersV2AllRewardsTest, RanksGrowAwayFromTheCentredCellLeftSideFirst) {
    // The page requested on creation is answered empty, leaving the mock rewards as the one source
    // of cells.
    Answer("me/scratchers/v2/", Page(0, false));
    ASSERT_TRUE(manager->LoadMockRewards(5));
    auto& object = world->CreateObject("AllRewards");
    // The object stays inactive for the whole test and no frame runs: cells appear on TransitionIn
    // and ranks on OrderCellsAround, both at once.
    object.SetActive(false);
    auto& screen = object.AddComponent<OpenAllRewards>();
    screen.TransitionIn();
    ASSERT_EQ(screen.RewardCells().size(), 5u);
    EXPECT_EQ(screen.RewardCells()[0]->RewardCommodity, "Rainbow.VanityDice") << "the service's order, not ranked";
    EXPECT_EQ(screen.RewardCells()[0]->PositionType, RewardCellPositionType::Mobile);
    // Cell 2 gets rank 0, then the left side outwards, cell 1 rank 1 and cell 0 rank 2, and then
    // the right side goes on with 3 and 4.
    screen.OrderCellsAround(2);
    std::vector<int> ranks;
    std::vector<bool> right;
    for (const auto& cell : screen.RewardCells()) {
        ranks.push_back(cell->ReorderOrderIndex);
        right.push_back(cell->IsRightOfCenter);
    }
    EXPECT_EQ(ranks, (std::vector<int>{2, 1, 0, 3, 4}));
    EXPECT_EQ(right, (std::vector<bool>{false, false, false, true, true}));
    // The centred index is static, shared by all the cells, so it must be updated with every
    // reorder.
    EXPECT_EQ(ScratchersV2RewardCellModel::CenteredCellIndex, 2);
}

TEST_F(ScratchersV2AllRewardsTest, TheRevealMovesOnWhenACellNeverReportsNorLands) {
    Answer("me/scratchers/v2/", Page(0, false));
    ASSERT_TRUE(manager->LoadMockRewards(2));
    auto& object = world->CreateObject("AllRewards");
    object.SetActive(false);
    auto& screen = object.AddComponent<OpenAllRewards>();
    screen.TransitionIn();
    // The cells are built while the object is inactive; it has to be active before the reveal,
    // which needs frames to advance.
    object.SetActive(true);
    screen.SegueDone();
    EXPECT_TRUE(screen.IsRevealing());
    EXPECT_TRUE(screen.ShowHeader());
    // Half a second: the focal points are known by now, but no cell has reported that it was
    // created.
    Step(5);
    EXPECT_EQ(screen.FocalPoints(), (std::vector<float>{0.25f, 0.75f}));
    EXPECT_FALSE(screen.RewardCells()[0]->BeginInAnimation) << "waiting for the cells to report";
    // No report is ever raised in this test. Six more seconds use up the wait, and the reveal
    // starts the first cell anyway.
    Step(60);
    EXPECT_TRUE(screen.RewardCells()[0]->BeginInAnimation);
    screen.RewardCells()[0]->AnimationComplete = true;  // the first lands
    Step(3);
    EXPECT_TRUE(screen.RewardCells()[1]->BeginInAnimation);
    // Four seconds without AnimationComplete on the second cell. The reveal must give up on it, or
    // the header would stay and drags would never be served.
    Step(40);
    EXPECT_FALSE(screen.IsRevealing()) << "the second never landed: its time ran out";
    EXPECT_FALSE(screen.ShowHeader());
    EXPECT_FALSE(screen.FitListToChildren());
}

TEST_F(ScratchersV2AllRewardsTest, TheRevealCentresEachCellInTurnAndOnlyAfterItDoDragsReorderAndSnap) {
    Answer("me/scratchers/v2/", Page(0, false));
    ASSERT_TRUE(manager->LoadMockRewards(4));
    // A list four times as wide as its view.
    auto& view = world->CreateObject("List");
    // A view of 100 over content of 400 leaves 300 to scroll, so every normalized position from 0
    // to 1 can really be reached.
    view.AddComponent<Engine::UI::RectTransform>().SetSizeDelta({100, 100});
    auto& content = world->CreateObject("Content");
    content.SetParent(&view);
    auto& contentRect = content.AddComponent<Engine::UI::RectTransform>();
    contentRect.SetSizeDelta({400, 100});
    auto& scroll = view.AddComponent<Engine::UI::ScrollRect>();
    scroll.content = &contentRect;
    scroll.vertical = false;
    // Without inertia or an elastic pull back, the position changes through this test or through
    // the screen's own code, which the position checks below depend on.
    scroll.inertia = false;
    scroll.movementType = Engine::UI::MovementType::Unrestricted;
    auto& drags = view.AddComponent<ScrollRectDragNotifier>();

    auto& object = world->CreateObject("AllRewards");
    object.SetActive(false);
    auto& screen = object.AddComponent<OpenAllRewards>();
    screen._scrollView = &scroll;
    screen.TransitionIn();
    object.SetActive(true);
    screen.SegueDone();
    Step(5);
    // One report for each of the four cells, so the reveal can go on without waiting for its time
    // to run out.
    for (int i = 0; i < 4; ++i) DomainEvents::Raise(ScratchersV2RewardCellInstantiatedEvent::Instance);
    const std::vector<float> points{0.125f, 0.375f, 0.625f, 0.875f};
    ASSERT_EQ(screen.FocalPoints(), points);
    const auto ranks = [&] {
        std::vector<int> r;
        for (const auto& cell : screen.RewardCells()) r.push_back(cell->ReorderOrderIndex);
        return r;
    };
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& cell = screen.RewardCells()[i];
        // At most two seconds per cell. The loop stops in the frame the cell begins, so the
        // position is read at that moment.
        for (int frame = 0; frame < 20 && !cell->BeginInAnimation; ++frame) Step();
        ASSERT_TRUE(cell->BeginInAnimation) << i;
        EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), points[i], 1e-4) << "centred before it comes in: " << i;
        if (i + 1 < points.size()) {
            EXPECT_FALSE(screen.RewardCells()[i + 1]->BeginInAnimation) << "waits for the flight";
        }
        if (i == 1) {
            // The player drags while the reveal runs: nothing reorders, nothing snaps.
            scroll.SetHorizontalNormalizedPosition(0.9f);
            drags.BeginDrag.Invoke();
            drags.Drag.Invoke();
            drags.EndDrag.Invoke();
            Step(10);
            EXPECT_EQ(ranks(), (std::vector<int>{0, 0, 0, 0}));
            EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.9f, 1e-4);
        }
        // The landing releases the next cell. After the drag in round 1 the reveal has to bring
        // the list back from 0.9 to 0.625 by itself.
        cell->AnimationComplete = true;
    }
    Step(3);
    EXPECT_FALSE(screen.IsRevealing());

    // Halfway between the second and third points: the lower index wins.
    scroll.SetHorizontalNormalizedPosition(0.5f);
    drags.BeginDrag.Invoke();
    drags.Drag.Invoke();
    // Centre 1 gives that cell rank 0, the cell on its left rank 1, then 2 and 3 on the right.
    EXPECT_EQ(ranks(), (std::vector<int>{1, 0, 2, 3}));
    drags.EndDrag.Invoke();
    Step(10);
    // Ending the drag starts the snap to the cell the drag centred; one second is enough for the
    // way from 0.5 to 0.375.
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.375f, 1e-4);
    EXPECT_EQ(ScratchersV2RewardCellModel::CenteredCellIndex, 1);
}

TEST_F(ScratchersV2AllRewardsTest, TheAwardsCellShowsTheCountFromTheService) {
    // Made before the first page is answered, so the cell must cope with an unknown count and pick
    // it up when the reply comes.
    auto& cell = world->CreateObject("AwardsCell").AddComponent<ScratchersV2AwardsMenuCell>();
    EXPECT_FALSE(cell.HasScratchers()) << "before the service is known";
    Step();
    Answer("me/scratchers/v2/", Page(100, true));
    EXPECT_TRUE(cell.HasScratchers());
    EXPECT_EQ(cell.ScratchersCountText(), "You have:\n100+ Scratchers");
    manager->GetCurrentScratchers();
    Answer("me/scratchers/v2/", Page(0, false));
    EXPECT_FALSE(cell.HasScratchers());
    EXPECT_EQ(cell.ScratchersCountText(), "You have:\n0 Scratchers");
    cell.GetGameObject().Destroy();
    // A frame runs after Destroy so that the cell is gone before the next count change; the reply
    // must not reach it.
    Step();
    manager->GetCurrentScratchers();
    Answer("me/scratchers/v2/", Page(3, false));  // no cell left to tell
}

}  // namespace
}  // namespace Zidavo::Client
