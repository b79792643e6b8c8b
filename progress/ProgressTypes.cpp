/*
 * Adds the three progress managers to the engine's type registry under Bootstrap's singleton
 * library; a type must be entered there before it can be created by name.
 */
#include "progress/ProgressTypes.h"

#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"
#include "progress/awards/AwardsManager.h"
#include "progress/menu/AwardsPageViewManager.h"
#include "progress/stats/StatsManager.h"

namespace Zidavo::Client {

void RegisterProgressTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<AwardsManager>(Bootstrap::SingletonLibrary);
    types.Register<StatsManager>(Bootstrap::SingletonLibrary);
    types.Register<AwardsPageViewManager>(Bootstrap::SingletonLibrary);
}

}  // namespace Zidavo::Client
