// The small behaviours on the assembled client's end-of-game overlay: the
// rivalry card stays only in a run whose features have the rivalries; the
// overlay announces each time it is put away; the input blocker catches
// touches while drawing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/mesh/GraphicMesh.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "services/features/FeatureService.h"
#include "tests/app/WokenClient.h"
#include "ui/widgets/feedback/SmallBehaviours.h"

namespace {

using Duvevoze::Client::Services::FeatureService;
using Duvevoze::Common::CommonServiceFactory;
using namespace Zidavo::Client;

// Checks three behaviours attached to objects of the end-of-game overlay, each on the real scene
// and not on a hand-made object. OverlayWith turns on the features of a manifest, steps until the
// overlay is registered and returns its view model; the test then activates the overlay itself and
// steps again, so that the behaviours can run before their effect is read.
class EndOfGameSceneBehaviours : public DiceTests::WokenClient {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) World().Step(1.0f / 30);
    }
    EndOfGameViewModel& OverlayWith(const FeatureService::Manifest& manifest) {
        auto& features = FeatureService::Instance();
        // Both manifests run under the same version, so whether the card stays depends on the
        // manifest alone.
        features.SetVersion("4.33.5");
        features.HandleRefreshReply(manifest);
        Step(5);
        // An EXPECT, because a fatal ASSERT needs a function that returns void.
        EXPECT_TRUE(CommonServiceFactory::ServiceExists<EndOfGameViewModel>());
        return CommonServiceFactory::GetService<EndOfGameViewModel>();
    }
};

TEST_F(EndOfGameSceneBehaviours, WithoutTheRivalriesTheCardIsRemoved) {
    auto& screen = OverlayWith(FeatureService::Manifest{"EndOfGameOverlay"});
    screen.GetGameObject().SetActive(true);
    Step(3);
    EXPECT_EQ(screen.GetGameObject().Find("RivalryCard"), nullptr);
}

TEST_F(EndOfGameSceneBehaviours, WithTheRivalriesTheCardStays) {
    auto& screen = OverlayWith(FeatureService::Manifest{"EndOfGameOverlay", "Rivalries"});
    screen.GetGameObject().SetActive(true);
    Step(3);
    Engine::GameObject* card = screen.GetGameObject().Find("RivalryCard");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->GetComponent<DeleteIfNoFeature>(), nullptr);
    EXPECT_EQ(card->GetComponent<DeleteIfNoFeature>()->_featureName, "Rivalries");
    // Destruction is requested first and carried out later, so finding the card does not yet prove
    // that it stays.
    EXPECT_FALSE(card->IsDestroyRequested());
}

TEST_F(EndOfGameSceneBehaviours, TheOverlayAnnouncesItsCloseAndTheBlockerDrawsNothing) {
    auto& screen = OverlayWith(FeatureService::Manifest{"EndOfGameOverlay"});
    Engine::GameObject& overlay = screen.GetGameObject();
    std::vector<std::string> heard;
    auto sub = Duvevoze::Client::Services::DomainEvents::Subscribe<ObjectDisabledEvent>(
        [&](const ObjectDisabledEvent& e) { heard.push_back(e.Name); });
    overlay.SetActive(true);
    Step(2);
    overlay.SetActive(false);
    // No frame is stepped after SetActive(false): the event is raised within that call.
    EXPECT_EQ(heard, std::vector<std::string>{"EndOfGameOverlay"});
    overlay.SetActive(true);
    Step(1);
    overlay.SetActive(false);
    EXPECT_EQ(heard.size(), 2u) << "each time it goes";

    overlay.SetActive(true);
    Engine::GameObject* blocker = overlay.Find("InputBlocker");
    ASSERT_NE(blocker, nullptr);
    blocker->SetActive(true);  // as while the cards play
    Step(1);
    auto* image = blocker->GetComponent<Engine::UI::Image>();
    auto* skip = blocker->GetComponent<SkipRendering>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(image->RaycastTarget()) << "it still takes the touches";
    EXPECT_EQ(Engine::UI::GraphicMesh::Build(*image).CurrentVertCount(), 0u);
    // The same image builds vertices once the behaviour is off, which shows that the zero above
    // came from SkipRendering and not from an empty image.
    skip->SetEnabled(false);
    EXPECT_GT(Engine::UI::GraphicMesh::Build(*image).CurrentVertCount(), 0u) << "only the effect hides it";
}

}  // namespace
