#pragma once
// LoadSource and LoadDestination: the root of a scene loaded on top of the
// running ones carries a LoadSource with a placement tag; the running scene
// has a LoadDestination with the same tag. When the loaded scene wakes, its
// root moves under the destination, tells its components "OnLoaded", hides
// itself and reports its view models to the scene loader.
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace Zidavo::Client {

class LoadDestination : public Engine::Component {
    ENGINE_CLASS(LoadDestination, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LoadDestination>& c);
    std::string _placementTag;

    // The destination that last woke with this tag, or none (destroyed ones count as none).
    static LoadDestination* GetParent(const std::string& placementTag);
    static void ResetForTests() { Registry().clear(); }

protected:
    void OnCreated() override;

private:
    static std::map<std::string, Engine::Ref<LoadDestination>>& Registry();
};

class LoadSource : public Engine::Component {
    ENGINE_CLASS(LoadSource, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<LoadSource>& c);
    std::string _placementTag;
    Engine::Ref<Engine::GameObject> destroyOnLoadComplete;
    bool _prewarm = false;
    bool _stayVisibleOnLoad = false;

    // Moves under the destination of its tag (local placement kept); false when there is none.
    bool Dock();

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    Engine::Routine PrewarmThenHide();
};

}  // namespace Zidavo::Client
