#include "app/EndOfGameWiring.h"

#include <memory>

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/endofgame/RewardCardData.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

void RegisterEndOfGameWakeUpSteps()
{
    RegisterEndOfGameTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        if (!CommonServiceFactory::ServiceExists<EndOfGameRewardFactory>())
            CommonServiceFactory::Register<EndOfGameRewardFactory>(std::make_shared<EndOfGameRewardFactory>());
    });
}

}  // namespace Zidavo::Client
