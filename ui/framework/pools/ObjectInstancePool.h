#pragma once
// ObjectInstancePool: process-wide named pools of template instances (pooled
// row and cell content). Pool: a plain stack of reusable values.
//
//   auto& pool = KivoGUI::ObjectInstancePool::GetPool("GameCells", "GameCell");
//   Engine::GameObject* cell = pool.Get();   // an idle instance, or a new one
//   ...
//   pool.Return(cell);                        // kept as it is (not deactivated, not moved)
//   pool.Remove(cell);                        // its owner destroys it
//
// Once a name is registered, later GetPool calls get that pool whatever
// template they pass. Idle instances are held weakly: one destroyed meanwhile
// is skipped. Instances are made with World::Current(). ClearAll() forgets
// every pool (a new engine world is a new run).
#include <map>
#include <memory>
#include <stack>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace KivoGUI {

class ObjectInstancePool {
public:
    static ObjectInstancePool& GetPool(const std::string& name, const std::string& templateName);
    static void ClearAll();

    Engine::GameObject* Get();
    void Return(Engine::GameObject& instance);
    void Remove(const Engine::GameObject& instance);

    const std::string& Template() const { return template_; }
    std::size_t IdleCount() const { return instances_.size(); }

    explicit ObjectInstancePool(std::string templateName) : template_(std::move(templateName)) {
        instances_.reserve(20);
    }

private:
    std::string template_;
    std::vector<Engine::Ref<Engine::GameObject>> instances_;
};

template <class T>
class Pool {
public:
    T Get() {
        if (instances.empty()) return T();
        T item = std::move(instances.top());
        instances.pop();
        return item;
    }
    void Return(T item) { instances.push(std::move(item)); }
    std::size_t Count() const { return instances.size(); }

private:
    std::stack<T> instances;
};

}  // namespace KivoGUI
