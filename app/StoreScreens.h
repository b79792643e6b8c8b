#pragma once
// The store screens of the assembled client, until the real ones land: one
// lazily loaded scene ("StoreScreens") holding a stand-in under each class
// name the store's openers ask the scene loader for. A stand-in keeps what
// it was last asked to show and names it on the console.
#include <string>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "store/catalogue/StorefrontScreens.h"

namespace Engine {
class World;
}

namespace Zidavo::Client {

class SceneLoader;

inline constexpr const char* StoreScreensSceneName = "StoreScreens";

class StoreScreenStandIn : public Engine::Component, public IStorefrontViewModel, public IInsufficientInventoryViewModel {
    ENGINE_CLASS(StoreScreenStandIn, Engine::Component)
public:
    void Show(const std::string& storefront) override;
    void Show(const std::string& storefront, const InsufficientInventoryMessage& message) override;
    void Show(int quantityLacking) override;
    void Show(int quantityLacking, const std::string& commodityKeyLacking, const std::string& actionText,
              const std::string& context) override;
    // "<class>: <what it shows>", empty until shown.
    const std::string& LastShown() const { return _lastShown; }

protected:
    void OnCreated() override;

private:
    void Shown(const std::string& what);
    std::string _lastShown;
};

void RegisterStoreScenes(Engine::World& world);
void ListStoreScenes(SceneLoader& loader);
bool AreStoreScreensListed();

}  // namespace Zidavo::Client
