// The tournament lobby's banner in the assembled client: its title shows the
// banner's season name, its characters bent along an arch (the ends lower
// than the middle); with warping off they sit on one line.
#include <gtest/gtest.h>

#include <vector>

#include "competition/tournaments/TournamentLobbyViewModel.h"
#include "competition/tournaments/TournamentScreens.h"
#include "engine/World.h"
#include "engine/ui/Vec3.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/text/WarpableText.h"

namespace {

using namespace Zidavo::Client;

using TournamentBannerTitle = DiceTests::WokenClient;

// The bottom-left corners of the uploaded character quads, left to right.
std::vector<float> BaseHeights(const WarpableText& title) {
    std::vector<float> heights;
    if (title.UploadedMeshes().empty()) return heights;
    const auto& vertices = title.UploadedMeshes()[0];
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) heights.push_back(vertices[i].y);
    return heights;
}

TEST_F(TournamentBannerTitle, TheSeasonsNameArchesAcrossTheBanner) {
    Engine::World& world = World();
    if (!world.FindScene(TournamentLobbyViewModel::SceneName))
        world.LoadScene(TournamentLobbyViewModel::SceneName, Engine::LoadSceneMode::Additive);
    world.Step(1.0f / 60);
    auto* lobby = world.FindObjectOfType<TournamentLobbyViewModel>(true);
    ASSERT_NE(lobby, nullptr);
    lobby->GetGameObject().SetActive(true);
    Engine::GameObject* titleObject = lobby->GetGameObject().Find("TournamentBanner/SeasonName");
    ASSERT_NE(titleObject, nullptr);
    auto* title = titleObject->GetComponent<WarpableText>();
    auto* banner = titleObject->Parent()->GetComponent<TournamentBannerViewModel>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(banner, nullptr);
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60);

    ASSERT_FALSE(banner->SeasonName().empty());
    EXPECT_EQ(title->GetText(), banner->SeasonName());
    std::vector<float> arched = BaseHeights(*title);
    ASSERT_GE(arched.size(), 3u) << title->GetText();
    const float middle = arched[arched.size() / 2];
    EXPECT_LT(arched.front(), middle - 1.0f);
    EXPECT_LT(arched.back(), middle - 1.0f);

    title->enableVertexWarping = false;
    title->SetText(title->GetText() + " ");
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60);
    std::vector<float> flat = BaseHeights(*title);
    ASSERT_EQ(flat.size(), arched.size());
    for (float y : flat) EXPECT_FLOAT_EQ(y, flat.front());
}

}  // namespace
