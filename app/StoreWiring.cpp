#include "app/StoreWiring.h"

#include <memory>

#include "app/ContentCommodityPictures.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "store/economy/GameplayInventory.h"
#include "store/economy/InventoryManager.h"

namespace Zidavo::Client {

void RegisterStoreWakeUpSteps() {
    RegisterStoreTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        Duvevoze::Common::CommonServiceFactory::Register<IGameplayInventory>(std::make_shared<GameplayInventory>());
        Duvevoze::Common::CommonServiceFactory::Register<ICommodityPictures>(std::make_shared<ContentCommodityPictures>());
    });
}

void ResetStoreForTests() {
    Duvevoze::Common::CommonServiceFactory::Unregister<IGameplayInventory>();
    Duvevoze::Common::CommonServiceFactory::Unregister<ICommodityPictures>();
}

}  // namespace Zidavo::Client
