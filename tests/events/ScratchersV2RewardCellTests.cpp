/*
 * Drives a reward cell inside a small world without its screen, and checks its entrance trigger,
 * its reward flight, its place among its siblings, and its scale, depth and side shift. A test
 * builds a model, hands it over boxed through SetData, steps the world in frames of 0.1 s and
 * reads the cell, its animator or its flight. The commodity manifest, the tween targets and the
 * layout numbers on the model class are shared by the whole process, so the fixture fills or
 * resets them around each test. SetData must come before the steps, since the flight and the
 * mobile layout run on later frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Animator.h"
#include "events/scratchers/ScratchersV2RewardCell.h"
#include "records/economy/CommodityRecords.h"
#include "services/economy/CommodityService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Zidavo::Common::DiceCommodityDto;
using Commodities = Duvevoze::Client::Services::CommodityService<DiceCommodityDto>;

// A flight that counts its runs and lands at once.
class CountingRewardFlight final : public DooberSequenceable {
    ENGINE_CLASS(CountingRewardFlight, DooberSequenceable)
public:
    int flights = 0;
    // Completion is dispatched inside the same run, so the cell can mark its model complete
    // without further frames for icons to travel.
    Engine::Routine Animate() override {
        ++flights;
        DispatchCompletion();
        co_return;
    }
};

// Holds what the cells look up outside themselves: one named commodity and one bonus-roll target
// of the Scratchers context at (300, 400).
class ScratchersV2RewardCellTest : public ::testing::Test {
protected:
    ScratchersV2RewardCellTest() : world(DiceTests::QuietWorld()) {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        // One entry is enough, because just the vanity frame shows a name; the other keys used
        // here are absent from the manifest.
        auto all = RecordModel::MakeMap<std::string, std::shared_ptr<DiceCommodityDto>>();
        auto frame = std::make_shared<DiceCommodityDto>();
        frame->Key = "Flames.VanityFrame.1";
        frame->Name = "Flames Frame";
        (*all)["Flames.VanityFrame.1"] = frame;
        Commodities::Instance().SetCommodityManifest(
            std::make_shared<Duvevoze::Client::Services::CommodityManifest<DiceCommodityDto>>(all));
        auto& target = world.CreateObject("BonusRollCounter");
        target.AddComponent<Engine::UI::RectTransform>();
        target.GetTransform().SetPosition({300, 400});
        auto& tweenTarget = target.AddComponent<TweenTarget>();
        // Context and type are set before Init, and together they are what the flight of a
        // BonusRoll reward has to match to end at this position.
        tweenTarget._context = TweenTargetContext::Scratchers;
        tweenTarget._type = TweenTargetType::BonusRoll;
        tweenTarget.Init();
    }
    // The body runs before the world member is destroyed, so the targets are cleared while their
    // objects still exist. The layout numbers are static and would otherwise carry the 500, 200,
    // 40 and 2 of the mobile test into the next one.
    ~ScratchersV2RewardCellTest() override {
        TweenTargetsProvider::Clear();
        Commodities::Instance().SetCommodityManifest(nullptr);
        ScratchersV2RewardCellModel::Center = 0;
        ScratchersV2RewardCellModel::HalfWidth = 1;
        ScratchersV2RewardCellModel::MaxDepth = 0;
        ScratchersV2RewardCellModel::CenteredCellIndex = 0;
        KivoGUI::KivoApplication::ResetForNewWorld();
    }
    // Builds the least a cell needs: a rect, a child and an animator, all in place before the view
    // model is added. The world owns the result, so the reference is good as long as the world
    // keeps the object. "Content" has to stay the first child, because the mobile test reads the
    // side shift from Child(0).
    ScratchersV2RewardCellViewModel& Cell(Engine::GameObject* parent = nullptr, const std::string& name = "Cell") {
        auto& object = world.CreateObject(name, parent);
        object.AddComponent<Engine::UI::RectTransform>();
        world.CreateObject("Content", &object).AddComponent<Engine::UI::RectTransform>();
        object.AddComponent<Engine::UI::Animator>();
        auto& cell = object.AddComponent<ScratchersV2RewardCellViewModel>();
        // The delay equals one frame of Step, so the three frames the tests run are enough to get
        // past it.
        cell._flightDelay = 0.1f;
        return cell;
    }
    // A model is Fixed unless a test asks for Mobile. Tests that want no entrance clear
    // BeginInAnimation on the returned model before SetData.
    static std::shared_ptr<ScratchersV2RewardCellModel> Model(const std::string& key, int quantity,
                                                              ScratchersV2CelebrationLevel level,
                                                              RewardCellPositionType type = RewardCellPositionType::Fixed) {
        return std::make_shared<ScratchersV2RewardCellModel>(key, quantity, type, level, true, true, false);
    }
    // The animator keeps the triggers in firing order and does not drop repeats, so a second
    // entrance shows up as a second entry.
    static const std::vector<std::string>& Triggers(ScratchersV2RewardCellViewModel& cell) {
        return cell.GetComponent<Engine::UI::Animator>()->Triggers();
    }
    void Step(int frames = 1) { DiceTests::StepFrames(world, frames, 0.1f); }

    Engine::World world;
};

TEST_F(ScratchersV2RewardCellTest, TheEntranceFollowsTheRewardAndTheLevelAndTheFlightCapsItsIcons) {
    auto& bonus = Cell();
    auto& flight = bonus.GetGameObject().AddComponent<CountingRewardFlight>();
    // The quantity of 250 lies above this cap, so 20 icons fly while the text still reads 250.
    flight.SetMaxDoobers(20);
    bonus._flight = &flight;
    auto rolls = Model("BonusRoll", 250, ScratchersV2CelebrationLevel::Medium);
    bonus.SetData(Engine::Value::BoxShared(rolls));
    EXPECT_EQ(Triggers(bonus), (std::vector<std::string>{"BeginMediumIn"}));
    EXPECT_TRUE(bonus.ShowQuantity());
    EXPECT_EQ(bonus.QuantityText(), "250");
    // SetData fires the trigger at once but leaves the flight to its delay, so the model is not
    // complete until frames have run.
    EXPECT_FALSE(rolls->AnimationComplete);
    Step(3);
    EXPECT_EQ(flight.flights, 1);
    EXPECT_EQ(flight.NbrOfDoobers(), 20);
    EXPECT_EQ(flight.Destination(), (Engine::Vec2{300, 400})) << "the scratchers' bonus-roll counter";
    EXPECT_TRUE(rolls->AnimationComplete);

    // The same model again: the entrance fires again, the flight does not.
    bonus.SetData(Engine::Value::BoxShared(rolls));
    // Three frames again, enough for a second flight to have started if the completed model
    // allowed one.
    Step(3);
    EXPECT_EQ(Triggers(bonus), (std::vector<std::string>{"BeginMediumIn", "BeginMediumIn"}));
    EXPECT_EQ(flight.flights, 1);

    // The kind of reward goes before the level here: a vanity frame enters with its own trigger
    // even at Jackpot, and shows its manifest name in place of a quantity.
    auto& frame = Cell();
    frame.SetData(Engine::Value::BoxShared(Model("Flames.VanityFrame.1", 1, ScratchersV2CelebrationLevel::Jackpot)));
    EXPECT_EQ(Triggers(frame), (std::vector<std::string>{"BeginVanityIn"}));
    EXPECT_FALSE(frame.ShowQuantity());
    EXPECT_TRUE(frame.ShowCommodityName());
    EXPECT_EQ(frame.CommodityNameText(), "Flames Frame");

    auto& quiet = Cell();
    auto& quietFlight = quiet.GetGameObject().AddComponent<CountingRewardFlight>();
    quiet._flight = &quietFlight;
    quiet.SetData(Engine::Value::BoxShared(Model("Stars", 5, ScratchersV2CelebrationLevel::None)));
    Step(3);
    EXPECT_TRUE(Triggers(quiet).empty());
    EXPECT_EQ(quietFlight.flights, 1) << "no trigger at None, the flight all the same";

    // A cell that never received a model must still answer its bindings: a visible "0" and an
    // empty name.
    auto& empty = Cell();
    EXPECT_EQ(empty.QuantityText(), "0");
    EXPECT_TRUE(empty.ShowQuantity());
    EXPECT_EQ(empty.CommodityNameText(), "");
    EXPECT_EQ(ScratchersV2RewardCellViewModel::TargetTypeOf("ZizizevEdud"), TweenTargetType::Diamond);
    EXPECT_EQ(ScratchersV2RewardCellViewModel::TargetTypeOf("Stars"), TweenTargetType::Stats);
    EXPECT_EQ(ScratchersV2RewardCellViewModel::TargetTypeOf("Paws.VanityDice"), TweenTargetType::RewardHeader);
}

// Draw order is child order, so the last child is in front. The cells are created in the order 3,
// 1, 0, 2, 4 and must end as 4, 3, 2, 1, 0, with rank 0 on top.
TEST_F(ScratchersV2RewardCellTest, TheReorderChainLeavesTheCentredCellInFront) {
    auto& list = world.CreateObject("List");
    list.AddComponent<Engine::UI::RectTransform>();
    std::vector<ScratchersV2RewardCellViewModel*> cells;
    std::vector<std::shared_ptr<ScratchersV2RewardCellModel>> models;
    for (int order : {3, 1, 0, 2, 4}) {
        cells.push_back(&Cell(&list, "Order" + std::to_string(order)));
        models.push_back(Model("BonusRoll", 1, ScratchersV2CelebrationLevel::None, RewardCellPositionType::Mobile));
        models.back()->BeginInAnimation = false;
        models.back()->ReorderOrderIndex = order;
    }
    // The list scrolled: every cell had another rank before. The centred cell
    // takes its new rank last and starts the chain.
    for (size_t i = 0; i < cells.size(); ++i) {
        // For the cell of rank 3 this shows rank 4 and then puts 3 back on the model without
        // telling the cell, so the next SetData brings a real change of rank.
        const int order = models[i]->ReorderOrderIndex;
        models[i]->ReorderOrderIndex = order + 1;
        cells[i]->SetData(Engine::Value::BoxShared(models[i]));
        models[i]->ReorderOrderIndex = order;
    }
    // Index 2 holds rank 0, the centred cell, so it is updated after the others already have their
    // final ranks.
    for (size_t i : {0u, 1u, 3u, 4u, 2u}) cells[i]->SetData(Engine::Value::BoxShared(models[i]));
    std::vector<std::string> backToFront;
    for (size_t i = 0; i < list.ChildCount(); ++i) backToFront.push_back(list.Child(i)->Name());
    EXPECT_EQ(backToFront, (std::vector<std::string>{"Order4", "Order3", "Order2", "Order1", "Order0"}));
}

// Distance is measured in half widths: x = 600 gives t = 100 / 200 = 0.5, so the depth is 0.5 · 40
// = 20. At x = 950, t is 2.25; scale and depth stop at their values for t = 1, while the shift
// becomes 60 · 5.0625 / 0.6 = 506.25, or 843.75 in the cell's own units.
TEST_F(ScratchersV2RewardCellTest, MobileCellsShrinkSinkAndShiftWithTheirDistanceFromTheCentre) {
    ScratchersV2RewardCellModel::Center = 500;
    ScratchersV2RewardCellModel::HalfWidth = 200;
    ScratchersV2RewardCellModel::MaxDepth = 40;
    ScratchersV2RewardCellModel::CenteredCellIndex = 2;
    struct Case {
        float x;
        int order;
        float scale, depth, localShift;
    };
    // Largest scale 1, smallest 0.6, side shift 60. At t = 0.5 the scale is
    // 0.8 and the shift 30 · (±0.25 / 0.8) = ±9.375, a world move that the
    // scaled cell reads as ±11.71875; at t = 1 it is 60 · (1 / 0.6) = 100 (local
    // 166.67); beyond, the shift keeps growing with t² while scale and depth stay.
    const Case cases[] = {{500, 3, 1.0f, 0, 0},           {600, 3, 0.8f, 20, -11.71875f}, {400, 1, 0.8f, 20, 11.71875f},
                          {700, 4, 0.6f, 40, -166.6667f}, {950, 4, 0.6f, 40, -843.75f}};
    for (const auto& c : cases) {
        auto& mobile = Cell();
        auto model = Model("BonusRoll", 1, ScratchersV2CelebrationLevel::None, RewardCellPositionType::Mobile);
        model->BeginInAnimation = false;
        model->ReorderOrderIndex = c.order;
        mobile.SetData(Engine::Value::BoxShared(model));
        // The cell is moved after SetData, so the expected values can only come from the frame
        // that follows.
        mobile.GetTransform().SetPosition({c.x, 0});
        Step();
        EXPECT_FLOAT_EQ(mobile.GetTransform().LocalScale().x, c.scale) << c.x;
        EXPECT_FLOAT_EQ(Engine::UI::WorldDepth::PositionOf(mobile.GetGameObject()).z, c.depth) << "as the cameras see it: " << c.x;
        EXPECT_NEAR(mobile.GetGameObject().Child(0)->GetTransform().LocalPosition().x, c.localShift, 1e-2) << c.x;
    }

    // Stands at x = 700, where a mobile cell has scale 0.6 and depth 40, so the untouched values
    // are due to the position type.
    auto& fixed = Cell();
    auto model = Model("BonusRoll", 1, ScratchersV2CelebrationLevel::None);
    model->BeginInAnimation = false;
    fixed.SetData(Engine::Value::BoxShared(model));
    fixed.GetTransform().SetPosition({700, 0});
    Step();
    EXPECT_FLOAT_EQ(fixed.GetTransform().LocalScale().x, 1.0f) << "a fixed cell never scales";
    EXPECT_FLOAT_EQ(fixed.Depth(), 0.0f) << "nor sinks";
}

}  // namespace
}  // namespace Zidavo::Client
