/*
 * Loads assets out of bundles and shares each open bundle among its holders. A request becomes a
 * Load routine that waits its turn, looks in the cache, and otherwise finds the bundle's file,
 * opens it and records all its assets. Three maps must change together: key to asset and bundle,
 * asset pointer back to key, and bundle to number of holds. Holds are counted per bundle, not per
 * asset, so releasing one asset closes the bundle only when no other asset of it is held.
 */
#include "content/bundles/AssetBundleManager.h"

#include <algorithm>

#include "content/dlc/DownloadableContentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "engine/World.h"
#include "ui/framework/app/KivoApplication.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

namespace {

// The downloadable content manager of the registry, looked up again when it
// no longer exists.
class RegistryContent : public IAssetBundleContent {
public:
    // A missing content manager reads as "not ready", so loads keep waiting until one is
    // registered and has its content.
    bool IsContentReady() override { return Manager() && _manager->IsContentReady(); }
    bool HasItem(const std::string& bundleName) override {
        return Manager() && _manager->GetContentManifestItem(bundleName) != nullptr;
    }
    void GetBundleFile(const std::string& bundleName, std::function<void(std::optional<std::string>)> done) override {
        auto item = Manager() ? _manager->GetContentManifestItem(bundleName) : nullptr;
        if (!item) return done(std::nullopt);
        _manager->GetContentFilename(item, AssetBundleManager::BundleFileName, std::move(done));
    }

private:
    // Refreshes the reference, so it has to run before each use of `_manager`; the callers above
    // test its result first and never touch a missing manager.
    bool Manager() {
        if (!_manager && CommonServiceFactory::ServiceExists<DownloadableContentManager>())
            _manager = Engine::Ref<DownloadableContentManager>(&CommonServiceFactory::GetService<DownloadableContentManager>());
        return static_cast<bool>(_manager);
    }
    Engine::Ref<DownloadableContentManager> _manager;
};

Engine::Console& Console() { return Engine::World::Current()->GetConsole(); }
void LogError(const std::string& text) { Console().LogError(text); }

}  // namespace

void AssetBundleManager::Describe(Engine::ClassBuilder<AssetBundleManager>& c) { c.Namespace("Zidavo.Client"); }

void AssetBundleManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<IAssetBundleManager>(*this);
}

void AssetBundleManager::OnTeardown() {
    CommonServiceFactory::Unregister<IAssetBundleManager>(*this);
    Component::OnTeardown();
}

// `Content` is looked at on every call, so a source set later takes over from the registry one.
IAssetBundleContent* AssetBundleManager::ContentSource() {
    if (Content) return Content.get();
    if (!_dlcManager) _dlcManager = std::make_shared<RegistryContent>();
    return _dlcManager.get();
}

// Walks from asset to key to bundle to count. Since the count belongs to the bundle, two assets of
// one bundle held once each both report 2.
int AssetBundleManager::HoldCount(const Asset& asset) const {
    auto key = asset ? _loadedKeys.find(asset.get()) : _loadedKeys.end();
    if (key == _loadedKeys.end()) return 0;
    auto entry = _loadedAssets.find(key->second);
    if (entry == _loadedAssets.end()) return 0;
    auto count = _referenceCounts.find(entry->second.Bundle);
    return count == _referenceCounts.end() ? 0 : count->second;
}

// The routine can outlive this call, so the type name, a mere view, is copied into a string of its
// own.
void AssetBundleManager::LoadAssetOfType(const std::string& bundleName, const std::string& assetName,
                                         std::string_view typeName, Handler handler) {
    KivoGUI::KivoApplication::StartApplicationRoutine(
        Load(Engine::Ref<AssetBundleManager>(this), bundleName, assetName, std::string(typeName), std::move(handler)));
}

// Static, with a reference to the manager instead of `this`, because the manager may go away
// during any wait. `self` is therefore tested again after each co_await, and every way out calls
// the handler, with nothing when the manager is gone.
Engine::Routine AssetBundleManager::Load(Engine::Ref<AssetBundleManager> self, std::string bundleName, std::string assetName,
                                         std::string typeName, Handler handler) {
    // One load at a time; every load waits for the content manifest.
    auto idle = Engine::WaitWhile([self] { return self && self->_isLoading; });
    co_await idle;
    if (!self) co_return handler(nullptr);
    self->_isLoading = true;
    // Clears the flag on every exit, also when the routine is destroyed while waiting. The handler
    // runs before this destructor, so a load requested from inside a handler waits until the
    // current one has ended.
    struct ClearLoading {
        Engine::Ref<AssetBundleManager> manager;
        ~ClearLoading() {
            if (manager) manager->_isLoading = false;
        }
    } clear{self};
    auto ready = Engine::WaitUntil([self] { return !self || self->ContentSource()->IsContentReady(); });
    co_await ready;
    if (!self) co_return handler(nullptr);

    const std::string key = GetKey(bundleName, assetName);
    // A cached asset needs no file access, only one more hold on its bundle. A type mismatch adds
    // no hold, as the caller receives nothing to release.
    if (auto known = self->_loadedAssets.find(key); known != self->_loadedAssets.end()) {
        if (known->second.Object->TypeName() == typeName) {
            self->AddRef(known->second.Bundle);
            co_return handler(known->second.Object);
        }
        LogError("Asset Bundles: Attempt to load an asset as type " + typeName + " but it has already been loaded as a " +
                 std::string(known->second.Object->TypeName()) + "!");
        co_return handler(nullptr);
    }

    const bool hasItem = self->ContentSource()->HasItem(bundleName);
    const bool streaming = self->LoadFromStreamingAssets ? self->LoadFromStreamingAssets()
                                                          : Bootstrap::LoadAssetBundlesFromStreamingAssets();
    // With neither a content item nor the streaming setting there is no place to look, and the
    // caller gets nothing without an error being logged.
    if (!hasItem && !streaming) co_return handler(nullptr);
    std::string path;
    if (hasItem) {
        // The two optionals tell "no answer yet" (outer empty) from "answered, but no file" (inner
        // empty). The shared pointer lets an answer arrive after this routine has gone.
        auto answer = std::make_shared<std::optional<std::optional<std::string>>>();
        self->ContentSource()->GetBundleFile(bundleName, [answer](std::optional<std::string> file) { *answer = std::move(file); });
        auto answered = Engine::WaitUntil([answer, self] { return !self || answer->has_value(); });
        co_await answered;
        if (!self) co_return handler(nullptr);
        if (!**answer) {
            LogError("Failed to load asset bundle from file ");
            co_return handler(nullptr);
        }
        path = ***answer;
    }
    if (streaming) {
        // Dashes stand for folders: "maze-blue" is read from "maze/blue" below the streaming
        // folder. The replacement comes before the checks so that they judge the path really used.
        std::string relative = bundleName;
        std::replace(relative.begin(), relative.end(), '-', '/');
        const auto& folder = Engine::World::Current()->GetApplication().StreamingAssetsPath();
        // The name comes from the server: it reads a file of the packed folder
        // or none. [dc:bundle-streaming-confined]
        if (!folder.empty() &&
            (!ContentPackage::IsSafeEntryName(relative) || !ContentPackage::IsInside(folder, folder / relative))) {
            LogError("Asset Bundles: refusing the bundle name " + bundleName + ": it leaves the streaming assets folder");
            co_return handler(nullptr);
        }
        // No packed folder (a client without one): nothing to read.
        path = folder.empty() ? std::string() : folder.string() + "/" + relative;
    }

    std::shared_ptr<AssetBundle> bundle = path.empty() ? nullptr : AssetBundle::Open(path);
    if (!bundle) {
        LogError("Failed to load asset bundle from file " + path);
        co_return handler(nullptr);
    }
    Console().Log("Asset Bundles: Loading all assets from " + path + " for bundleName " +
                                              bundleName + " assetName + " + assetName);
    // All assets of the bundle are recorded, not just the one asked for, so a later request for a
    // sibling is served from the cache.
    bool found = false;
    Asset result;
    for (const Asset& asset : bundle->Assets()) {
        const std::string assetKey = GetKey(bundleName, asset->Name());
        auto older = self->_loadedAssets.find(assetKey);
        // The same key from this same bundle means two entries share a name, such as "a/x.png" and
        // "b/x.txt". The later one wins, and the earlier pointer must leave `_loadedKeys` or it
        // would still lead to an entry that is no longer its own.
        if (older != self->_loadedAssets.end() && older->second.Bundle == bundle) {
            self->_loadedKeys.erase(older->second.Object.get());
            older->second.Object = asset;
            self->_loadedKeys[asset.get()] = assetKey;
        } else if (older == self->_loadedAssets.end()) {
            self->_loadedAssets.emplace(assetKey, LoadedAsset{asset, bundle});
            self->_loadedKeys[asset.get()] = assetKey;
        }
        // else: the entry of a bundle still open elsewhere stays (replacing it
        // would strand that bundle's holds when this copy is closed).
        // [dc:bundle-entry-kept]
        if (asset->Name() == assetName) {
            // No break here: with duplicate names the last one decides the result, in step with
            // the map entry above.
            found = true;
            result = asset->TypeName() == typeName ? asset : nullptr;
        }
    }
    if (!found) {
        LogError("Asset Bundles: Failed to find an asset named " + assetName + " within the requested asset bundle");
        // No hold has been added yet, so nobody would ever release this bundle; it has to be
        // closed here.
        self->Close(bundle);
        co_return handler(nullptr);
    }
    if (!result) {
        LogError("Asset Bundles: Loaded asset named '" + assetName +
                 "' is not of the type requested. Asset names in bundles must be unique to those being requested and "
                 "must be of the same type.");
        self->Close(bundle);
        co_return handler(nullptr);
    }
    // The hold is counted before the handler runs, so the handler may release the asset straight
    // away.
    self->AddRef(bundle);
    handler(result);
}

// The pointer key is erased first because it is read from the entry erased next. Unloading comes
// last, when the maps no longer lead to any of the bundle's assets.
void AssetBundleManager::Close(const std::shared_ptr<AssetBundle>& bundle) {
    for (auto it = _loadedAssets.begin(); it != _loadedAssets.end();) {
        if (it->second.Bundle == bundle) {
            _loadedKeys.erase(it->second.Object.get());
            it = _loadedAssets.erase(it);
        } else {
            ++it;
        }
    }
    _referenceCounts.erase(bundle);
    bundle->Unload();
}

void AssetBundleManager::ReleaseLoadedAsset(const Asset& asset) { RemoveRef(asset); }

void AssetBundleManager::RemoveRef(const Asset& asset) {
    // Once a bundle has closed, its assets are destroyed, so a late release of one ends here and
    // cannot disturb other counts.
    if (!asset || asset->IsDestroyed()) return;
    auto key = _loadedKeys.find(asset.get());
    if (key == _loadedKeys.end()) return;
    auto entry = _loadedAssets.find(key->second);
    if (entry == _loadedAssets.end()) return;
    // This copy keeps the bundle alive while Close erases the map entries that own it; a reference
    // into the entry would dangle.
    std::shared_ptr<AssetBundle> bundle = entry->second.Bundle;
    auto count = _referenceCounts.find(bundle);
    // A count of 3 drops to 2 and the bundle stays open; a count of 1 falls through to closing.
    if (count != _referenceCounts.end() && count->second > 1) {
        --count->second;
        return;
    }
    // The last hold: the bundle and everything loaded from it go.
    if (_onDestroying) _onDestroying(asset);
    Close(bundle);
}

}  // namespace Zidavo::Client
