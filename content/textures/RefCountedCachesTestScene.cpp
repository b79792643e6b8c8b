#include "content/textures/RefCountedCachesTestScene.h"

#include <initializer_list>
#include <utility>

#include "content/textures/RefCountedCaches.h"
#include "content/textures/TextureManager.h"
#include "engine/Subscription.h"

namespace Zidavo::Client {

namespace {

using SceneCache = RefCountedLRUCache<std::string, std::string>;

// The keys as a list: "K1, K2".
std::string CacheSceneKeys(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : ", ") + key;
    return text.empty() ? "none" : text;
}

// The keys of `expected` the cache holds, in that order; the check passes
// when it holds those and no others.
CacheTestStep CacheSceneHolds(const SceneCache& cache, std::initializer_list<const char*> expected, std::string what) {
    std::vector<std::string> held;
    for (const char* key : expected)
        if (cache.Contains(key)) held.emplace_back(key);
    const bool passed = held.size() == expected.size() && cache.Count() == static_cast<int32_t>(expected.size());
    return {std::move(what) + ": holds " + CacheSceneKeys(held) + " (" + std::to_string(cache.Count()) + " keys)", passed};
}

CacheTestStep CacheSceneEvicted(const std::vector<std::string>& evicted, const std::vector<std::string>& expected,
                                std::string what) {
    return {std::move(what) + ": evicted " + CacheSceneKeys(evicted), evicted == expected};
}

}  // namespace

std::vector<CacheTestStep> RunRefCountedCacheTestScene() {
    std::vector<CacheTestStep> steps;
    SceneCache cache(100);
    std::vector<std::string> evicted;
    cache.OnEvict = [&evicted](const std::string& value) { evicted.push_back(value); };

    // Three values read once each and released stay until a fourth needs the room.
    for (const auto& [key, size] : std::initializer_list<std::pair<const char*, int32_t>>{{"K10", 10}, {"K20", 20}, {"K30", 30}})
        cache.Set(key, key, size);
    for (const char* key : {"K10", "K20", "K30"}) cache.Get(key);
    steps.push_back(CacheSceneHolds(cache, {"K10", "K20", "K30"}, "K10, K20, K30 set and read"));
    for (const char* key : {"K10", "K20", "K30"}) cache.Release(key);
    steps.push_back(CacheSceneHolds(cache, {"K10", "K20", "K30"}, "all three released"));
    cache.Set("K60", "K60", 60);
    steps.push_back(CacheSceneEvicted(evicted, {"K10", "K20"}, "K60 of size 60 set (total 120)"));
    steps.push_back(CacheSceneHolds(cache, {"K30", "K60"}, "then"));

    // Just over the maximum: the least recently used free value goes alone.
    cache.Clear();
    evicted.clear();
    for (const char* key : {"K1", "K2", "K3"}) cache.Set(key, key, 33);
    for (const char* key : {"K1", "K2", "K3"}) cache.Release(key);
    cache.Set("K4", "K4", 2);
    steps.push_back(CacheSceneEvicted(evicted, {"K1"}, "after Clear, K1-K3 of size 33 released, K4 of size 2 set"));
    steps.push_back(CacheSceneHolds(cache, {"K2", "K3", "K4"}, "then"));

    // A read makes a value the most recently used: the next one goes instead.
    cache.Clear();
    evicted.clear();
    for (const char* key : {"K1", "K2", "K3"}) cache.Set(key, key, 33);
    for (const char* key : {"K1", "K2", "K3"}) cache.Release(key);
    cache.Get("K1");
    cache.Set("K4", "K4", 2);
    steps.push_back(CacheSceneEvicted(evicted, {"K2"}, "after Clear, the same released and K1 read, K4 set"));
    steps.push_back(CacheSceneHolds(cache, {"K1", "K3", "K4"}, "then"));
    return steps;
}

// Two pictures made under scene names (no image in their bytes: the cache
// counts holders whatever the picture), the first held twice; given back by
// name, together and then alone, each is destroyed with its last hold.
std::vector<CacheTestStep> RunTextureCacheTestScene(TextureManager& textures) {
    static constexpr const char* First = "CacheTest.First";
    static constexpr const char* Second = "CacheTest.Second";
    std::vector<CacheTestStep> steps;
    std::vector<std::string> destroyed;
    const Engine::Subscription watch = textures.TextureCache().OnDestroyingObject().Connect(
        [&destroyed](const std::string& name, const auto&) { destroyed.push_back(name); });
    for (const char* name : {First, First, Second}) textures.GetTextureAsync(std::vector<uint8_t>{}, name, nullptr);
    textures.ReleaseTextures({First, Second});
    steps.push_back({"two pictures given back together, the first held twice: destroyed " + CacheSceneKeys(destroyed),
                     destroyed == std::vector<std::string>{Second}});
    textures.ReleaseTexture(std::optional<std::string>(First));
    steps.push_back({"then the first given back by name: destroyed " + CacheSceneKeys(destroyed),
                     destroyed == std::vector<std::string>{Second, First}});
    textures.ReleaseTexture(std::optional<std::string>(First));
    steps.push_back({"then once more: nothing held, nothing destroyed (" + std::to_string(destroyed.size()) + " in all)",
                     destroyed.size() == 2});
    return steps;
}

}  // namespace Zidavo::Client
