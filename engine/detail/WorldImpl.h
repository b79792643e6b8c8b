#pragma once
// Internal state of a World, shared by the engine's own source files.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/World.h"
#include "engine/detail/RoutineRunner.h"

namespace Engine {

struct World::Impl {
    // Scenes: loaded ones in load order, the persistent one apart.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    Scene* building = nullptr;  // scene whose builder is running
    int nextSceneHandle = 1;
    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders;
    std::map<std::string, TemplateBuilder, std::less<>> templates;

    // Root objects, owned here (a scene lists its roots in order).
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> roots;

    // Components in creation order (null slots compacted after each frame).
    std::vector<Component*> components;
    std::size_t nullSlots = 0;
    std::vector<Ref<Component>> startQueue;
    int buildDepth = 0;
    std::vector<Ref<Component>> buildQueue;

    std::vector<Ref<Object>> destroyQueue;
    // Torn down, freed after the frame so code still running on them is safe.
    std::vector<std::unique_ptr<GameObject>> deadObjects;
    std::vector<std::unique_ptr<Component>> deadComponents;
    std::vector<std::unique_ptr<Scene>> deadScenes;

    detail::RoutineScheduler routines;
    bool endOfFramePhase = false;  // step 8 has begun in the current frame

    // Background operations.
    enum class OpKind { LoadScene, UnloadScene, ReleaseAssets };
    struct PendingOp {
        OpKind kind;
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Additive;
        AsyncOperation op;
        int framesLeft = -1;  // -1: not begun
    };
    std::deque<PendingOp> loads;    // one at a time, FIFO
    std::vector<PendingOp> quickOps;  // unloads and asset release: next frame

    std::mutex postMutex;
    std::vector<std::function<void()>> posted;

    std::filesystem::path privateRoot;  // removed at destruction when set
    bool shutDown = false;
};

namespace detail {
// The engine's own calls into objects and components (hooks, bookkeeping).
class WorldAccess {
public:
    static World::Impl& Impl(World& w) { return *w.impl_; }

    // Runs a hook, logging (not propagating) what it throws.
    template <class F>
    static void CallHook(Component& c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogHookException(c, hook, e.what());
        } catch (...) {
            LogHookException(c, hook, "unknown exception");
        }
    }
    static void LogHookException(Component& c, const char* hook, const char* what);

    static void OnCreated(Component& c) { CallHook(c, "OnCreated", [&] { c.OnCreated(); }); }
    static void OnActivated(Component& c) { CallHook(c, "OnActivated", [&] { c.OnActivated(); }); }
    static void OnDeactivated(Component& c) { CallHook(c, "OnDeactivated", [&] { c.OnDeactivated(); }); }
    static void OnFirstFrame(Component& c) { CallHook(c, "OnFirstFrame", [&] { c.OnFirstFrame(); }); }
    static void OnFrame(Component& c) { CallHook(c, "OnFrame", [&] { c.OnFrame(); }); }
    static void OnLateFrame(Component& c) { CallHook(c, "OnLateFrame", [&] { c.OnLateFrame(); }); }
    static void OnTeardown(Component& c) { CallHook(c, "OnTeardown", [&] { c.OnTeardown(); }); }
    static void OnAppPaused(Component& c, bool p) { CallHook(c, "OnAppPaused", [&] { c.OnAppPaused(p); }); }
    static void OnAppFocus(Component& c, bool f) { CallHook(c, "OnAppFocus", [&] { c.OnAppFocus(f); }); }

    // Component bookkeeping.
    static void Register(World& w, Component& c);
    static void Created(World& w, Component& c);  // runs OnCreated (or queues it in a build scope)
    static void UpdateActivation(World& w, Component& c);
    static void StopRoutinesOf(Component& c);
    // Object activation: recomputes ActiveInHierarchy below `root` and runs the hooks.
    static void PropagateActivation(World& w, GameObject& root);
    static void FlushBuild(World& w);

    static void TearDownComponent(World& w, Component& c);
    static void TearDownObject(World& w, GameObject& g);
    // Detaches g from its parent or its scene; returns its owning pointer.
    static std::unique_ptr<GameObject> Detach(World& w, GameObject& g);
    static void AttachAsRoot(World& w, std::unique_ptr<GameObject> g, Scene& scene);
    static void AttachAsChild(std::unique_ptr<GameObject> g, GameObject& parent);

    // Tears the scene's objects down and retires it (a fresh empty scene
    // becomes active when it was the last one).
    static void UnloadScene(World& w, Scene& scene);
    static void MarkUnloaded(Scene& s) { s.loaded_ = false; }
    static std::unique_ptr<Scene> NewScene(World& w, std::string name) {
        return std::unique_ptr<Scene>(new Scene(w, std::move(name), w.impl_->nextSceneHandle++, false));
    }
};
}  // namespace detail

}  // namespace Engine
