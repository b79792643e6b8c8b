#include "app/EndOfGameWiring.h"

#include <memory>

#include "app/EndOfGameRivalryCard.h"
#include "core/registry/ApplicationRoutines.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/WakeUpSteps.h"
#include "engine/World.h"
#include "events/maze/MazeManager.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/EndOfGameCardFacts.h"
#include "progress/awards/AwardsManager.h"
#include "gameplay/endofgame/EndOfGameScene.h"
#include "gameplay/endofgame/EndOfGameViewModel.h"
#include "gameplay/endofgame/RewardCardData.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// Loads the overlay's scene the first frame a manager exists: at start-up
// when the feature is on then, or after the features update that turns it on.
void LoadOverlayOnceTheManagerExists()
{
    Duvevoze::Common::ApplicationRoutines::Start([]() {
        if (!CommonServiceFactory::ServiceExists<EndGameManager>()) return false;
        Engine::World* world = Engine::World::Current();
        if (world && world->HasScene(EndOfGameSceneName) && !world->FindScene(EndOfGameSceneName))
            world->LoadScene(EndOfGameSceneName, Engine::LoadSceneMode::Additive);
        return true;
    });
}

// The maze card's currency and the strip's awards, read from their managers when asked.
class EndOfGameCardFacts final : public IEndOfGameCardFacts {
public:
    std::optional<std::string> MazeCurrencyName() const override {
        const auto* maze = FindService<MazeManager>();
        const auto& event = maze ? maze->MazeEventDto() : nullptr;
        if (!event) return std::nullopt;
        return event->CurrencyName.value_or("");
    }
    std::optional<int> AwardsReadyForCompletion() const override {
        const auto* awards = FindService<AwardsManager>();
        return awards ? std::optional<int>(awards->CountReadyForCompletion()) : std::nullopt;
    }
};

}  // namespace

void RegisterEndOfGameWakeUpSteps()
{
    RegisterEndOfGameTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<EndOfGameRewardFactory>())
            CommonServiceFactory::Register<EndOfGameRewardFactory>(std::make_shared<EndOfGameRewardFactory>());
        if (!CommonServiceFactory::ServiceExists<IEndOfGameCardFacts>())
            CommonServiceFactory::Register<IEndOfGameCardFacts>(std::make_shared<EndOfGameCardFacts>());
        LoadOverlayOnceTheManagerExists();
        // The toasts hold back while the overlay is shown.
        KivoGUI::Views::EndOfGameProbe() = []() -> KivoGUI::ViewModel* { return FindService<EndOfGameViewModel>(); };
    });
}

// The overlay's scene with its rivalry card.
void RegisterEndOfGameScenes(Engine::World& world) { RegisterEndOfGameSceneWithRivalryCard(world); }

}  // namespace Zidavo::Client
