#include "content/bundles/AssetBundleChildBinding.h"

#include "content/bundles/AssetBundleManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {
void Release(const std::shared_ptr<BundleAsset>& asset) {
    if (asset && CommonServiceFactory::ServiceExists<IAssetBundleManager>())
        CommonServiceFactory::GetService<IAssetBundleManager>().ReleaseLoadedAsset(asset);
}
}  // namespace

void AssetBundleChildBinding::Describe(Engine::ClassBuilder<AssetBundleChildBinding>& c) {
    c.Namespace("Zidavo.Client").Field("_assetName", &AssetBundleChildBinding::_assetName);
}

void AssetBundleChildBinding::ReceiveValue(const Engine::Value& val) {
    const std::string bundleName = val.IsNull() ? std::string() : val.TryAs<std::string>().value_or(std::string());
    if (bundleName == _previousBundleName) return;
    _previousBundleName = bundleName;
    if (Engine::GameObject* shown = _instantiatedChild.Get()) shown->Destroy();
    _instantiatedChild.Reset();
    if (bundleName.empty()) {
        Release(_template);
        _template.reset();
        return;
    }
    if (!CommonServiceFactory::ServiceExists<IAssetBundleManager>()) return;
    CommonServiceFactory::GetService<IAssetBundleManager>().LoadAsset<TemplateAsset>(
        bundleName, _assetName,
        [self = Engine::Ref<AssetBundleChildBinding>(this), bundleName](std::shared_ptr<TemplateAsset> asset) {
            // Arriving after the binding went: no copy, and the hold goes back.
            // [dc:bundle-binding-single-hold]
            if (!self) return Release(asset);
            // Arriving for a name the property no longer holds: the copy would
            // show what the view model no longer says. [dc:bundle-binding-stale-template]
            if (self->_previousBundleName != bundleName) return Release(asset);
            self->OnTemplate(asset);
        });
}

void AssetBundleChildBinding::OnTemplate(const std::shared_ptr<TemplateAsset>& asset) {
    if (!asset) return;
    if (_template && _template != asset) Release(_template);
    else if (_template == asset) Release(asset);  // already held once: keep a single hold
    _template = asset;
    // One copy at a time, also when the same name was asked for twice.
    if (Engine::GameObject* shown = _instantiatedChild.Get()) shown->Destroy();
    _instantiatedChild.Reset();
    Engine::GameObject* copy = asset->Instantiate(GetWorld(), &GetGameObject());
    if (!copy) return;
    copy->GetTransform().SetLocalPosition(Engine::Vec2(0, 0));
    copy->GetTransform().SetLocalScale(Engine::Vec2(1, 1));
    _instantiatedChild = copy;
}

void AssetBundleChildBinding::OnTeardown() {
    PropertyBinding::OnTeardown();
    Release(_template);
    _template.reset();
}

}  // namespace Zidavo::Client
