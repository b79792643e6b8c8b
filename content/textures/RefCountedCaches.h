#pragma once
// Two small caches that count the holders of what they keep. Main thread only.
//
// RefCountedObjectCache<T> keeps engine assets (textures) by name: every Get
// that finds one and every Set adds a holder, every Release takes one, and the
// last Release destroys the asset (after OnDestroyingObject has run).
//
//   cache.Set(url, texture);            // one holder
//   auto again = cache.Get(url);        // two
//   cache.Release(url); cache.Release(url);   // destroyed, entry gone
//
// RefCountedLRUCache<K, V> keeps values with a size each under a maximum
// total; a Set that pushes the total over the maximum evicts, least recently
// used first, the values nobody holds any more.
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/World.h"
#include "engine/ui/Signal.h"

namespace Zidavo::Client {

template <class T>
struct RefCountedObject {
    std::shared_ptr<T> Object;
    int32_t RefCount = 0;
};

template <class T>
class RefCountedObjectCache {
public:
    // Raised just before the last release destroys an object.
    Engine::UI::Signal<const std::string&, const std::shared_ptr<T>&>& OnDestroyingObject() { return _onDestroying; }

    // The object under `name` with one more holder, or null (no entry is made).
    std::shared_ptr<T> Get(const std::string& name) {
        auto found = _textures.find(name);
        if (found == _textures.end()) return nullptr;
        ++found->second.RefCount;
        return found->second.Object;
    }

    // A present name gains a holder and keeps its object (`object` is not
    // taken); otherwise a new entry with one holder.
    void Set(const std::string& name, std::shared_ptr<T> object) {
        auto found = _textures.find(name);
        if (found != _textures.end()) {
            ++found->second.RefCount;
            return;
        }
        _textures.emplace(name, RefCountedObject<T>{std::move(object), 1});
    }

    void Release(const std::string& name) {
        auto found = _textures.find(name);
        if (found == _textures.end()) {
            if (auto* world = Engine::World::Current())
                world->GetConsole().LogWarning("Ignoring attempt to release resource named " + name +
                                               " that wasn't cached");
            return;
        }
        if (--found->second.RefCount > 0) return;
        // The handlers may touch the cache: work on a copy of the entry.
        const std::string key = found->first;
        std::shared_ptr<T> object = found->second.Object;
        _onDestroying.Invoke(key, object);
        if (object) object->Destroy();
        _textures.erase(key);
    }

    bool Contains(const std::string& name) const { return _textures.count(name) != 0; }
    int32_t RefCount(const std::string& name) const {
        auto found = _textures.find(name);
        return found == _textures.end() ? 0 : found->second.RefCount;
    }
    std::size_t Count() const { return _textures.size(); }

private:
    std::unordered_map<std::string, RefCountedObject<T>> _textures;
    Engine::UI::Signal<const std::string&, const std::shared_ptr<T>&> _onDestroying;
};

template <class K, class V>
class RefCountedLRUCache {
public:
    struct LRUCacheItem {
        K Key;
        V Data;
        int32_t Size = 0;
        int32_t RefCount() const { return _refCount; }
        void Release() { --_refCount; }

    private:
        friend class RefCountedLRUCache;
        int32_t _refCount = 1;
    };

    explicit RefCountedLRUCache(int32_t maxSize) : _maxSize(maxSize) {}

    std::function<void(const V&)> OnEvict;

    void Set(const K& key, V value, int32_t size) {
        auto found = _nodesByKey.find(key);
        if (found != _nodesByKey.end()) {
            auto node = found->second;
            _usedSize -= node->Size;
            node->Data = std::move(value);
            node->Size = size;
            _items.splice(_items.end(), _items, node);  // count unchanged
        } else {
            LRUCacheItem item;
            item.Key = key;
            item.Data = std::move(value);
            item.Size = size;
            _items.push_back(std::move(item));
            _nodesByKey[key] = std::prev(_items.end());
        }
        _usedSize += size;
        if (_usedSize > _maxSize) Evict();
    }

    // The value (now most recently used), or V{}; the count does not change.
    V Get(const K& key) {
        auto found = _nodesByKey.find(key);
        if (found == _nodesByKey.end()) return V{};
        _items.splice(_items.end(), _items, found->second);
        return found->second->Data;
    }

    // One holder less; a free item leaves only at the next eviction.
    void Release(const K& key) {
        auto found = _nodesByKey.find(key);
        if (found != _nodesByKey.end()) found->second->Release();
    }

    int32_t Count() const { return static_cast<int32_t>(_nodesByKey.size()); }
    int32_t UsedSize() const { return _usedSize; }
    bool Contains(const K& key) const { return _nodesByKey.count(key) != 0; }

    void Clear() {
        if (OnEvict)
            for (const auto& item : _items) OnEvict(item.Data);
        _nodesByKey.clear();
        _items.clear();
        _usedSize = 0;
    }

private:
    // From the least recently used item, skipping held ones, until the total
    // is back under the maximum or the list ends.
    void Evict() {
        for (auto it = _items.begin(); it != _items.end() && _usedSize > _maxSize;) {
            auto next = std::next(it);
            if (it->_refCount < 1) {
                V data = std::move(it->Data);
                _usedSize -= it->Size;
                _nodesByKey.erase(it->Key);
                _items.erase(it);
                if (OnEvict) OnEvict(data);
            }
            it = next;
        }
    }

    std::list<LRUCacheItem> _items;  // least recently used first
    // Hashed, so that finding a key takes constant time.
    std::unordered_map<K, typename std::list<LRUCacheItem>::iterator> _nodesByKey;
    int32_t _maxSize;
    int32_t _usedSize = 0;
};

}  // namespace Zidavo::Client
