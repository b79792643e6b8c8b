#pragma once
// World: the headless engine. It owns the scenes and their objects, the frame
// loop, the clock and the platform services (console, preferences, input,
// screen, application settings, packed resources). Main thread only, except
// PostToMainThread and the console.
//
//   Engine::World world;                       // private temporary folders
//   auto& go = world.CreateObject("Manager");
//   go.AddComponent<MyManager>();              // OnCreated, OnActivated now
//   world.Step(1.0f / 60);                     // OnFirstFrame, OnFrame, ...
//
// Frame order of Step(dt), in full:
//   1. clock advances (FrameCount+1, dt scaled by TimeScale), input edges
//   2. jobs posted with PostToMainThread run, in posting order
//   3. background operations progress (scene loads, asset release)
//   4. OnFirstFrame of every component activated since (and newly queued ones)
//   5. OnFrame of every started, active-and-enabled component (creation order)
//   6. routines whose wait is over resume (start order)
//   7. OnLateFrame of every started, active-and-enabled component, then a
//      layout pass when a UI element asked for one (UI::CanvasUpdateRegistry)
//   8. end of frame: routines waiting for WaitEndOfFrame resume
//   9. deferred destruction (Destroy() calls of this frame), in request order
// Components created during 5-9 first run in the next frame.
//
// One World is current at a time (World::Current()): the newest live one.
// When it is destroyed, the previous live world (if any) is current again.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/NativeBridge.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace Engine {

namespace detail {
class RoutineScheduler;
class WorldAccess;
}  // namespace detail

struct WorldOptions {
    // Empty: a fresh private folder under the system temporary folder,
    // removed when the world is destroyed (what tests want).
    std::filesystem::path persistentDataPath;
    std::filesystem::path temporaryCachePath;
    // Echo console lines to stderr.
    bool echoConsole = true;
};

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The newest live world, or nullptr. Thread-safe (the pointer is only
    // valid while that world lives).
    static World* Current();

    // --- Frame loop ------------------------------------------------------
    // Runs one frame of `dt` real seconds (see the frame order above).
    void Step(float dt);
    Clock& GetTime() { return clock_; }
    const Clock& GetTime() const { return clock_; }
    // True while Step runs.
    bool IsInFrame() const { return inFrame_; }

    // --- Objects ---------------------------------------------------------
    // A new object: a child of `parent`, or a root of the scene being built /
    // the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Tears the object (or component) down now: OnDeactivated, OnTeardown,
    // Refs turn empty. Its memory is released after the current frame, so
    // code still running on it stays safe.
    void DestroyImmediate(Object& object);
    // Moves the root of `object` to the persistent scene, which is never unloaded.
    void DontDestroyOnLoad(GameObject& object);

    // Every component of type T in the loaded scenes (hierarchy order, scene
    // load order); inactive objects only with includeInactive.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* root : AllRoots()) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (GameObject* root : AllRoots())
            if (T* p = root->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    // Active objects with this tag / the first active object with this name.
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    GameObject* FindObject(std::string_view name) const;
    std::vector<GameObject*> AllRoots() const;
    // The same roots by position, for walks that must not allocate (a
    // raycast per tap); valid while no object is made or destroyed.
    std::size_t RootCount() const;
    GameObject* RootAt(std::size_t index) const;

    // Groups object creation: OnCreated / OnActivated of components added
    // inside the scope run when the outermost scope ends, in creation order,
    // so they see the complete hierarchy. Scene loads and Instantiate use it.
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // --- Templates (objects loaded by name from the packed resources) ----
    void RegisterTemplate(std::string name, TemplateBuilder builder);
    bool HasTemplate(std::string_view name) const;
    // A new instance named after the template, under `parent` (or a root of
    // the active scene). Unknown name: error logged, nullptr.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);

    // --- Scenes ----------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Loads at once. Unknown name: error logged, nullptr.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads in the background: queued loads complete one after another, each
    // taking a few frames (1 at High, 2 at Normal, 3 at BelowNormal, 4 at Low
    // background-loading priority, read when its turn starts). Unknown name:
    // error logged, an operation that is done at once.
    AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads the first loaded scene of that name at once (its objects are
    // torn down). False when none is loaded.
    bool UnloadScene(std::string_view name);
    // Unloads in the next frame's background phase.
    AsyncOperation UnloadSceneAsync(std::string_view name);
    Scene* FindScene(std::string_view name) const;
    // Loaded scenes in load order (the persistent scene excluded).
    std::vector<Scene*> LoadedScenes() const;
    Scene& ActiveScene() const;
    void SetActiveScene(Scene& scene);
    Scene& PersistentScene() const;

    // --- Platform --------------------------------------------------------
    Console& GetConsole() { return console_; }
    PlayerPrefs& GetPrefs() { return prefs_; }
    Input& GetInput() { return input_; }
    Screen& GetScreen() { return screen_; }
    Application& GetApplication() { return application_; }
    Resources& GetResources() { return resources_; }
    // Calls into the device's native classes, and their messages back.
    NativeBridge& GetNativeBridge() { return nativeBridge_; }

    // Releases assets nothing refers to: done in the next frame's background phase.
    AsyncOperation ReleaseUnusedAssets();

    // --- App state -------------------------------------------------------
    // Calls OnAppPaused(paused) on every active-and-enabled component when the
    // state changes.
    void SetAppPaused(bool paused);
    bool IsAppPaused() const { return paused_; }
    // Calls OnAppFocus(focused) on every active-and-enabled component when the
    // state changes (the app starts focused).
    void SetAppFocused(bool focused);
    bool IsAppFocused() const { return focused_; }
    // Asks the host to end the frame loop.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Tears every object down (OnDeactivated, OnTeardown), saves the player
    // preferences. Also done by the destructor; later calls do nothing.
    void Shutdown();

    // --- Threads ---------------------------------------------------------
    // From any thread: runs `job` on the main thread in step 2 of a frame.
    // An exception from a job is logged and the other jobs still run. The
    // world must outlive the threads that post to it.
    void PostToMainThread(std::function<void()> job);
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class detail::WorldAccess;
    friend class detail::RoutineRunner;
    friend class detail::RoutineScheduler;

    struct SceneEntry;
    struct PendingLoad;
    struct Impl;

    std::thread::id mainThread_;
    Clock clock_;
    Console console_;
    PlayerPrefs prefs_;
    Input input_;
    Screen screen_;
    Application application_;
    Resources resources_;
    NativeBridge nativeBridge_;
    bool inFrame_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    std::unique_ptr<Impl> impl_;
};

// One line on the current world's console; dropped when no world lives (a
// tool, a test without one, a thread outliving the app).
void LogToConsole(std::string_view text, LogChannel channel = LogChannel::Plain);

}  // namespace Engine
