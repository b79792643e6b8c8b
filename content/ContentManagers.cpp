/*
 * Makes the content components known to the engine's type registry and places the asset bundle
 * manager in the world.
 */
#include "content/ContentManagers.h"

#include "content/audio/AudioManager.h"
#include "content/audio/EventSoundPlayer.h"
#include "content/bundles/AssetBundleChildBinding.h"
#include "content/bundles/AssetBundleManager.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/features/FeatureGatedTemplates.h"
#include "content/scenes/LoadSource.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "core/startup/Bootstrap.h"
#include "engine/Reflection.h"
#include "engine/World.h"

namespace Zidavo::Client {

void AddAssetBundleManager(Engine::World& world) {
    // The holder is marked to outlive scene loads; on an ordinary object the manager would be
    // destroyed along with its scene.
    auto& holder = world.CreateObject("AssetBundleManager");
    world.DontDestroyOnLoad(holder);
    holder.AddComponent<AssetBundleManager>();
}

void RegisterContentManagerTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    // These four are registered under the singleton library's name, while the types after them
    // take Register's default.
    types.Register<TextureManager>(Bootstrap::SingletonLibrary);
    types.Register<DownloadableContentManager>(Bootstrap::SingletonLibrary);
    types.Register<CommodityAssetManager>(Bootstrap::SingletonLibrary);
    types.Register<TexturesDestructor>(Bootstrap::SingletonLibrary);
    types.Register<AssetBundleManager>();
    types.Register<AssetBundleChildBinding>();
    types.Register<AudioManager>();
    types.Register<EventSoundPlayer>();
    types.Register<LoadSource>();
    types.Register<InstantiateIfFeature>();
    types.Register<ZeroHeightUntilFeature>();
    types.Register<LoadDestination>();
}

void ResetContentManagersForTests() {
    // Both classes keep static state, which would otherwise carry over from one test to the next
    // within a process.
    DynamicImages::ResetForTests();
    LoadDestination::ResetForTests();
}

}  // namespace Zidavo::Client
