// The assembled client's asset bundle manager: the start-up's singletons step
// creates one, registered as IAssetBundleManager; a load asked before the
// content manifest waits for it rather than failing.
#include <gtest/gtest.h>

#include "content/bundles/AssetBundleManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "tests/app/WokenClient.h"

namespace {

using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::IAssetBundleManager;
using Zidavo::Client::TemplateAsset;

class AssetBundleWiring : public DiceTests::WokenClient {};

TEST_F(AssetBundleWiring, TheStartUpRegistersOneManagerAndEarlyLoadsWaitForTheManifest) {
    ASSERT_TRUE(CommonServiceFactory::ServiceExists<IAssetBundleManager>());
    auto* manager = dynamic_cast<Zidavo::Client::AssetBundleManager*>(&CommonServiceFactory::GetService<IAssetBundleManager>());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(World().FindObjectsOfType<Zidavo::Client::AssetBundleManager>().size(), 1u);
    int calls = 0;
    manager->LoadAsset<TemplateAsset>("maze", "MazeAssetsManager", [&](std::shared_ptr<TemplateAsset>) { ++calls; });
    for (int i = 0; i < 20; ++i) World().Step(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);  // the offline client has no manifest yet
    EXPECT_EQ(manager->OpenBundleCount(), 0u);
}

}  // namespace
