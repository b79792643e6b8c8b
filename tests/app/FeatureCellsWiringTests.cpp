// The main menu's feature cells in the assembled client: the weekly
// challenge's place holds no room until the features are known, then keeps
// its own size while the challenges are on, and stays at no height while
// they are off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/features/FeatureGatedTemplates.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/controls/Layout.h"
#include "games/lobby/MainMenuViewModel.h"
#include "services/features/FeatureService.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommonServiceFactory;

struct WeeklyPlaceRow {
    const char* name;
    std::vector<std::string> manifest;
    float heightAfterRefresh;  // -1: its own size, from its entry
};

void PrintTo(const WeeklyPlaceRow& row, std::ostream* out) { *out << row.name; }

class FeatureCellsWiring : public DiceTests::WokenClient, public ::testing::WithParamInterface<WeeklyPlaceRow> {};

TEST_P(FeatureCellsWiring, TheWeeklyChallengesPlaceHasNoHeightUntilItsFeatureIsKnownOn) {
    const WeeklyPlaceRow& row = GetParam();
    Engine::World& world = World();
    for (int i = 0; i < 90 && !CommonServiceFactory::ServiceExists<Zidavo::Client::MainMenuViewModel>(); ++i)
        world.Step(1.0f / 60);
    Engine::GameObject* place = world.FindObject("WeeklyChallengeEntry");
    ASSERT_NE(place, nullptr);
    auto* gate = place->GetComponent<Zidavo::Client::ZeroHeightUntilFeature>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->_featureName, "RecurringChallenges");
    auto* layout = place->GetComponent<Engine::UI::LayoutElement>();
    ASSERT_NE(layout, nullptr);
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    ASSERT_FALSE(FeatureService::Instance().HasRefreshed()) << "an offline client has no manifest yet";
    EXPECT_EQ(layout->preferredHeight, 0.0f);

    auto& features = FeatureService::Instance();
    features.HandleRefreshReply(FeatureService::Manifest(row.manifest.begin(), row.manifest.end()));
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(layout->preferredHeight, row.heightAfterRefresh);

    // It looks once: a feature turned on later gives no room back.
    features.HandleRefreshReply(FeatureService::Manifest{"RecurringChallenges"});
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    EXPECT_EQ(layout->preferredHeight, row.heightAfterRefresh);
}

INSTANTIATE_TEST_SUITE_P(Rows, FeatureCellsWiring,
                         ::testing::Values(WeeklyPlaceRow{"ChallengesOn", {"RecurringChallenges"}, -1.0f},
                                           WeeklyPlaceRow{"ChallengesOff", {}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
