#pragma once
// The developer test scene of the reference-counted LRU cache (outside
// release builds, the terminal's ":cachetest"): the sequences it checks on a
// cache of maximum size 100, each reported as what the cache should do and
// whether it did; and the texture manager's memory cache, whose destructions
// it watches as two scene pictures are given back by name.
//
//   for (const CacheTestStep& step : RunRefCountedCacheTestScene()) print(step.Passed, step.Text);
//   for (const CacheTestStep& step : RunTextureCacheTestScene(textures)) print(step.Passed, step.Text);
#include <string>
#include <vector>

namespace Zidavo::Client {

struct CacheTestStep {
    std::string Text;  // what was checked, and what the cache held or evicted
    bool Passed = false;
};

std::vector<CacheTestStep> RunRefCountedCacheTestScene();

class TextureManager;
std::vector<CacheTestStep> RunTextureCacheTestScene(TextureManager& textures);

}  // namespace Zidavo::Client
