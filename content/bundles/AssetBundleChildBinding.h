#pragma once
// AssetBundleChildBinding: shows, under its object, a copy of the template
// `_assetName` from the asset bundle named by the bound property. A new name
// replaces the copy once its template has arrived; an empty name removes the
// copy and gives the template back.
#include <memory>
#include <string>

#include "content/bundles/AssetBundle.h"
#include "engine/GameObject.h"
#include "ui/framework/bindings/PropertyBinding.h"

namespace Zidavo::Client {

class AssetBundleChildBinding : public KivoGUI::PropertyBinding {
    ENGINE_CLASS(AssetBundleChildBinding, KivoGUI::PropertyBinding)
public:
    static void Describe(Engine::ClassBuilder<AssetBundleChildBinding>& c);
    std::string _assetName;

    Engine::GameObject* InstantiatedChild() const { return _instantiatedChild.Get(); }
    const std::shared_ptr<TemplateAsset>& HeldTemplate() const { return _template; }

protected:
    void ReceiveValue(const Engine::Value& val) override;
    void OnTeardown() override;

private:
    void OnTemplate(const std::shared_ptr<TemplateAsset>& asset);

    std::string _previousBundleName;
    std::shared_ptr<TemplateAsset> _template;
    Engine::Ref<Engine::GameObject> _instantiatedChild;
};

}  // namespace Zidavo::Client
