#pragma once
// AssetBundleManager: opens an asset bundle (a downloadable-content item named
// like the bundle, whose package holds the file "AssetBundle") when one of its
// assets is asked for, counts the holders of each open bundle and closes it,
// with every asset loaded from it, when the last holder lets go.
//
//   auto& bundles = CommonServiceFactory::GetService<IAssetBundleManager>();
//   bundles.LoadAsset<TemplateAsset>("maze", "MazeAssetsManager", [](std::shared_ptr<TemplateAsset> t) { ... });
//   bundles.ReleaseLoadedAsset(t);       // once per asset received
//
// Loads run one at a time, after the content manifest has arrived, on the
// application host (they complete when the caller goes away). The handler is
// called exactly once, with the asset or with nothing. Assets are keyed by
// the full text "bundle:asset", so two names never share an entry.
// [dc:bundle-full-key]
// A registered singleton; registers itself as IAssetBundleManager.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "content/bundles/AssetBundle.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zidavo::Client {

// What the manager needs of the downloadable content (the content manager in
// the client; a fake in tests).
class IAssetBundleContent {
public:
    virtual ~IAssetBundleContent() = default;
    virtual bool IsContentReady() = 0;
    virtual bool HasItem(const std::string& bundleName) = 0;
    // Deploys the item, then answers once with the path of its "AssetBundle" file, or none.
    virtual void GetBundleFile(const std::string& bundleName, std::function<void(std::optional<std::string>)> done) = 0;
};

class IAssetBundleManager {
public:
    using Asset = std::shared_ptr<BundleAsset>;
    virtual ~IAssetBundleManager() = default;

    template <class T>
    void LoadAsset(const std::string& bundleName, const std::string& assetName, std::function<void(std::shared_ptr<T>)> handler) {
        LoadAssetOfType(bundleName, assetName, T::StaticTypeName,
                        [handler = std::move(handler)](const Asset& asset) { handler(std::dynamic_pointer_cast<T>(asset)); });
    }
    virtual void ReleaseLoadedAsset(const Asset& asset) = 0;
    virtual std::function<void(const Asset&)>& OnDestroying() = 0;

protected:
    // `handler` gets an asset whose TypeName() is `typeName`, or nothing.
    virtual void LoadAssetOfType(const std::string& bundleName, const std::string& assetName, std::string_view typeName,
                                 std::function<void(const Asset&)> handler) = 0;
};

class AssetBundleManager : public Engine::Component, public IAssetBundleManager {
    ENGINE_CLASS(AssetBundleManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<AssetBundleManager>& c);
    static constexpr const char* BundleFileName = "AssetBundle";

    void ReleaseLoadedAsset(const Asset& asset) override;
    std::function<void(const Asset&)>& OnDestroying() override { return _onDestroying; }

    // Unset: the downloadable content manager of the registry.
    std::shared_ptr<IAssetBundleContent> Content;
    // The start-up's streaming-assets setting; tests set their own.
    std::function<bool()> LoadFromStreamingAssets;

    // The holds on the bundle an asset came from (0 when not loaded).
    int HoldCount(const Asset& asset) const;
    std::size_t OpenBundleCount() const { return _referenceCounts.size(); }
    std::size_t LoadedAssetCount() const { return _loadedAssets.size(); }

protected:
    void OnCreated() override;
    void OnTeardown() override;
    void LoadAssetOfType(const std::string& bundleName, const std::string& assetName, std::string_view typeName,
                         std::function<void(const Asset&)> handler) override;

private:
    struct LoadedAsset {
        Asset Object;
        std::shared_ptr<AssetBundle> Bundle;
    };
    using Handler = std::function<void(const Asset&)>;
    static Engine::Routine Load(Engine::Ref<AssetBundleManager> self, std::string bundleName, std::string assetName,
                                std::string typeName, Handler handler);
    IAssetBundleContent* ContentSource();
    void AddRef(const std::shared_ptr<AssetBundle>& bundle) { ++_referenceCounts[bundle]; }
    // One hold fewer on the asset's bundle; the last one closes it.
    void RemoveRef(const Asset& asset);
    void Close(const std::shared_ptr<AssetBundle>& bundle);
    static std::string GetKey(const std::string& bundleName, const std::string& assetName) {
        return bundleName + ":" + assetName;
    }

    std::shared_ptr<IAssetBundleContent> _dlcManager;
    std::unordered_map<std::string, LoadedAsset> _loadedAssets;
    std::map<const BundleAsset*, std::string> _loadedKeys;
    std::map<std::shared_ptr<AssetBundle>, int> _referenceCounts;
    bool _isLoading = false;
    std::function<void(const Asset&)> _onDestroying;
};

}  // namespace Zidavo::Client
