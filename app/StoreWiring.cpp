#include "app/StoreWiring.h"

#include <memory>

#include "app/ContentCommodityPictures.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/WakeUpSteps.h"
#include "gameplay/ports/IGameplayInventory.h"
#include "store/economy/GameplayInventory.h"
#include "store/economy/InventoryManager.h"
#include "platform/store/LoopbackPlatformStore.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/purchase/InAppPurchaseManager.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "engine/Application.h"

namespace Zidavo::Client {

void RegisterStoreWakeUpSteps() {
    RegisterStoreTypes();
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap&) {
        Duvevoze::Common::CommonServiceFactory::Register<IGameplayInventory>(std::make_shared<GameplayInventory>());
        Duvevoze::Common::CommonServiceFactory::Register<ICommodityPictures>(std::make_shared<ContentCommodityPictures>());
    });
    WakeUpProviders::Provide(WakeUpStep::Singletons, [](Bootstrap& b) { InstallPurchasing(b); });
}

void InstallPurchasing(Bootstrap& b) {
    // This machine has no platform store: the loopback stand-in, its ledger
    // of unconfirmed purchases beside the client's other files.
    const auto folder = b.GetWorld().GetApplication().PersistentDataPath();
    Duvevoze::Common::CommonServiceFactory::Register<IPlatformStore>(std::make_shared<LoopbackPlatformStore>(
        folder / "LoopbackStoreLedger.json", std::map<std::string, int32_t>{{"dice.bonusrolls.50", 499},
                                                                             {"dice.bonusrolls.120", 999},
                                                                             {"dice.diamonds.10", 199}}));
    InAppPurchaseManager::SetStoreLayout([] {
        return Duvevoze::Common::CommonServiceFactory::ServiceExists<StorefrontsManager>()
                   ? Duvevoze::Common::CommonServiceFactory::GetService<StorefrontsManager>().StorefrontDisplayVariableValue()
                   : std::string();
    });
}

void ResetStoreForTests() {
    Duvevoze::Common::CommonServiceFactory::Unregister<IGameplayInventory>();
    Duvevoze::Common::CommonServiceFactory::Unregister<ICommodityPictures>();
    Duvevoze::Common::CommonServiceFactory::Unregister<IPlatformStore>();
    InAppPurchaseManager::SetStoreLayout(nullptr);
}

}  // namespace Zidavo::Client
