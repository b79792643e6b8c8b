// The two holder-counting caches: the object cache's last release destroys
// once, and the LRU cache's eviction walks from the oldest, skipping held items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/textures/RefCountedCaches.h"
#include "content/textures/RefCountedCachesTestScene.h"
#include "engine/ui/controls/Assets.h"
#include "tests/content/ContentFixture.h"

namespace ContentTests {
namespace {

using Engine::UI::Texture2D;
using Zidavo::Client::RefCountedLRUCache;
using Zidavo::Client::RefCountedObjectCache;

class ObjectCacheTest : public ContentTest {};

TEST_F(ObjectCacheTest, TenHoldersNineReleasesKeepTheTenthDestroysOnce) {
    RefCountedObjectCache<Texture2D> cache;
    std::vector<std::string> destroyed;
    auto sub = cache.OnDestroyingObject().Connect([&](const std::string& name, const std::shared_ptr<Texture2D>& t) {
        EXPECT_FALSE(t->IsDestroyed()) << "raised before the object goes";
        destroyed.push_back(name);
    });
    auto texture = Texture2D::Create(4, 4, "a");
    cache.Set("a", texture);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(cache.Get("a"), texture);
    EXPECT_EQ(cache.RefCount("a"), 10);
    for (int i = 0; i < 9; ++i) cache.Release("a");
    EXPECT_FALSE(texture->IsDestroyed());
    EXPECT_TRUE(destroyed.empty());
    cache.Release("a");
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_EQ(destroyed, std::vector<std::string>{"a"});
    EXPECT_EQ(cache.Get("a"), nullptr);
    EXPECT_EQ(Warnings("Ignoring attempt to release resource named a that wasn't cached"), 0u);
    cache.Release("a");
    EXPECT_EQ(Warnings("Ignoring attempt to release resource named a that wasn't cached"), 1u);
    EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(ObjectCacheTest, SetOfAPresentNameKeepsTheFirstObject) {
    RefCountedObjectCache<Texture2D> cache;
    auto first = Texture2D::Create(1, 1);
    auto second = Texture2D::Create(2, 2);
    cache.Set("k", first);
    cache.Set("k", second);
    EXPECT_EQ(cache.RefCount("k"), 2);
    EXPECT_EQ(cache.Get("k"), first);
    EXPECT_EQ(cache.Get("missing"), nullptr);
    EXPECT_FALSE(cache.Contains("missing")) << "a miss makes no entry";
    // After the last release a Set starts a fresh entry.
    for (int i = 0; i < 3; ++i) cache.Release("k");
    cache.Set("k", second);
    EXPECT_EQ(cache.Get("k"), second);
}

using Lru = RefCountedLRUCache<std::string, int>;

TEST(LruCacheTest, TheSequencesOfTheDeveloperScene) {
    Lru cache(100);
    std::vector<int> evicted;
    cache.OnEvict = [&](const int& v) { evicted.push_back(v); };
    cache.Set("K10", 10, 10);
    cache.Set("K20", 20, 20);
    cache.Set("K30", 30, 30);
    for (const char* k : {"K10", "K20", "K30"}) cache.Get(k);
    EXPECT_EQ(cache.Count(), 3);
    for (const char* k : {"K10", "K20", "K30"}) cache.Release(k);
    EXPECT_EQ(cache.Count(), 3) << "a release alone evicts nothing";
    cache.Set("K60", 60, 60);  // 120: K10 then K20 go (90) and the walk stops
    EXPECT_EQ(evicted, (std::vector<int>{10, 20}));
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_TRUE(cache.Contains("K30"));
    EXPECT_TRUE(cache.Contains("K60"));

    struct Row {
        bool touchK1;
        std::vector<std::string> left;
    } rows[] = {{false, {"K2", "K3", "K4"}}, {true, {"K1", "K3", "K4"}}};
    for (const auto& row : rows) {
        cache.Clear();
        EXPECT_EQ(cache.UsedSize(), 0);
        for (const char* k : {"K1", "K2", "K3"}) cache.Set(k, 33, 33);
        for (const char* k : {"K1", "K2", "K3"}) cache.Release(k);
        if (row.touchK1) cache.Get("K1");
        cache.Set("K4", 2, 2);  // 101: one item goes
        EXPECT_EQ(cache.Count(), 3);
        for (const auto& k : row.left) EXPECT_TRUE(cache.Contains(k)) << k << (row.touchK1 ? " (K1 touched)" : "");
    }
}

TEST(LruCacheTest, HeldItemsAreSkippedAndResizingMovesTheTotal) {
    Lru cache(100);
    cache.Set("a", 1, 60);
    cache.Set("b", 2, 60);  // both held: the total stays over the maximum
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.UsedSize(), 120);
    cache.Set("a", 3, 10);  // the difference of the two sizes
    EXPECT_EQ(cache.UsedSize(), 70);
    EXPECT_EQ(cache.Get("a"), 3);
    EXPECT_EQ(cache.Get("none"), 0);
    cache.Release("none");  // ignored
    cache.Release("b");
    cache.Release("b");  // below zero: still free
    cache.Set("c", 4, 50);  // 120: b (free) goes, a (held) stays
    EXPECT_FALSE(cache.Contains("b"));
    EXPECT_TRUE(cache.Contains("a"));
    EXPECT_EQ(cache.UsedSize(), 60);
    std::vector<int> cleared;
    cache.OnEvict = [&](const int& v) { cleared.push_back(v); };
    cache.Clear();
    EXPECT_EQ(cleared, (std::vector<int>{3, 4})) << "Clear hands over every value, least recently used first";
}

// The developer test scene runs those sequences on the product's cache: each
// check passes, and its lines name what was evicted, as worked out above.
TEST(LruCacheTest, TheDeveloperSceneReportsEachSequencePassed) {
    const auto steps = Zidavo::Client::RunRefCountedCacheTestScene();
    ASSERT_EQ(steps.size(), 8u);
    for (const auto& step : steps) EXPECT_TRUE(step.Passed) << step.Text;
    EXPECT_EQ(steps[2].Text, "K60 of size 60 set (total 120): evicted K10, K20");
    EXPECT_EQ(steps[3].Text, "then: holds K30, K60 (2 keys)");
    EXPECT_NE(steps[4].Text.find(": evicted K1"), std::string::npos) << steps[4].Text;
    EXPECT_NE(steps[6].Text.find(": evicted K2"), std::string::npos) << steps[6].Text;
}

}  // namespace
}  // namespace ContentTests
