#include "content/ContentManagers.h"

#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"

namespace Zidavo::Client {

void RegisterContentManagerTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<TextureManager>(Bootstrap::SingletonLibrary);
    types.Register<DownloadableContentManager>(Bootstrap::SingletonLibrary);
    types.Register<CommodityAssetManager>(Bootstrap::SingletonLibrary);
    types.Register<TexturesDestructor>(Bootstrap::SingletonLibrary);
}

void ResetContentManagersForTests() { DynamicImages::ResetForTests(); }

}  // namespace Zidavo::Client
