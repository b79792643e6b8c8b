/*
 * Checks how earned maze coins are scaled and formatted for display by a remotely set percentage.
 * The fixture replaces the experiment ports with two maps: one records what the displayer defines,
 * the other plays the delivered values and takes precedence. The displayer is created after that,
 * because it defines its variable on creation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "analytics/FeatureActivation.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "events/maze/MazeCoinDisplayer.h"
#include "tests/support/QuietWorld.h"

namespace Zidavo::Client {
namespace {

using Talvion::ExperimentSwitchPorts;

class MazeCoinDisplayerTest : public ::testing::Test {
protected:
    MazeCoinDisplayerTest() : world(DiceTests::QuietWorld()) {
        ExperimentSwitchPorts& ports = ExperimentSwitchPorts::Current();
        ports.DefineVariable = [this](const std::string& name, const Talvion::AnyValue& value) {
            defined[name] = value;
        };
        // A delivered value hides the default; without one the lookup falls back to what was
        // defined.
        ports.VariableValue = [this](const std::string& name) {
            const auto found = delivered.find(name);
            return found != delivered.end() ? found->second : defined[name];
        };
        // Created once the ports are in, as the start-up creates it after the wiring.
        displayer = &world.CreateObject("Singletons").AddComponent<MazeCoinDisplayer>();
    }
    // The ports are shared by the whole process and their lambdas hold this fixture, so they are
    // emptied before its members go.
    ~MazeCoinDisplayerTest() override { ExperimentSwitchPorts::Current() = {}; }

    std::map<std::string, Talvion::AnyValue> defined;
    std::map<std::string, Talvion::AnyValue> delivered;
    Engine::World world;
    MazeCoinDisplayer* displayer = nullptr;
};

TEST_F(MazeCoinDisplayerTest, TheRemotePercentageScalesTheCoinsShownHalvesAwayFromZero) {
    EXPECT_EQ(defined.at("MazeCoinPercentage"), 100) << "defined with its default when created";
    EXPECT_EQ(&Duvevoze::Common::CommonServiceFactory::GetService<MazeCoinDisplayer>(), displayer);
    EXPECT_FLOAT_EQ(displayer->EarnedMazeCoinFactor(), 1);
    EXPECT_EQ(displayer->GetDisplayEarnedQuantity(1234), "1,234");

    displayer->OverrideCoinPercentage(50);
    // 5 × 0.5 = 2.5 shows as 3, where rounding halves to even would give 2; 10000 gets its
    // separator after scaling.
    const std::pair<int, const char*> atHalf[] = {{12, "6"}, {11, "6"}, {6, "3"}, {5, "3"}, {0, "0"}, {10000, "5,000"}};
    for (const auto& [coins, shown] : atHalf) EXPECT_EQ(displayer->GetDisplayEarnedQuantity(coins), shown) << coins;

    // Delivered after creation and still picked up below, so the percentage is not fixed when the
    // displayer is made.
    delivered["MazeCoinPercentage"] = 150;
    EXPECT_FLOAT_EQ(displayer->EarnedMazeCoinFactor(), 0.5f) << "the override wins";
    displayer->ClearOverrideCoinFactor();
    EXPECT_FLOAT_EQ(displayer->EarnedMazeCoinFactor(), 1.5f);
    // 3 × 1.5 = 4.5 goes to 5, and -4.5 to -5, away from zero on both sides.
    EXPECT_EQ(displayer->GetDisplayEarnedQuantity(3), "5");
    EXPECT_EQ(displayer->GetDisplayEarnedQuantity(-3), "-5");

    delivered["MazeCoinPercentage"] = "lots";
    EXPECT_FLOAT_EQ(displayer->EarnedMazeCoinFactor(), 1) << "a value that is no number reads as the default";
}

}  // namespace
}  // namespace Zidavo::Client
